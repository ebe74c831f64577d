#pragma once
// A stand-in for the event-tracking SDK: nothing leaves the machine. Every sent event is
// recorded, in order and with its time, in an outbox (the settings store's database) and in
// memory for this run (the state dump); each is answered with a response: 200 when the outbox
// took it, 503 when it could not (the event is kept and offered again with the next one, and
// by Flush). Start reports an organic install as conversion data.
//
// The developer key and application id are only kept; they are never logged.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EventTracker.h"
#include "platform/sdk/EventOutbox.h"

namespace sdk {

class OutboxEventTracker final : public engine::EventTracker {
 public:
  static constexpr int kTaken = 200;
  static constexpr int kNotStored = 503;

  // outbox may be null: events are then only kept in memory (and answered 200).
  explicit OutboxEventTracker(EventOutbox* outbox);

  void SetDebugLog(bool on) override { debugLog_ = on; }
  void SetResponseHandler(std::function<void(const engine::EventResponse&)> handler) override {
    responseHandler_ = std::move(handler);
  }
  void Init(std::string_view devKey, std::string_view appId,
            engine::ConversionListener* listener) override;
  void Start() override;
  void SendEvent(std::string_view name, const engine::EventValues& values) override;
  // Goes to the engine's debug log as "<method> <text>" (or to the sink set below).
  void Log(std::string_view method, std::string_view text) override;

  // Stores what the outbox refused before; true when nothing is left waiting.
  bool Flush();

  const std::vector<OutboxEvent>& Sent() const { return sent_; }  // this run, in order
  std::size_t WaitingCount() const { return waiting_.size(); }
  bool Initialized() const { return initialized_; }
  bool Started() const { return started_; }
  bool HasCredentials() const { return !devKey_.empty() && !appId_.empty(); }
  bool DebugLog() const { return debugLog_; }
  void SetLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }

 private:
  bool Store(const OutboxEvent& event);
  void Respond(int statusCode, const std::string& eventName);

  EventOutbox* outbox_;
  std::vector<OutboxEvent> sent_;
  std::vector<OutboxEvent> waiting_;  // refused by the outbox, oldest first
  std::function<void(const engine::EventResponse&)> responseHandler_;
  std::function<void(const std::string&)> logSink_;
  engine::ConversionListener* listener_ = nullptr;
  std::string devKey_;
  std::string appId_;
  bool debugLog_ = true;
  bool initialized_ = false;
  bool started_ = false;
};

}  // namespace sdk
