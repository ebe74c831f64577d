#pragma once
// A stand-in for the social-network SDK: initialising it only notes that it happened.
#include "platform/engine/SocialSdk.h"

namespace sdk {

class NoOpSocialSdk final : public engine::SocialSdk {
 public:
  void Init() override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace sdk
