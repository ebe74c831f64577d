#include "characters/ProgressBar.h"

#include "characters/CharacterManager.h"
#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIImage.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {
// The figures' manager says where rings go on the interface.
engine::Transform* OverlayParent() {
  return CharacterManager::Instance ? CharacterManager::Instance->OverlayParent() : nullptr;
}
}  // namespace

void ProgressBar::Reflect(engine::FieldVisitor& v) { v("m_Image", m_Image); }

void ProgressBar::CheckFields(std::vector<std::string>& problems) const {
  if (!m_Image) problems.push_back("m_Image: the ring needs its image");
}

ProgressBar* ProgressBar::Make(engine::Transform* anchor, int id) {
  ProgressBar* ring = GameFactory::Instance().CreateUI<ProgressBar>("ProgressBar");
  if (!ring) return nullptr;
  ring->transform().SetParent(OverlayParent());
  ring->Init(anchor, id);
  return ring;
}

void ProgressBar::Init(engine::Transform* anchor, int id) {
  progressBarPos = anchor;
  playerID = id;
  if (!m_Image) return;
  known_ = false;
  Show(false);
  SetFill(0.0f);
}

// The interface's world positions are screen pixels, so the projection's x and y place the
// ring directly; depth 0 keeps it on the interface plane.
void ProgressBar::MyUpdate() {
  engine::Camera* camera = nullptr;
  if (Progress() <= 0.0f || !progressBarPos || !(camera = engine::Camera::Main())) {
    Show(false);
    return;
  }
  engine::Vector3 screen = camera->WorldToScreenPoint(progressBarPos->Position());
  transform().SetPosition({screen.x, screen.y, 0.0f});
  Show(true);
}

void ProgressBar::SetProgressBar(float max, float index) {
  if (!m_Image) return;
  float fill = index / max;
  // Also empties a ring asked for 0 / 0 (NaN): never left undefined.
  SetFill(fill < 1.0f ? fill : 0.0f);
  // An emptied ring goes out at once, not at the owner's next step: the figure that empties
  // it (a mourner ending its mourning) is then no longer mourning.
  if (!(Progress() > 0.0f)) Show(false);
}

bool ProgressBar::Step(bool mourning, float& seconds, float length) {
  MyUpdate();
  if (mourning) {
    seconds += engine::Time::DeltaTime();
    SetProgressBar(length, seconds);
  }
  return mourning || Progress() > 0.0f;
}

void ProgressBar::MyReset() {
  if (m_Image) SetFill(0.0f);
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}

float ProgressBar::Progress() const {
  if (known_) return fill_;
  return m_Image ? m_Image->FillAmount() : 0.0f;
}

bool ProgressBar::Shown() const {
  if (known_) return shown_;
  return m_Image && m_Image->gameObject().ActiveSelf();
}

void ProgressBar::Show(bool shown) {
  if (known_ && shown_ == shown) return;
  if (!m_Image) return;
  if (m_Image->gameObject().ActiveSelf() != shown) m_Image->gameObject().SetActive(shown);
  shown_ = shown;
}

// The image clamps what it is given; the copy keeps what it holds.
void ProgressBar::SetFill(float fill) {
  m_Image->SetFillAmount(fill);
  fill_ = m_Image->FillAmount();
  shown_ = m_Image->gameObject().ActiveSelf();
  known_ = true;
}
