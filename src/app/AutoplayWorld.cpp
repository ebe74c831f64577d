/*
 * Takes a snapshot of the running game for the autoplay bot, reading the managers' shared
 * instances and the scene's objects without changing them. Observe starts a new WorldView on each
 * call, returns it nearly empty unless a game is in play, and otherwise passes it through the Add
 * helpers, which append what can be bought, carried, collected or claimed. Pickups take a separate
 * path: FindPickups walks the whole scene, and the caller hands its result back to Observe, so one
 * search can serve several snapshots. CountWorld stands apart and tallies sizes by name for
 * watching growth over a long run.
 */
#include "app/AutoplayWorld.h"

#include <algorithm>

#include "app/PlayerProbe.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/OfficeUpgradeButton.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIButton.h"
#include "props/CineraryCasketMoney.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/DoktorAdd.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "props/Money.h"
#include "props/PiggyBank.h"
#include "ui/Panel_Game.h"
#include "ui/TaskButton.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using Kind = Purchase::Kind;

constexpr float kPileValue = 10.0f;  // money of one pile on the ground

// The path serves twice: AddUpgrades looks the widget up by it to read the price, then appends
// "/Buy" to get the button to press.
struct UpgradeWidget {
  Kind kind;
  const char* label;
  const char* path;  // the upgrade's widget on the main panel
};
constexpr UpgradeWidget kStaffUpgrades[] = {
    {Kind::StaffSpeed, "staff speed", "Panel_Game/PanelStaffOffice/List/StaffSpeed"},
    {Kind::StaffCount, "staff count", "Panel_Game/PanelStaffOffice/List/StaffCount"},
    {Kind::StaffCapacity, "staff capacity", "Panel_Game/PanelStaffOffice/List/StaffCapacity"},
};
constexpr UpgradeWidget kBossUpgrades[] = {
    {Kind::PlayerSpeed, "player speed", "Panel_Game/PanelBossOffice/List/PlayerSpeed"},
    {Kind::PlayerCapacity, "player capacity", "Panel_Game/PanelBossOffice/List/PlayerCapacity"},
    {Kind::PlayerIncome, "player income", "Panel_Game/PanelBossOffice/List/PlayerPrice"},
};

// The record's field names do not line up between offices: aILoadLv holds the staff count, while
// playerLoadLv holds the player's capacity. A kind that is no office upgrade reports the top
// level, so AddUpgrades would pass over it.
int UpgradeLevel(const GameData& data, Kind kind) {
  switch (kind) {
    case Kind::StaffSpeed: return data.staffOffice.aISpeedLv;
    case Kind::StaffCount: return data.staffOffice.aILoadLv;
    case Kind::StaffCapacity: return data.staffOffice.aICargoLv;
    case Kind::PlayerSpeed: return data.bossOffice.playerSpeedLv;
    case Kind::PlayerCapacity: return data.bossOffice.playerLoadLv;
    case Kind::PlayerIncome: return data.bossOffice.playerGoldLv;
    default: return OfficeUpgradeButton::kMaxLevel;
  }
}

// Lists the pads now shown in the scene, with what is still owed on each. A pad of price 100 with
// 30 already paid in gets price 70 and fullPrice 100.
void AddPads(const GameManager& gm, WorldView& view) {
  for (const auto& [id, pad] : gm.UnlockDictionary) {
    if (!pad || !pad->gameObject().ActiveInHierarchy()) continue;
    Purchase p;
    p.padId = id;
    p.at = StandPoint(pad->transform());
    // A negative pad price marks one paid for by watching an ad; both prices are then set to 0 so
    // that the negative number never reaches the bot's sums.
    p.byAd = pad->price < 0.0f;
    p.price = p.byAd ? 0.0f : std::max(0.0f, pad->price - pad->Paid());
    p.fullPrice = p.byAd ? 0.0f : pad->price;
    const std::string other = std::to_string(pad->otherId);
    switch (pad->eventType) {
      case EventType::BUYCEMETERY:
        // Only the kind tells a VIP plot from a common one; the name is "plot N" for both.
        p.kind = GravePit::IsVip(pad->otherId) ? Kind::VipPlot : Kind::Plot;
        p.name = "plot " + other;
        break;
      case EventType::CONVEYORBELT:
        p.kind = Kind::Belt;
        p.name = "belt " + other;
        break;
      case EventType::INCINERATOR:
        p.kind = Kind::Incinerator;
        p.name = "incinerator " + other;
        break;
      case EventType::STAFFOFFICE:
        p.kind = Kind::StaffOffice;
        p.name = "staff office";
        break;
      case EventType::BOSSOFFICE:
        p.kind = Kind::BossOffice;
        p.name = "boss office";
        break;
      case EventType::PIGGYBANK:
        p.kind = Kind::PiggyBank;
        p.name = "piggy bank";
        break;
      // Inside the switch, continue acts on the loop over the pads, so a pad of another event type
      // is dropped before it reaches the push below.
      default: continue;
    }
    view.purchases.push_back(std::move(p));
  }
}

