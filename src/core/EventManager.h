#pragma once
// The process-wide publish/subscribe bus keyed by EventType. Each key carries one kind of
// action: plain, or taking one payload of a fixed type. A registration, removal or trigger of
// the other kind under a key is a programming error: it is written to the debug log and
// ignored.
//
//   EventManager::Instance().AddEventListener<NotSaveData::EventIdentity>(
//       EventType::BUYCEMETERY, EventAction<NotSaveData::EventIdentity>::Of(this, &Unlock::OnBuy));
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "core/EventInfo.h"
#include "core/EventType.h"

class EventManager {
 public:
  // Made on first use; lives for the whole process, across scene loads.
  static EventManager& Instance();

  std::map<EventType, std::unique_ptr<IEventInfo>> eventDic;

  void AddEventListener(EventType eventType, EventAction<> action);
  void RemoveEventListener(EventType eventType, const EventAction<>& action);
  void EventTrigger(EventType eventType);

  template <class T>
  void AddEventListener(EventType eventType, EventAction<T> action) {
    auto it = eventDic.find(eventType);
    if (it == eventDic.end()) {
      auto info = std::make_unique<EventInfoOf<T>>();
      info->actions.push_back(std::move(action));
      eventDic.emplace(eventType, std::move(info));
      return;
    }
    if (auto* info = Entry<T>(eventType, it->second.get(), "AddEventListener"))
      info->actions.push_back(std::move(action));
  }
  template <class T>
  void RemoveEventListener(EventType eventType, const EventAction<T>& action) {
    auto it = eventDic.find(eventType);
    if (it == eventDic.end()) return;
    if (auto* info = Entry<T>(eventType, it->second.get(), "RemoveEventListener"))
      RemoveLast(info->actions, action);
  }
  template <class T>
  void EventTrigger(EventType eventType, T info) {
    auto it = eventDic.find(eventType);
    if (it == eventDic.end()) return;
    auto* entry = Entry<T>(eventType, it->second.get(), "EventTrigger");
    if (!entry) return;
    // A copy, so that actions may add or remove listeners while the event runs.
    auto actions = entry->actions;
    for (const auto& a : actions) a(info);
  }

  void Clear() { eventDic.clear(); }

 private:
  EventManager() = default;

  template <class T>
  EventInfoOf<T>* Entry(EventType type, IEventInfo* info, const char* operation) {
    if (info->PayloadType() == typeid(T)) return static_cast<EventInfoOf<T>*>(info);
    ReportMismatch(type, operation);
    return nullptr;
  }
  template <class A>
  static void RemoveLast(std::vector<A>& actions, const A& action) {
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
      if (*it == action) {
        actions.erase(std::next(it).base());
        return;
      }
  }
  static void ReportMismatch(EventType type, const char* operation);
};
