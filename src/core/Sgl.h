#pragma once
// Base of scene behaviours that exist once per process and survive scene loads (the ad
// manager). A second one made later destroys its own scene object.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

template <class T>
class Sgl : public engine::Behaviour {
 public:
  // The current instance, or nullptr before one was created.
  static T* Instance() { return instance_; }
  static bool IsInitialized() { return instance_ != nullptr; }

 protected:
  void Awake() override {
    if (instance_ && instance_ != this) {
      engine::GameObject::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    gameObject().DontDestroyOnLoad();
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};
