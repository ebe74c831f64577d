// Once at game start: a returning player is paid for the time away, and a brand-new game gets
// its starting money and, in scene ONE, the tutorial's guide lines.
#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "core/SaveKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "props/ConveyorBelt.h"
#include "props/LineEffet.h"
#include "props/Money.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

constexpr int kStartingPiles = 26;  // loose money piles of a new game, 10 each
const engine::Vector3 kRaise{0.0f, 1.0f, 0.0f};

engine::Vector3 At(const engine::Transform* anchor) {
  return anchor ? anchor->Position() : engine::Vector3{};
}

engine::Vector3 LinePos(int i) {
  const auto& anchors = PointManager::Instance->m_LinePos;
  const auto index = static_cast<std::size_t>(i);
  return At(index < anchors.size() ? anchors[index] : nullptr);
}

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

}  // namespace

float GameManager::OfflineReward(int minutesAway) {
  if (minutesAway <= 0) return 0.0f;
  if (minutesAway >= kOfflineMaxMinutes)
    return kOfflinePerMinute * static_cast<float>(kOfflineMaxMinutes);
  return kOfflinePerMinute * static_cast<float>(minutesAway);
}

void GameManager::OfflineRewards() {
  engine::Engine& e = engine::Engine::Current();
  const std::string saved = e.Settings().GetString(SaveKeys::Time(sceneType), "");
  const std::optional<engine::LocalDateTime> lastSave = engine::LocalDateTime::Parse(saved);
  // A missing or unreadable save time pays nothing.
  if (!lastSave) return;
  const float reward = OfflineReward(GetSubMinutes(*lastSave, e.GetClock().Now()));
  if (reward <= 0.0f) return;
  Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (panel) panel->ShowBalancePanel(reward);
  wallet_.Add(reward);
  Report(AnalyticsEvents::kCoinGain,
         AnalyticsEvents::CoinGain(m_TaskName, AnalyticsEvents::Number(reward),
                                   AnalyticsEvents::kSourceIncome));
}

void GameManager::NewbieGuide() {
  PointManager& points = *PointManager::Instance;
  if (sceneType == SceneType::ONE) {
    AddGuideLine(At(points.m_BirthPoint) + kRaise, LinePos(0));
    Report(AnalyticsEvents::kStartTutorial, AnalyticsEvents::Empty());
  }
  // The piles fly to the player at a touch: a scene without their spot lays none rather than
  // drop them on the player's start.
  if (!points.NewbieMoneypos) return;
  // Stacks of 5 on a 2 x 3 grid; the last pile starts a sixth stack.
  for (int i = 0; i < kStartingPiles; ++i) {
    engine::GameObject& pile = GameFactory::Instance().CreateCharacter("Money");
    // Loose: it flies to the player by itself when touched.
    if (auto* money = pile.GetComponent<Money>()) money->isLogo = true;
    pile.transform().SetParent(points.NewbieMoneypos, false);
    pile.transform().SetLocalRotation(engine::Quaternion::Identity());
    pile.transform().SetLocalPosition({-0.43f * static_cast<float>((i / 5) % 2),
                                       0.15f * static_cast<float>(i % 5),
                                       0.69f * static_cast<float>(i / 10)});
    pile.transform().SetParent(&transform(), true);
  }
}

void GameManager::NewbieGuideTew() {
  if (LineEffetList.size() > 1) LineEffetList[1]->MyReset();
  const engine::Vector3 coffins = FirstBeltCoffinPosition() + kRaise;
  AddGuideLine(coffins, LinePos(1) + kRaise);
  AddGuideLine(LinePos(1) + kRaise, LinePos(2) + kRaise);
  AddGuideLine(LinePos(2) + kRaise, LinePos(3));
}

LineEffet* GameManager::AddGuideLine(engine::Vector3 from, engine::Vector3 to) {
  LineEffet* line = GameFactory::Instance().CreateProps<LineEffet>("LineEffet");
  if (!line || !line->m_LineRenderer) return nullptr;
  line->m_LineRenderer->SetPosition(0, from);
  line->m_LineRenderer->SetPosition(1, to);
  LineEffetList.push_back(line);
  return line;
}

// The foot of the first belt's pile; before any belt stands, the first belt's anchor.
engine::Vector3 GameManager::FirstBeltCoffinPosition() const {
  if (!ConveyorBeltsList.empty() && ConveyorBeltsList.front()->m_CoffinPos)
    return ConveyorBeltsList.front()->m_CoffinPos->Position();
  const auto& anchors = PointManager::Instance->m_ConveyorBeltPoint;
  return At(anchors.empty() ? nullptr : anchors[0]);
}

std::vector<LineEffet*> GameManager::StandingGuideLines() const {
  std::vector<LineEffet*> standing;
  for (LineEffet* line : LineEffetList) {
    if (!line->gameObject().ActiveSelf()) continue;
    if (std::find(standing.begin(), standing.end(), line) == standing.end())
      standing.push_back(line);
  }
  return standing;
}

void GameManager::TurnGuideLines() {
  for (LineEffet* line : StandingGuideLines()) line->LineEffetTurn();
}

void GameManager::ReturnGuideLines() {
  for (LineEffet* line : StandingGuideLines()) line->MyReset();
}
