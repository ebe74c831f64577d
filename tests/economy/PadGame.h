#pragma once
// A new game on the real level with every anchor set, for tests of unlock pads: pads opened by
// hand at free spots, the player put on and off them, physics steps of one frame each.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/HeadlessGame.h"
#include "support/YardAnchors.h"

namespace pad_test {

using testing_support::GameOptions;
using testing_support::HeadlessGame;

inline constexpr float kStep = 0.02f;  // one physics step per frame
inline const engine::Vector3 kFreeSpot{40, 0, -30};

class PadGame : public ::testing::Test {
 protected:
  void Start(GameOptions options = {}) {
    game_.reset();
    game_ = testing_support::StartOnYard(std::move(options));
  }
  GameManager& Gm() { return game_->Manager(); }
  GameData& Data() { return Gm().Record(); }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }

  // The open pad of that kind and thing, or null.
  Unlock* Pad(EventType kind, int otherId) {
    for (auto& [id, pad] : Gm().UnlockDictionary)
      if (pad->eventType == kind && pad->otherId == otherId) return pad;
    return nullptr;
  }
  // A pad of the kind opened by hand at a free spot of the yard.
  Unlock& OpenAt(EventType kind, int otherId, engine::Vector3 at = kFreeSpot) {
    return *Gm().CreateUnlock(otherId, &Gm().transform(), kind, at);
  }
  void StepOnto(const Unlock& pad) { Player().transform().SetPosition(pad.transform().Position()); }
  void StepOff() { Player().transform().SetPosition({0, 0, -40}); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) game_->Engine().RunFrame(kStep);
  }
  // Physics steps stood on the pad until it completes (the first step only enters).
  int StepsToComplete(Unlock& pad, int limit) {
    StepOnto(pad);
    Steps(1);
    for (int paid = 1; paid <= limit; ++paid) {
      Steps(1);
      if (!pad.gameObject().ActiveSelf()) return paid;
    }
    return -1;
  }

  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace pad_test
