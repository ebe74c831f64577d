/*
 * Buries queued coffins one at a time and keeps the money piles that lie at the pit. MyUpdate
 * takes a coffin when isBury is false; the coffin's flight and the digging then start together,
 * and the end of the digging drops a tombstone. moneyNum counts all piles laid while MoneyList
 * holds those that have an object, and each change of the count is saved under the plot id. Init
 * must come first, as it sets that id and finds the queue and staff of the active level.
 */
#include "props/GravePit.h"

#include "characters/Character.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/TweenEngine.h"
#include "props/Coffin.h"
#include "props/CoffinFlight.h"
#include "props/GravePitCoffinManager.h"
#include "props/GravePitStaff.h"
#include "props/Money.h"
#include "props/MoneyCollection.h"
#include "props/Tombstone.h"

void GravePit::Reflect(engine::FieldVisitor& v) {
  v("tombstonePos", tombstonePos);
  v("coffinPos", coffinPos);
  v("obj_Transform", obj_Transform);
  v("my0", my0);
  v("my1", my1);
  v("Lv0", Lv0);
  v("Lv1", Lv1);
  v("m_Scene0", m_Scene0);
  v("m_Scene1", m_Scene1);
}

// Slots fill five across, then three rows deep, then one layer up. Pile 22 lands at 22 % 5 = 2
// across, (22 / 5) % 3 = 1 deep and layer 22 / 15 = 1.
engine::Vector3 GravePit::PileSlot(int m) {
  return {static_cast<float>(m % 5) * kPileAcross, static_cast<float>(m / 15) * kPileLayer,
          static_cast<float>((m / 5) % 3) * kPileDeep};
}

void GravePit::Init(int plotId) {
  id = plotId;
  isBury = false;
  GameManager* gm = GameManager::Instance;
  if (gm) {
    const auto& saved = gm->Record().MoneyDic;
    // The saved count is laid out again through RefreshMoney, which also writes it back under the
    // same id.
    if (auto it = saved.find(id); it != saved.end() && it->second > 0) RefreshMoney(it->second);
  }
  const bool vip = IsVip(id);
  if (Lv0) Lv0->SetActive(!vip);
  if (Lv1) Lv1->SetActive(vip);
  const char* level = vip ? "Lv1" : "Lv0";
  engine::GameObject& self = gameObject();
  // Each level has its own queue and staff under its own node, so the lookup follows the level
  // that was just switched on.
  if (engine::GameObject* queue = self.FindChild(std::string(level) + "/CoffinManager"))
    m_GravePitCoffinManager = queue->GetComponent<GravePitCoffinManager>();
  if (engine::GameObject* staff = self.FindChild(std::string(level) + "/Staff"))
    m_GravePitStaff = staff->GetComponent<GravePitStaff>();
  const bool sceneTwo = gm && gm->sceneType != SceneType::ONE;
  if (m_Scene0) m_Scene0->SetActive(!sceneTwo);
  if (m_Scene1) m_Scene1->SetActive(sceneTwo);
}

void GravePit::MyUpdate() {
  if (!m_GravePitCoffinManager) return;
  // isBury holds back the next coffin while a burial is under way; coffins laid meanwhile wait in
  // the queue.
  if (!m_GravePitCoffinManager->CoffinStack.empty() && !isBury) CompleteTheCall();
  m_GravePitCoffinManager->MyUpdate();
}

void GravePit::CompleteTheCall() {
  isBury = true;
  Coffin* coffin = m_GravePitCoffinManager->GetCoffin();
  if (!coffin) return;
  engine::Transform* grave = coffinPos ? coffinPos : &transform();
  coffin->transform().SetParent(grave);
  CoffinFlight::Arc(*coffin, grave->Position(), kCoffinArcHeight, kCoffinArcSeconds,
                    [this, coffin] { FillGrave(*coffin); });
  // The tombstone waits for the digging, not for the coffin to land or the grave to fill. Without
  // staff a timer of the same kDigSeconds stands in, so the burial goes on either way.
  if (m_GravePitStaff)
    m_GravePitStaff->PlayerDig([this] { BuryCeremony(); });
  else
    Tools::SetTiming(GravePitStaff::kDigSeconds, [this] { BuryCeremony(); });
}

