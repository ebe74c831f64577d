/*
 * Turns a click into the scene-bound operations followed by the code listeners, and drops a held
 * press when the button is disabled.
 */
#include "platform/engine/UIButton.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

bool UIButton::Click() {
  if (!CanClick()) return false;
  for (std::size_t i = 0; i < onClick.size(); ++i) RunSceneClick(onClick[i]);
  clicked_.Raise();
  return true;
}

// The first behaviour that accepts the operation ends the search. With no target or no taker a log
// line is written, and Click goes on and still returns true.
void UIButton::RunSceneClick(const SceneClick& click) {
  if (click.target)
    for (const auto& c : click.target->Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->RunOperation(click.operation))
        return;
  Engine::Current().Log().Write("button " + gameObject().Path() + ": no operation \"" +
                                click.operation + "\" on " +
                                (click.target ? click.target->Path() : std::string("(none)")));
}

// A button that goes away while pressed drops the press: its release clicks nothing.
void UIButton::OnDisable() {
  pressed_ = false;
  // Without a current engine there is no Input to tell.
  if (Engine::HasCurrent()) Engine::Current().GetInput().ForgetButton(*this);
}

void UIButton::SceneClick::Reflect(FieldVisitor& v) {
  v("target", target);
  v("operation", operation);
}

void UIButton::Reflect(FieldVisitor& v) {
  v("interactable", interactable);
  v("onClick", onClick);
}

}  // namespace engine
