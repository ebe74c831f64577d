/*
 * Shows, hides and destroys a panel by acting on its whole object.
 */
#include "ui/PanelBase.h"

#include "platform/engine/GameObject.h"

void PanelBase::Show() { gameObject().SetActive(true); }

void PanelBase::Hide() { gameObject().SetActive(false); }

void PanelBase::Unload() { engine::GameObject::Destroy(gameObject()); }
