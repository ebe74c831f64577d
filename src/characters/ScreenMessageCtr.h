#pragma once
// The on-screen debug message box: log lines typed out one message at a time, typewriter
// style, into an interface text that keeps the last six lines. It prints only while the
// game's debug switch (GameManager::IsDebug) is on; while it exists, MyDebug::Log hands it
// every log line (this box installs itself as the log's screen sink and removes itself when
// it goes).
//
// A message is typed in steps, one step per frame: each step appends the next s characters
// and a cursor "_", where s = 1 + the number of messages still waiting when the message
// started, so a backlog prints faster. Characters are Unicode code points of the UTF-8 text
// (a Chinese log line types one glyph per character, never half a glyph).
#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {
class UIText;
}

class ScreenMessageCtr : public engine::Behaviour {
 public:
  static constexpr int MAX_ROW_COUNT = 6;              // lines kept visible
  static constexpr int ADDITION_NUM = 1;               // base characters typed per step
  static constexpr std::string_view CURSOR_STR = "_";  // shown at the end while typing
  static constexpr std::size_t kMaxLength = 256;       // messages this long or longer are cut ...
  static constexpr std::size_t kCutLength = 254;       // ... to this many characters

  static inline ScreenMessageCtr* _instance = nullptr;

  // Scene-set: the message box.
  engine::UIText* uiTextshowMessage = nullptr;

  std::deque<std::string> listMessage;  // waiting to be printed, oldest first
  bool isPrinting = false;              // a message is being typed out

  // Six empty lines, and the two opening messages queued.
  void Init();
  // Queues a message.
  void AddMessage(std::string mes);

  void Reflect(engine::FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine PrintMessage(std::string message, int step);
};