// Offers the next level of each of an office's three upgrades. A missing office, reception or
// widget gives no offer instead of an error, and the array reference makes a table of any other
// length fail to compile.
void AddUpgrades(engine::Engine& engine, const GameData& data, const engine::GameObject* office,
                 const char* reception, const UpgradeWidget (&widgets)[3], WorldView& view) {
  if (!office) return;
  const engine::GameObject* inside = office->FindChild(reception);
  if (!inside) return;
  for (const UpgradeWidget& w : widgets) {
    const int level = UpgradeLevel(data, w.kind);
    // At the top level there is nothing left to sell. Below it the name carries the level being
    // bought: staff speed at level 1 is offered as "staff speed 2".
    if (level >= OfficeUpgradeButton::kMaxLevel) continue;
    const engine::GameObject* widget = engine.GetUI().Find(w.path);
    const auto* button = widget ? widget->GetComponent<OfficeUpgradeButton>() : nullptr;
    if (!button) continue;
    Purchase p;
    p.kind = w.kind;
    p.name = std::string(w.label) + " " + std::to_string(level + 1);
    p.price = static_cast<float>(button->NextPrice());
    p.fullPrice = p.price;
    // All three upgrades share one standing place, the office's reception, since they are bought
    // through the panel and not at separate pads.
    p.at = StandPoint(inside->transform());
    p.click = std::string(w.path) + "/Buy";
    view.purchases.push_back(std::move(p));
  }
}

// Collects the stations a coffin passes through, and the money they leave. The station counts go
// up before any test, so an idle belt or a full plot still counts as standing.
void AddChain(const GameManager& gm, WorldView& view) {
  for (const ConveyorBelt* belt : gm.ConveyorBeltsList) {
    ++view.belts;
    const CoffinController* pile = belt->coffinController;
    if (pile && !pile->CoffinStack.empty())
      view.coffinPiles.push_back(
          {StandPoint(pile->transform()), static_cast<float>(pile->CoffinStack.size())});
  }
  for (const auto& [id, pit] : gm.GravePitDictionary) {
    ++view.plots;
    const GravePitCoffinManager* queue = pit->m_GravePitCoffinManager;
    // Room is the queue's limit less what it holds: a limit of 6 with 4 coffins leaves 2. A plot
    // without a queue gets 0 and so is no place to drop.
    const int room = queue ? queue->m_Count - static_cast<int>(queue->CoffinStack.size()) : 0;
    if (room > 0) view.drops.push_back({StandPoint(queue->transform()), static_cast<float>(room)});
    // Walking over a shown pile collects every pile the plot owes, shown or not.
    const int owed = std::max(pit->moneyNum, static_cast<int>(pit->MoneyList.size()));
    // A pile must be shown to give the bot a place to walk to, so a plot with an empty list is
    // left out whatever it owes. With 5 piles shown and 7 owed, the spot is worth 70.
    if (!pit->MoneyList.empty() && pit->MoneyList.front())
      view.money.push_back(
          {pit->MoneyList.front()->transform().Position(), kPileValue * static_cast<float>(owed)});
  }
  for (const Incinerator* incinerator : gm.IncineratorList) {
    ++view.incinerators;
    const IncineratorCoffinManager* queue = incinerator->m_CoffinManager;
    if (queue && queue->HasRoom())
      view.drops.push_back(
          {StandPoint(queue->transform()),
           static_cast<float>(IncineratorCoffinManager::kCapacity - queue->CoffinStack.size())});
  }
  // Here the worth comes from moneyNum alone, but a shown pile is still needed for the position.
  const CineraryCasketMoney* urn = gm.cineraryCasketMoney;
  if (urn && urn->moneyNum > 0 && !urn->MoneyList.empty() && urn->MoneyList.front())
    view.money.push_back({urn->MoneyList.front()->transform().Position(),
                          kPileValue * static_cast<float>(urn->moneyNum)});
}

