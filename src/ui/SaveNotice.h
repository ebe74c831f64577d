#pragma once
// A short notice on the main panel about the saved game: a damaged record restored from a
// backup, a save that could not be written. Hidden until Show; hides itself after its time,
// or stays until Hide when it has none (a problem that lasts, like a disk that stays full).
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {
class UIText;
}

class SaveNotice : public engine::Behaviour {
 public:
  engine::UIText* m_Text = nullptr;  // scene-set: the notice's text

  // Shows message; seconds > 0 hides it again after that much unscaled time.
  void Show(std::string_view message, float seconds);
  void Hide();
  bool Shown() const;

  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  float secondsLeft_ = 0.0f;  // 0: stays
};
