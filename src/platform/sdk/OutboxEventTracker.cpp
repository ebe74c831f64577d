/*
 * Stamps each sent event with game and local time, keeps a copy for the run, then tries to hand it
 * to the outbox. SendEvent first flushes the events refused earlier, and Store is the single step
 * that reaches the outbox. An event that cannot go in joins the waiting list, which later sends or
 * an outside Flush drain from the front.
 */
#include "platform/sdk/OutboxEventTracker.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace sdk {

namespace {
constexpr const char* kOrganicInstall =
    R"({"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})";
}  // namespace

OutboxEventTracker::OutboxEventTracker(EventOutbox* outbox) : outbox_(outbox) {}

void OutboxEventTracker::Init(std::string_view devKey, std::string_view appId,
                              engine::ConversionListener* listener) {
  devKey_ = devKey;
  appId_ = appId;
  listener_ = listener;
  initialized_ = true;
}

void OutboxEventTracker::Start() {
  started_ = true;
  if (listener_) listener_->OnConversionDataSuccess(kOrganicInstall);
}

void OutboxEventTracker::SendEvent(std::string_view name, const engine::EventValues& values) {
  OutboxEvent event{std::string(name), values, 0.0, {}};
  if (engine::Engine::HasCurrent()) {
    engine::Engine& e = engine::Engine::Current();
    // 1.23456 s becomes 1234.56, rounds to 1235 and is kept as 1.235.
    event.gameTime = std::round(e.GetTime().GameTime() * 1000.0) / 1000.0;  // to the millisecond
    event.localTime = e.GetClock().Now().ToText();
  }
  sent_.push_back(event);
  if (debugLog_) Log("sendEvent", event.name);
  Flush();  // what waited goes first, so the outbox keeps the order sent
  // While an older event still waits, the new one is not even offered, so it cannot overtake.
  if (!waiting_.empty() || !Store(event)) {
    waiting_.push_back(std::move(event));
    // The event was just moved from, so its name comes from the copy in sent_.
    Respond(kNotStored, sent_.back().name);
    return;
  }
  Respond(kTaken, event.name);
}

bool OutboxEventTracker::Flush() {
  // Stops at the first refusal: if the third of three fails, two are erased and one stays.
  std::size_t stored = 0;
  while (stored < waiting_.size() && Store(waiting_[stored])) ++stored;
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(stored));
  return waiting_.empty();
}

bool OutboxEventTracker::Store(const OutboxEvent& event) {
  if (!outbox_) return true;
  std::string error;
  if (outbox_->Append(event, error)) return true;
  Log("outbox", "could not store \"" + event.name + "\": " + error);
  return false;
}

void OutboxEventTracker::Respond(int statusCode, const std::string& eventName) {
  if (responseHandler_) responseHandler_({statusCode, eventName});
}

void OutboxEventTracker::Log(std::string_view method, std::string_view text) {
  std::string line = std::string(method) + " " + std::string(text);
  if (logSink_)
    logSink_(line);
  else if (engine::Engine::HasCurrent())
    engine::Engine::Current().Log().Write(line);
}

}  // namespace sdk
