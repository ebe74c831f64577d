// The steps of CharacterManager that attach each figure's behaviour. Each New... step takes an
// object for the template from the pool (GameFactory::CreateCharacter) and attaches the
// figure's behaviour; the other steps call that class's own operations. The hearse porter's
// are real; those of the staff workers, mourners, urn carriers and urn families are seams
// until their classes arrive: their New... step returns null without taking anything from
// the pool, so their spawn makes nothing and logs nothing.
#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/StaffCharacter.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameFactory.h"

// A "Doktor" with AICharacter attached.
AICharacter* CharacterManager::NewAICharacter() {
  return &GameFactory::Instance()
              .CreateCharacter(GameFactory::GetCharacterName(1))
              .AddComponent<AICharacter>();
}

// A "Staff" with StaffCharacter attached.
StaffCharacter* CharacterManager::NewStaffCharacter() {
  return &GameFactory::Instance()
              .CreateCharacter(GameFactory::GetCharacterName(8))
              .AddComponent<StaffCharacter>();
}

// A mourner template ("02" to "06") with WorshipAICharacter attached.
WorshipAICharacter* CharacterManager::NewWorshipAICharacter(std::string_view templateName) {
  return &GameFactory::Instance().CreateCharacter(templateName).AddComponent<WorshipAICharacter>();
}

// A "Staff" with CineraryCasketCharacter attached.
CineraryCasketCharacter* CharacterManager::NewCineraryCasketCharacter() { return nullptr; }

// A family template ("02" to "06") with CineraryCasketAI attached.
CineraryCasketAI* CharacterManager::NewCineraryCasketAI(std::string_view /*templateName*/) {
  return nullptr;
}

// AICharacter::Init(data, id, type 1, hearseId).
void CharacterManager::InitAICharacter(AICharacter& porter, const CharacterData& data, int id,
                                       int hearseId) {
  porter.Init(data, id, Character::kPathWalker, hearseId);
}

// WorshipAICharacter::AIQueuePanth(): walk the queue line.
void CharacterManager::JoinMournerQueue(WorshipAICharacter& mourner) { mourner.AIQueuePanth(); }

// CineraryCasketCharacter::m_TargetPoint = home.
void CharacterManager::SetCarrierHome(CineraryCasketCharacter& /*carrier*/,
                                      engine::Transform* /*home*/) {}

// CineraryCasketAI::index = incinerator, m_CineraryCasketAIPoint = points (before Init).
void CharacterManager::SetFamilyStream(CineraryCasketAI& /*family*/, int /*incinerator*/,
                                       const std::vector<engine::Transform*>& /*points*/) {}
