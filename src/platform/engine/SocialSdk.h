#pragma once
// The social-network SDK: the game only initialises it at start, with its defaults.
namespace engine {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual void Init() = 0;
  virtual bool IsInitialized() const = 0;
};

}  // namespace engine
