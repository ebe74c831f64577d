/*
 * Reads the whole outbox before printing, so a failed read leaves no partial listing. Events go to
 * out and messages to err, which keeps out pure JSON lines.
 */
#include "app/AnalyticsCommand.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "platform/backend/SqliteEventOutbox.h"

namespace {

std::string Line(const sdk::OutboxEvent& event) {
  // The ordered type keeps keys as inserted, where plain json would sort them. Starting from
  // object() makes an event without values print {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.values) values[key] = value;
  nlohmann::ordered_json line = {{"name", event.name},
                                 {"values", values},
                                 {"game_time", event.gameTime},
                                 {"local_time", event.localTime}};
  return line.dump();
}

}  // namespace

int ListAnalytics(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  using backend::SqliteEventOutbox;
  const std::filesystem::path file = std::filesystem::path(dataDir) / SqliteEventOutbox::kFileName;
  // Tested before opening, so a missing file does not reach the failure branch that returns 1.
  if (!std::filesystem::exists(file)) {
    err << "no analytics events: " << file.string() << " does not exist\n";
    return 0;
  }
  std::string error;
  auto outbox = SqliteEventOutbox::Open(dataDir, SqliteEventOutbox::Mode::ReadOnly, error);
  std::vector<sdk::OutboxEvent> events;
  if (!outbox || !outbox->ReadAll(events, error)) {
    err << error << "\n";
    return 1;
  }
  // A message can remain although the read succeeded; it is reported, and the events are still
  // listed.
  if (!error.empty()) err << file.string() << ": " << error << "\n";
  for (const sdk::OutboxEvent& event : events) out << Line(event) << "\n";
  return 0;
}
