#pragma once
// The install-attribution and event-tracking SDK as the game sees it: set up once with the
// developer key and application id, then sent named events with string maps. It answers each
// sent event with a response and tells a listener about conversion data. A real SDK or the
// stand-in outbox in platform/sdk implements it; the app owns the instance.
//
// The developer key and application id are credentials: implementations never write them to
// any log.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An event's map: string keys to string values, in the order the sender wrote them.
using EventValues = std::vector<std::pair<std::string, std::string>>;

// The SDK's answer to one sent event.
struct EventResponse {
  int statusCode = 0;  // HTTP-style: 200 taken
  std::string eventName;
};

class ConversionListener {
 public:
  virtual ~ConversionListener() = default;
  virtual void OnConversionDataSuccess(const std::string& /*json*/) {}
  virtual void OnConversionDataFail(const std::string& /*error*/) {}
  virtual void OnAppOpenAttribution(const std::string& /*json*/) {}
  virtual void OnAppOpenAttributionFailure(const std::string& /*error*/) {}
};

class EventTracker {
 public:
  virtual ~EventTracker() = default;

  // The SDK's own verbose output.
  virtual void SetDebugLog(bool on) = 0;
  // Told of the response to every sent event.
  virtual void SetResponseHandler(std::function<void(const EventResponse&)> handler) = 0;
  virtual void Init(std::string_view devKey, std::string_view appId,
                    ConversionListener* listener) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(std::string_view name, const EventValues& values) = 0;
  // Writes a line to the SDK's own log: the method's name, then the text.
  virtual void Log(std::string_view method, std::string_view text) = 0;
};

}  // namespace engine
