#pragma once
// The game's diagnostic log: every line goes to the engine's debug log and, while
// GameManager::Instance->IsDebug is set, to the on-screen message box.
#include <functional>
#include <string>
#include <string_view>

class MyDebug {
 public:
  static void Log(std::string_view text);
  // The on-screen message box registers here (ScreenMessageCtr); empty = none on screen.
  static void SetScreenSink(std::function<void(const std::string&)> sink);
};