// The coffin has landed: it goes away after a second while the burial object rises for two
// and then sinks out of sight at once.
void GravePit::FillGrave(Coffin& coffin) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  // The integer tween serves only as a timer: its step does nothing and its completion returns the
  // coffin.
  tweens.IntValue(0, 1, kCoffinRemoveSeconds, [](int) {}).OnComplete([target = &coffin] {
    CoffinFlight::Recover(*target);
  });
  if (!obj_Transform) return;
  obj_Transform->gameObject().SetActive(true);
  tweens.LocalMoveY(*obj_Transform, kFillHeight, kFillSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([fill = obj_Transform] {
        // Only the height goes back to zero, so that the next burial rises from the same place
        // again.
        const engine::Vector3 local = fill->LocalPosition();
        fill->SetLocalPosition({local.x, 0.0f, local.z});
        fill->gameObject().SetActive(false);
      });
}

void GravePit::BuryCeremony() {
  const char* name = IsVip(id) ? "VIPTombstone" : "Tombstone";
  Tombstone* tombstone = GameFactory::Instance().CreateProps<Tombstone>(name);
  if (!tombstone) {
    // A template without its behaviour can never pay out: free the pit instead of stalling.
    isBury = false;
    return;
  }
  engine::Transform* landing = tombstonePos ? tombstonePos : &transform();
  tombstone->transform().SetParent(&transform());
  // The tombstone starts kTombstoneDropHeight above its landing point, and MoveToTarget brings it
  // down.
  tombstone->transform().SetPosition(landing->Position() +
                                     engine::Vector3{0.0f, kTombstoneDropHeight, 0.0f});
  // The tombstone receives the plot id before it starts to move.
  tombstone->id = id;
  tombstone->MoveToTarget(landing, kTombstoneDropSeconds);
}

void GravePit::RefreshMoney(int count) {
  engine::Transform* grid = IsVip(id) ? my1 : my0;
  if (!grid) grid = &transform();
  engine::Transform* keeper = GameManager::Instance ? &GameManager::Instance->transform() : nullptr;
  // The request is cut to what may still be laid on top of moneyNum, so the loop below can run
  // fewer times than asked.
  count = MoneyCollection::LayablePiles(moneyNum, count);
  for (int i = 0; i < count; ++i) {
    const int slot = moneyNum;
    // The pile is counted before its object is made. Piles beyond kMaxShownPiles, or whose object
    // could not be created, therefore still count as money.
    moneyNum += 1;
    if (static_cast<int>(MoneyList.size()) >= MoneyCollection::kMaxShownPiles) continue;
    Money* pile = GameFactory::Instance().CreateProps<Money>("Money");
    if (!pile) continue;
    pile->isLogo = false;
    engine::Transform& t = pile->transform();
    // The pile is placed in the grid's local space first. The later move to the keeper passes true
    // to hold its world position, so the order of these calls matters.
    t.SetParent(grid, false);
    t.SetLocalRotation(engine::Quaternion::Identity());
    pile->grave = this;
    t.SetLocalPosition(PileSlot(slot));
    t.SetParent(keeper, true);
    MoneyList.push_back(pile);
  }
  SaveMoney();
}

void GravePit::AddMoney(Character& character) {
  MoneyCollection::PlayInterstitial("inter_money");
  // Piles without an object are worked out before Collect and before the count is cleared: 70
  // counted with 60 in the list leaves 10 to hand over as a number.
  const int unshown = moneyNum - static_cast<int>(MoneyList.size());
  MoneyCollection::Collect(MoneyList, character, unshown > 0 ? unshown : 0);
  moneyNum = 0;
  // Saving the zero keeps collected piles from being laid out again by the next Init.
  SaveMoney();
}

void GravePit::SaveMoney() {
  GameManager* gm = GameManager::Instance;
  // Without a game manager there is no record to write to, and the count lives only in moneyNum.
  if (!gm) return;
  gm->Record().MoneyDic[id] = moneyNum;
  gm->Record().SaveData();
}
