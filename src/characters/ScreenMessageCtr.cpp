#include "characters/ScreenMessageCtr.h"

#include <vector>

#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

namespace {

// Byte offset just past `count` code points of text starting at byte `from` (or the end).
std::size_t AdvanceCharacters(std::string_view text, std::size_t from, std::size_t count) {
  std::size_t i = from;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Keeps the last `rows` lines of text (lines split at every line break, empty ones included).
void KeepLastRows(std::string& text, int rows) {
  std::size_t cut = text.size();
  for (int found = 0; found < rows; ++found) {
    if (cut == 0) return;  // fewer line breaks than rows: nothing to drop
    cut = text.rfind('\n', cut - 1);
    if (cut == std::string::npos) return;
  }
  text.erase(0, cut + 1);
}

void DropCursor(std::string& text) {
  constexpr std::string_view cursor = ScreenMessageCtr::CURSOR_STR;
  if (text.ends_with(cursor)) text.resize(text.size() - cursor.size());
}

bool DebugOn() { return GameManager::Instance && GameManager::Instance->IsDebug; }

}  // namespace

void ScreenMessageCtr::Reflect(engine::FieldVisitor& v) {
  v("uiTextshowMessage", uiTextshowMessage);
}

void ScreenMessageCtr::CheckFields(std::vector<std::string>& problems) const {
  if (!uiTextshowMessage) problems.push_back("uiTextshowMessage: the message box needs its text");
}

void ScreenMessageCtr::Awake() {
  _instance = this;
  if (uiTextshowMessage) uiTextshowMessage->gameObject().SetActive(true);
  Init();
  MyDebug::SetScreenSink([this](const std::string& line) { AddMessage(line); });
}

void ScreenMessageCtr::Init() {
  if (uiTextshowMessage) uiTextshowMessage->SetText(std::string(MAX_ROW_COUNT, '\n'));
  AddMessage("Start PrintMessage");
  AddMessage(" ");
}

void ScreenMessageCtr::AddMessage(std::string mes) { listMessage.push_back(std::move(mes)); }

void ScreenMessageCtr::Update() {
  if (!DebugOn() || !uiTextshowMessage || isPrinting || listMessage.empty()) return;
  isPrinting = true;
  std::string message = std::move(listMessage.front());
  listMessage.pop_front();
  int step = static_cast<int>(listMessage.size()) + ADDITION_NUM;
  StartRoutine(PrintMessage(std::move(message), step));
}

// A message cut short by the box going away is dropped; the next one starts when it is back.
void ScreenMessageCtr::OnDisable() {
  StopAllRoutines();
  isPrinting = false;
}

void ScreenMessageCtr::OnDestroy() {
  if (_instance != this) return;
  _instance = nullptr;
  MyDebug::SetScreenSink({});
}

engine::Routine ScreenMessageCtr::PrintMessage(std::string message, int step) {
  if (engine::UIText::CharacterCount(message) >= kMaxLength)
    message.resize(AdvanceCharacters(message, 0, kCutLength));
  std::string shown = uiTextshowMessage->Text() + "\n";
  for (std::size_t i = 0; i < message.size();) {
    std::size_t next = AdvanceCharacters(message, i, static_cast<std::size_t>(step));
    DropCursor(shown);
    shown.append(message, i, next - i);
    shown.append(CURSOR_STR);
    KeepLastRows(shown, MAX_ROW_COUNT);
    uiTextshowMessage->SetText(shown);
    i = next;
    co_await engine::WaitForSeconds(0.001f);  // in practice: the next frame
  }
  DropCursor(shown);
  uiTextshowMessage->SetText(shown);
  isPrinting = false;
}
