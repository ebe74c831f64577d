#pragma once
// A started game of scene TWO (no tutorial) on the real level with every anchor laid out, for
// the cremation line: no mourners and no hearses, incinerators built as the world builder
// builds them (each with its carrier and its family stream).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/PlayerCharacter.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "props/CineraryCasket.h"
#include "props/CineraryCasketManager.h"
#include "props/Coffin.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "support/HeadlessGame.h"
#include "support/Mourners.h"
#include "support/YardAnchors.h"

namespace cremation_test {

using testing_support::HeadlessGame;

class CremationGame : public ::testing::Test {
 protected:
  CremationGame() : game(testing_support::StartOnYard(Options())) {
    // Mourners are not part of the line; they stay out of its volumes.
    testing_support::ClearMourners();
    Gm().CancelInvoke("CreateHearse");
  }
  static testing_support::GameOptions Options() {
    testing_support::GameOptions o;
    o.scene = SceneType::TWO;  // no tutorial
    return o;
  }

  GameManager& Gm() { return game->Manager(); }
  CharacterManager& Figures() { return *CharacterManager::Instance; }
  PlayerCharacter& Player() { return *Figures().Player(); }
  double Now() { return game->Engine().GetTime().GameTime(); }

  Incinerator& Build(int id) {
    Gm().CreateIncinerator(id);
    for (Incinerator* built : Gm().IncineratorList)
      if (built->id == id) return *built;
    throw std::runtime_error("incinerator " + std::to_string(id) + " was not built");
  }
  // Without its families, so that only the carriers take urns from the shelves.
  void StopFamilies() {
    Figures().CancelInvoke("CreateCineraryCasketAI");
    Figures().CancelInvoke("NewCreateCineraryCasketAI");
    for (auto* list : {&Figures().CineraryCasketAIList, &Figures().NewCineraryCasketAIList})
      while (!list->empty()) list->back()->CharacterDie();
  }
  static Coffin& MakeCoffin() {
    Coffin* coffin = GameFactory::Instance().CreateProps<Coffin>("Coffin");
    if (!coffin) throw std::runtime_error("the Coffin template carries no Coffin behaviour");
    return *coffin;
  }
  std::vector<Coffin*> Coffins(int n) {
    std::vector<Coffin*> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(&MakeCoffin());
    return out;
  }
  static void Fill(CineraryCasketManager& shelf, int urns) {
    for (int i = 0; i < urns; ++i) shelf.AddCineraryCasket();
  }
  CineraryCasketCharacter& Carrier(int id) {
    for (CineraryCasketCharacter* carrier : Figures().CineraryCasketCharacterList)
      if (carrier->id == id) return *carrier;
    throw std::runtime_error("no carrier " + std::to_string(id));
  }

  std::unique_ptr<HeadlessGame> game;
};

}  // namespace cremation_test