// The tutorial's loose piles (kept under the game manager) and the piggy bank's savings.
void AddLooseMoney(const GameManager& gm, WorldView& view) {
  float amount = 0.0f;
  engine::Vector3 at{};
  for (const engine::Transform* child : gm.transform().Children()) {
    const Money* pile = child->gameObject().GetComponent<Money>();
    if (!pile || !child->gameObject().ActiveInHierarchy()) continue;
    // The amount is still zero only at the first active pile, so that one gives the place for them
    // all: three piles become one spot worth 30 at the first one's position.
    if (amount == 0.0f) at = child->Position();
    amount += kPileValue;
  }
  if (amount > 0.0f) view.money.push_back({at, amount});
  const PointManager* points = PointManager::Instance;
  if (!points) return;
  if (const engine::Transform* bankPlace = points->PiggyBankPos) {
    const auto* bank = bankPlace->gameObject().GetComponentInChildren<PiggyBank>();
    // Savings smaller than one coin are not worth a walk and are left out; from one coin up the
    // spot carries the whole sum.
    if (bank && bank->gameObject().ActiveInHierarchy() && bank->Pric >= PiggyBank::kCoinValue)
      view.money.push_back({StandPoint(bank->transform()), bank->Pric});
  }
}

// The doctor counts while he waits at his spot to be asked; once he has paid out he walks
// off out of the yard, where nobody can follow him.
bool DoctorWaits(const engine::GameObject& object, const GameData& data) {
  const DoktorAdd* doctor = object.GetComponent<DoktorAdd>();
  return doctor && !doctor->Move && !data.isCarryAI;
}

// The claimable flag is set before the panel is looked at, so a waiting award is reported even
// when no shortcuts can be listed.
void AddMissions(WorldView& view) {
  const TaskManager* missions = TaskManager::Instance;
  const Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (!missions) return;
  view.claimable = !missions->FinishTaskItemList.empty();
  if (!panel || !panel->TaskButton_Transform) return;
  for (const engine::Transform* child : panel->TaskButton_Transform->Children()) {
    const TaskButton* shortcut = child->gameObject().GetComponent<TaskButton>();
    // The view keeps plain pointers to buttons it does not own, so they should be used while the
    // scene's interface still stands and not stored for later.
    if (shortcut && child->gameObject().ActiveInHierarchy() && shortcut->M_TaskIndex &&
        shortcut->m_TaskButton)
      view.shortcuts.push_back(shortcut->m_TaskButton);
  }
}

// A chain's last task is the one with a negative TargetTaskID, and it must be COMPLETED. A chain
// with no such task in the record counts as unfinished.
bool ChainsDone(const GameData& data) {
  for (int chain = 0; chain < TaskManager::kChains; ++chain) {
    bool last = false;
    for (const TaskData::Task& task : data.TaskDataList)
      if (task.TaskID == chain && task.TargetTaskID < 0 && task.TaskState == TaskState::COMPLETED)
        last = true;
    if (!last) return false;
  }
  return true;
}

// True only when every condition holds at once. An empty plot or belt list passes, because all_of
// is true for an empty range.
bool Finished(const GameData& data, SceneType scene) {
  auto all = [](const std::vector<bool>& built) {
    return std::all_of(built.begin(), built.end(), [](bool b) { return b; });
  };
  // Incinerators are judged by number and not by list: two unlocked are enough, however many
  // entries the record has.
  const int burners =
      static_cast<int>(std::count_if(data.IncineratorList.begin(), data.IncineratorList.end(),
                                     [](const GameData::Incinerator& i) { return i.isUnlock; }));
  const int top = OfficeUpgradeButton::kMaxLevel;
  const auto& s = data.staffOffice;
  const auto& b = data.bossOffice;
  return all(data.CemeteryList) && all(data.ConveyorBeltList) && burners >= 2 && s.isStaffOffice &&
         b.isBossOffice && data.isPiggyBank && s.aISpeedLv >= top && s.aILoadLv >= top &&
         s.aICargoLv >= top && b.playerSpeedLv >= top && b.playerLoadLv >= top &&
         b.playerGoldLv >= top && ChainsDone(data) && (scene == SceneType::TWO || data.isWorldMap);
}

}  // namespace

// The box's centre is given in the volume's own space, so it has to go through the transform to
// become a place in the world.
engine::Vector3 StandPoint(const engine::Transform& volume) {
  const auto* box = volume.gameObject().GetComponent<engine::BoxCollider>();
  return box ? volume.TransformPoint(box->Center()) : volume.Position();
}

// Matches objects by exact name, so renaming one of these in the scene hides it from the bot.
std::vector<Pickup> FindPickups(engine::Engine& engine) {
  std::vector<Pickup> pickups;
  GameManager* gm = GameManager::Instance;
  if (!gm) return pickups;
  for (const auto& object : engine.GetWorld().Objects()) {
    const std::string& name = object->Name();
    // The four names have 8 to 10 letters, from "WitchHat" to "BalanceCar". Adding a name outside
    // that range means widening these bounds too, or it will never match.
    if (name.size() < 8 || name.size() > 10) continue;  // none of the four names: cheap to see
    const bool doctor = name == "Doktor_AD";
    if (name != "BalanceCar" && name != "CoffinBuff" && name != "WitchHat" && !doctor) continue;
    // Pooled objects stay in the world's list while inactive, and one due for destruction may
    // still look active; neither can be picked up.
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    if (doctor && !DoctorWaits(*object, gm->Record())) continue;
    pickups.push_back({name, StandPoint(object->transform())});
  }
  return pickups;
}

