// The steps of CharacterManager that attach each figure's behaviour. Each New... step takes an
// object for the template from the pool (GameFactory::CreateCharacter) and attaches the
// figure's behaviour; the other steps call that class's own operations.
#include <algorithm>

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
CineraryCasketCharacter* CharacterManager::NewCineraryCasketCharacter() {
  return &GameFactory::Instance()
              .CreateCharacter(GameFactory::GetCharacterName(8))
              .AddComponent<CineraryCasketCharacter>();
}

// A family template ("02" to "06") with CineraryCasketAI attached.
CineraryCasketAI* CharacterManager::NewCineraryCasketAI(std::string_view templateName) {
  return &GameFactory::Instance().CreateCharacter(templateName).AddComponent<CineraryCasketAI>();
}

// AICharacter::Init(data, id, type 1, hearseId).
void CharacterManager::InitAICharacter(AICharacter& porter, const CharacterData& data, int id,
                                       int hearseId) {
  porter.Init(data, id, Character::kPathWalker, hearseId);
}

// WorshipAICharacter::AIQueuePanth(): walk the queue line.
void CharacterManager::JoinMournerQueue(WorshipAICharacter& mourner) { mourner.AIQueuePanth(); }

// CineraryCasketCharacter::m_TargetPoint = home.
void CharacterManager::SetCarrierHome(CineraryCasketCharacter& carrier, engine::Transform* home) {
  carrier.m_TargetPoint = home;
}

// CineraryCasketAI::index = incinerator, m_CineraryCasketAIPoint = points (before Init); a
// point the scene lacks stays null and the family stands where it is instead.
void CharacterManager::SetFamilyStream(CineraryCasketAI& family, int incinerator,
                                       const std::vector<engine::Transform*>& points) {
  family.index = incinerator;
  family.m_CineraryCasketAIPoint.fill(nullptr);
  const std::size_t n = std::min(points.size(), family.m_CineraryCasketAIPoint.size());
  std::copy_n(points.begin(), n, family.m_CineraryCasketAIPoint.begin());
}
