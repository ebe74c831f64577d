/*
 * Shows a message and counts its time down in Update; a secondsLeft_ of zero means no countdown is
 * running.
 */
#include "ui/SaveNotice.h"

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

void SaveNotice::Show(std::string_view message, float seconds) {
  if (m_Text) m_Text->SetText(message);
  // A negative time counts as none, and each Show replaces what was left of the previous
  // countdown.
  secondsLeft_ = seconds > 0.0f ? seconds : 0.0f;
  gameObject().SetActive(true);
}

void SaveNotice::Hide() { gameObject().SetActive(false); }

bool SaveNotice::Shown() const { return gameObject().ActiveSelf(); }

void SaveNotice::Update() {
  if (secondsLeft_ <= 0.0f) return;
  secondsLeft_ -= engine::Time::UnscaledDeltaTime();
  if (secondsLeft_ <= 0.0f) Hide();
}

void SaveNotice::Reflect(engine::FieldVisitor& v) { v("m_Text", m_Text); }