// The entries for figures and for the yard are added only when their manager exists, so the list
// varies in length and should be read by name, not by position.
WorldCounts CountWorld(engine::Engine& engine) {
  double active = 0.0;
  for (const auto& object : engine.GetWorld().Objects())
    if (object->ActiveInHierarchy()) active += 1.0;
  auto count = [](std::size_t n) { return static_cast<double>(n); };
  WorldCounts counts = {
      {"objects", count(engine.GetWorld().Objects().size())},
      {"objectsActive", active},
      {"tweensRunning", static_cast<double>(engine.Tweens().ActiveCount())},
      {"tweenRecords", count(engine.Tweens().PoolSize())},
      {"delayedCalls", count(engine.GetInvocations().PendingCount())},
      {"routines", count(engine.GetInvocations().RoutineCount())},
  };
  if (const CharacterManager* figures = CharacterManager::Instance) {
    counts.emplace_back("mourners", count(figures->Mourners.size()));
    counts.emplace_back("mournersWaiting", count(figures->WorshipAICharacterQueue.size()));
    counts.emplace_back("workers", count(figures->StaffCharacterList.size()));
  }
  if (const GameManager* gm = GameManager::Instance) {
    // Coffins are summed over the belts' piles and the plots' queues, piles of money over the
    // plots and the urn.
    double coffins = 0.0, piles = 0.0;
    for (const ConveyorBelt* belt : gm->ConveyorBeltsList)
      if (belt->coffinController) coffins += count(belt->coffinController->CoffinStack.size());
    for (const auto& [id, pit] : gm->GravePitDictionary) {
      if (pit->m_GravePitCoffinManager)
        coffins += count(pit->m_GravePitCoffinManager->CoffinStack.size());
      piles += count(pit->MoneyList.size());
    }
    if (gm->cineraryCasketMoney) piles += count(gm->cineraryCasketMoney->MoneyList.size());
    counts.emplace_back("coffinsWaiting", coffins);
    counts.emplace_back("moneyPilesShown", piles);
    counts.emplace_back("hearses", count(gm->HearsesList.size()));
  }
  return counts;
}

WorldView Observe(engine::Engine& engine, const std::vector<Pickup>& pickups) {
  WorldView view;
  GameManager* gm = GameManager::Instance;
  const PlayerCharacter* player = FindPlayer();
  // Leaving here keeps inPlay false and every other field at its default, so callers must test
  // inPlay before trusting the rest.
  if (!gm || !player || gm->M_GameState() != GameState::INGAME) return view;
  view.inPlay = true;
  view.scene = gm->sceneType == SceneType::TWO ? 1 : 0;
  GameData& data = gm->Record();
  view.gold = data.currencyData.gold;
  view.player = player->transform().Position();
  view.playerFree = player->isMove;
  view.freeSlots = player->m_CharacterData.loadNum;
  view.carried = static_cast<int>(player->CoffinStack.size());
  // The floor of 0.5 keeps the speed above zero, so a walking time worked out as distance over
  // speed stays finite.
  view.speed = std::max(0.5f, player->m_CharacterData.moveSpeed);
  view.workers = CharacterManager::Instance
                     ? static_cast<int>(CharacterManager::Instance->StaffCharacterList.size())
                     : 0;

  AddPads(*gm, view);
  if (data.staffOffice.isStaffOffice)
    AddUpgrades(engine, data, gm->staffOfficeObj, "StaffOffice", kStaffUpgrades, view);
  if (data.bossOffice.isBossOffice)
    AddUpgrades(engine, data, gm->bossOfficeObj, "BossOffice", kBossUpgrades, view);
  // The world map is bought from the panel, so its place is where the player already stands and no
  // walk is needed; padId -1 says that no pad belongs to it.
  if (!data.isWorldMap && gm->sceneType == SceneType::ONE)
    view.purchases.push_back({Kind::WorldMap, "world map", Panel_Game::kWorldMapPrice,
                              Panel_Game::kWorldMapPrice, false, view.player,
                              "Panel_Game/m_WorldMap/m_Unlock", -1});
  AddChain(*gm, view);
  AddLooseMoney(*gm, view);
  // These are copied as handed in, so a pickup taken since the last search can still be listed.
  view.pickups = pickups;
  AddMissions(view);
  view.finished = Finished(data, gm->sceneType);
  return view;
}

}  // namespace app
