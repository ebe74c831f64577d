#pragma once
// The progress ring over a mourning figure's head: an interface image whose fill amount is
// the progress, drawn at the main camera's screen projection of an anchor on the figure.
// Made from the interface template "ProgressBar" by its owner (a mourner or an urn family),
// which ticks it every frame and hands it back to the pool with MyReset. A ring shows only
// while it has progress; a completed ring empties instead of staying full.
//
// Only the ring writes its image's fill and shown state, so it keeps a copy of both: the
// per-frame step of a hidden, empty ring (every mourner in the queue) then reads nothing but
// the ring itself.
#include "platform/engine/Behaviour.h"

namespace engine {
class Transform;
class UIImage;
}  // namespace engine

class ProgressBar : public engine::Behaviour {
 public:
  // Scene-set (template): the ring, filled radially.
  engine::UIImage* m_Image = nullptr;

  int playerID = -1;                            // the owner's id, for identification only
  engine::Transform* progressBarPos = nullptr;  // world anchor over the owner's head

  // A ring from the pool for a figure: under the overlay drawn over the world (the floating
  // joystick's object, else the canvas), hidden and empty. Null without the template.
  static ProgressBar* Make(engine::Transform* anchor, int id);
  // Takes the ring for a figure: hidden and empty.
  void Init(engine::Transform* anchor, int id);
  // Places the ring over its anchor and shows it while it has progress; hides it otherwise.
  void MyUpdate();
  // Progress index / max; a full ring (>= 1) is emptied. An empty ring is hidden at once:
  // SetProgressBar(2, 0) clears and hides it.
  void SetProgressBar(float max, float index);
  // The owner's step of its ring each frame: placed (MyUpdate), then, while mourning, seconds
  // grows by the frame's time and the ring shows seconds / length. Returns whether the ring
  // needs the next frame's step: one that comes out empty and hidden while its owner does not
  // mourn stays so until the owner mourns again (only the owner gives it progress), so owners
  // skip it meanwhile (a whole queue of mourners).
  bool Step(bool mourning, float& seconds, float length);
  // Empty, and back to the pool: the owner lets go of it.
  void MyReset();

  float Progress() const;
  bool Shown() const;

  void Reflect(engine::FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  void Show(bool shown);
  void SetFill(float fill);

  // The image's fill amount and shown state as the ring last set them; valid once `known_`.
  float fill_ = 0.0f;
  bool shown_ = false;
  bool known_ = false;
};
