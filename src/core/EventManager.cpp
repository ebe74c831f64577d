/*
 * Handles the plain actions of the bus, while the header's templates handle those with a payload.
 * The first registration under a key fixes its kind, and PayloadType is compared before each
 * downcast.
 */
#include "core/EventManager.h"

#include "core/MyDebug.h"

EventManager& EventManager::Instance() {
  static EventManager instance;
  return instance;
}

void EventManager::AddEventListener(EventType eventType, EventAction<> action) {
  auto it = eventDic.find(eventType);
  if (it == eventDic.end()) {
    auto info = std::make_unique<EventInfo>();
    info->actions.push_back(std::move(action));
    eventDic.emplace(eventType, std::move(info));
    return;
  }
  if (it->second->PayloadType() != typeid(void))
    return ReportMismatch(eventType, "AddEventListener");
  static_cast<EventInfo*>(it->second.get())->actions.push_back(std::move(action));
}

void EventManager::RemoveEventListener(EventType eventType, const EventAction<>& action) {
  auto it = eventDic.find(eventType);
  if (it == eventDic.end()) return;
  if (it->second->PayloadType() != typeid(void))
    return ReportMismatch(eventType, "RemoveEventListener");
  // Removes one equal action per call, the latest added. The entry stays even when its list is
  // empty, so the key keeps its kind.
  RemoveLast(static_cast<EventInfo*>(it->second.get())->actions, action);
}

void EventManager::EventTrigger(EventType eventType) {
  auto it = eventDic.find(eventType);
  if (it == eventDic.end()) return;
  if (it->second->PayloadType() != typeid(void)) return ReportMismatch(eventType, "EventTrigger");
  // Runs over a copy, so listeners may change during the event; one removed by an earlier action
  // is still called this time.
  auto actions = static_cast<EventInfo*>(it->second.get())->actions;
  for (const auto& a : actions) a();
}

void EventManager::ReportMismatch(EventType type, const char* operation) {
  MyDebug::Log(std::string("EventManager.") + operation + ": event " +
               std::to_string(static_cast<int>(type)) + " carries another kind of action; ignored");
}
