// World construction: the built facilities at start and one at a time from the pads, the
// hearses and corpses, and the boost pickups. Every object comes from the factory by template
// key and is placed at the scene's anchors.
#include "characters/AICharacter.h"
#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/HearseData.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "core/Tools.h"
#include "economy/Unlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "props/CineraryCasketMoney.h"
#include "props/ConveyorBelt.h"
#include "props/Corpse.h"
#include "props/DoktorAdd.h"
#include "props/GravePit.h"
#include "props/Hearse.h"
#include "props/Incinerator.h"
#include "props/PiggyBank.h"
#include "props/WitchHat.h"

namespace {

constexpr float kPickupDelay = 30.0f;            // seconds from start to a pickup of a built thing
constexpr float kHearseYaw = -90.0f;             // degrees: hearses face down the road
constexpr std::size_t kMaxHearsesBeforeRun = 4;  // a run adds a pair only up to this many
constexpr int kDoctorAtBelts = 3;

// A missing anchor gives a default-constructed vector instead of a null dereference, so a scene
// without that anchor still gets its object, placed there.
engine::Vector3 At(const engine::Transform* anchor) {
  return anchor ? anchor->Position() : engine::Vector3{};
}

// Turns a bad id into a null anchor, which At accepts. The same test covers negative ids: -1
// becomes the largest size_t, which is never below the vector's size.
engine::Transform* Entry(const std::vector<engine::Transform*>& anchors, int id) {
  const auto index = static_cast<std::size_t>(id);
  return index < anchors.size() ? anchors[index] : nullptr;
}

engine::GameObject& Take(std::string_view key) {
  return GameFactory::Instance().CreateCharacter(key);
}

// The world position is set after the parent, so the object ends at the anchor whatever the
// parent's own transform is. The parent may be null when it comes from Entry.
void Place(engine::GameObject& object, engine::Transform* parent, engine::Vector3 position) {
  object.transform().SetParent(parent, true);
  object.transform().SetPosition(position);
}

}  // namespace

// ---- built facilities at start ---------------------------------------------------------

void GameManager::InitOffice() {
  const bool staff = m_GameData.staffOffice.isStaffOffice;
  if (staffOfficeObj) staffOfficeObj->SetActive(staff);
  if (staff) Tools::SetTiming(kPickupDelay, [this] { CreateBalanceCar(); });
  if (bossOfficeObj) bossOfficeObj->SetActive(m_GameData.bossOffice.isBossOffice);
  if (staff || m_GameData.bossOffice.isBossOffice) LevelChanged();
}

void GameManager::InitCreateConveyorBelt() {
  // The position in the saved list is the belt id, so false entries are skipped, not compacted:
  // {true, false, true} builds belts 0 and 2.
  for (std::size_t i = 0; i < m_GameData.ConveyorBeltList.size(); ++i) {
    if (!m_GameData.ConveyorBeltList[i]) continue;
    CreateConveyorBelt(static_cast<int>(i));
    // Tied to belt 1 alone, so the pickup is scheduled at most once per call, and not at all while
    // only belt 0 stands.
    if (i == 1) Tools::SetTiming(kPickupDelay, [this] { CreateCoffinBuff(); });
  }
  // Must follow the loop, since each CreateConveyorBelt adds to the count. With belts 0, 1 and 2
  // built the count is 3 and the doctor appears, unless isCarryAI is already set.
  if (!m_GameData.isCarryAI && BuiltBeltCount() >= kDoctorAtBelts) CreateDoctorUnlock();
}

void GameManager::InitAllCemetery() {
  for (std::size_t i = 0; i < m_GameData.CemeteryList.size(); ++i)
    if (m_GameData.CemeteryList[i]) CreateGravePit(static_cast<int>(i));
}

void GameManager::InitPiggyBank() {
  PointManager& points = *PointManager::Instance;
  // The built flag is tested before the price record because that record stays after completion;
  // going by the record first would reopen a pad for a bank that already stands.
  if (m_GameData.isPiggyBank) {
    engine::GameObject& bank = Take("PiggyBank");
    Place(bank, points.PiggyBankPos, At(points.PiggyBankPos));
    if (auto* behaviour = bank.GetComponent<PiggyBank>()) behaviour->Init();
    return;
  }
  const bool firstPlot = !m_GameData.CemeteryList.empty() && m_GameData.CemeteryList[0];
  // Needs a saved price record as well as the first plot, so this only reopens a pad already in
  // progress. UpdateAllUnlock opens the pad when there is no record yet.
  if (firstPlot && m_GameData.PropsPriceDic.contains("PiggyBank"))
    if (Unlock* pad = points.PiggyBankUIPos
                          ? CreateUnlock(0, points.PiggyBankUIPos, EventType::PIGGYBANK,
                                         At(points.PiggyBankUIPos))
                          : nullptr)
      pad->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
}

void GameManager::InitIncinerator() {
  // An entry that exists but is not unlocked is still being paid for; LoadAllUnlock reopens its
  // pad instead.
  for (std::size_t i = 0; i < m_GameData.IncineratorList.size(); ++i)
    if (m_GameData.IncineratorList[i].isUnlock) CreateIncinerator(static_cast<int>(i));
}

// ---- one facility ----------------------------------------------------------------------

void GameManager::CreateConveyorBelt(int id) {
  engine::GameObject& belt = Take("ConveyorBelt");
  Place(belt, &conveyorBeltManager->transform(),
        At(Entry(PointManager::Instance->m_ConveyorBeltPoint, id)));
  ConveyorBelt* behaviour = belt.GetComponent<ConveyorBelt>();
  if (behaviour) behaviour->Init(id);
  // Added even without a ConveyorBelt component, because BuiltBeltCount counts what stands in the
  // yard. ConveyorBeltsList takes only belts with the behaviour, so the two lists can differ in
  // length.
  builtBelts_.push_back(&belt);
  if (behaviour) ConveyorBeltsList.push_back(behaviour);
  randomNum.push_back(id);
  LevelChanged();
}

void GameManager::CreateGravePit(int id) {
  engine::GameObject& pit = Take("GravePit");
  Place(pit, &cemeteryManager->transform(), At(Entry(PointManager::Instance->m_TombstonePos, id)));
  GravePit* behaviour = pit.GetComponent<GravePit>();
  if (behaviour) behaviour->Init(id);
  const auto slot = static_cast<std::size_t>(id);
  if (slot < GrassList.size() && GrassList[slot]) GrassList[slot]->SetActive(false);
  if (behaviour) GravePitDictionary.Set(id, behaviour);
  LevelChanged();
}

void GameManager::CreateIncinerator(int id) {
  PointManager& points = *PointManager::Instance;
  if (CharacterManager* figures = CharacterManager::Instance) {
    figures->CreateCineraryCasketCharacter(id);
    if (id == 0) {
      figures->PlayCreateCineraryCasketAI();
    } else {
      figures->NewPlayCreateCineraryCasketAI();
    }
  }
  // The money pile is made with incinerator 0 only, so building incinerator 1 adds no second pile
  // and leaves cineraryCasketMoney as it is.
  if (id == 0) {
    // Adds a zero entry only if none exists, so an amount in the loaded record survives the
    // rebuilding at start.
    if (!m_GameData.MoneyDic.contains(GameData::kUrnMoneyKey))
      m_GameData.MoneyDic[GameData::kUrnMoneyKey] = 0;
    engine::GameObject& pile = Take("CineraryCasketMoney");
    pile.transform().SetPosition(At(points.IncineratorMoneyPos));
    cineraryCasketMoney = pile.GetComponent<CineraryCasketMoney>();
    if (cineraryCasketMoney) cineraryCasketMoney->Init();
  }
  engine::Transform* anchor = Entry(points.m_IncineratorPoint, id);
  engine::GameObject& incinerator = Take("Incinerator");
  Place(incinerator, anchor, At(anchor));
  if (Incinerator* behaviour = incinerator.GetComponent<Incinerator>()) {
    behaviour->id = id;
    IncineratorList.push_back(behaviour);
  }
  LevelChanged();
}

int GameManager::BuiltBeltCount() const { return static_cast<int>(builtBelts_.size()); }

// ---- hearses and corpses ---------------------------------------------------------------

// One hearse on its road. Without the hearse's own behaviour (it drives, parks, calls its
// porters and leaves) the object would stand at the start for ever, so it goes straight back
// to the pool; the running number still counts it.
engine::GameObject& GameManager::LaunchHearse(engine::Transform* start,
                                              std::shared_ptr<HearseData> data, int type) {
  engine::GameObject& car = Take("Hearse");
  car.transform().SetPosition(At(start));
  car.transform().SetEulerAngles({0.0f, kHearseYaw, 0.0f});
  car.transform().SetParent(&hearseManager->transform(), true);
  Hearse* behaviour = car.GetComponent<Hearse>();
  // The hearse gets index before the increment below: starting from 0, the two hearses of a first
  // run are numbered 0 and 1.
  if (behaviour) behaviour->Init(std::move(data), index, type);
  if (behaviour) {
    HearsesList.push_back(behaviour);
  } else {
    AssetsPool::Instance().Recovery(car.Name(), car);
  }
  ++index;
  return car;
}

void GameManager::CreateHearse() {
  // The test runs before the pair is added and lets 4 through, so 3 hearses can become 5 and 4 can
  // become 6, while 5 or more add none.
  if (HearsesList.size() > kMaxHearsesBeforeRun) return;
  // Both hearses of a run share one record; the porter ad brings more corpses and porters.
  const int loadNum = m_GameData.isCarryAI ? 4 : 3;
  const int cargoNum = m_GameData.isCarryAI ? 8 : 6;
  PathManager& paths = *PathManager::Instance;
  std::shared_ptr<HearseData> data =
      HearseRecord(HearseData(9.0f, loadNum, cargoNum, std::nullopt));
  LaunchHearse(Entry(paths.carPath2, 0), data, 1);
  LaunchHearse(Entry(paths.carPath1, 0), data, 0);
}

std::shared_ptr<HearseData> GameManager::HearseRecord(const HearseData& fresh) {
  for (const std::shared_ptr<HearseData>& record : hearseRecords_) {
    // A count of 1 means that only hearseRecords_ still refers to the record, so overwriting it
    // changes no hearse's data. The returned copy raises the count to 2, which keeps later calls
    // from reusing the record while a hearse holds it. If every record is in use, the list grows
    // by one.
    if (record.use_count() == 1) {
      *record = fresh;
      return record;
    }
  }
  return hearseRecords_.emplace_back(std::make_shared<HearseData>(fresh));
}

// Unlike CreateHearse, this launches one hearse without looking at the size of HearsesList. Its
// record stays outside hearseRecords_, so it is freed when its last holder lets go.
void GameManager::NewCreateHearse() {
  // Read before LaunchHearse increments index; testing index itself afterwards would see 1 for the
  // first hearse and skip the camera shot.
  const int first = index;
  engine::Transform* start = Entry(PathManager::Instance->carPath1, 0);
  engine::GameObject& car =
      LaunchHearse(start, std::make_shared<HearseData>(4.0f, 1, 1, std::nullopt), 0);
  // The tutorial: the camera shows the first hearse while the player waits at the start.
  if (!(m_GameData.oneGame && sceneType == SceneType::ONE && first == 0)) return;
  PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  if (!player) return;
  if (CameraWork* camera = player->gameObject().GetComponent<CameraWork>())
    camera->target = &car.transform();
  player->isMove = false;
  player->transform().SetPosition(At(PointManager::Instance->m_BirthPoint));
}

void GameManager::CreateCorpse(int id, engine::Vector3 startPos, int type) {
  // The corpse flies onto porter id, who carries it off along a route of its hearse's type.
  engine::GameObject& corpse = Take("Corpse");
  auto* behaviour = corpse.GetComponent<Corpse>();
  if (!behaviour) return;
  behaviour->FlyToTheTarget(startPos, id);
  // Find yields a pointer to the stored character pointer, or null for an unknown id. The
  // dynamic_cast below also gives null for a character that is not an AICharacter, and in both
  // cases no porter is sent walking.
  Character* const* entry = CharacterManager::Instance
                                ? CharacterManager::Instance->CharacterDictionary.Find(id)
                                : nullptr;
  if (auto* porter = entry ? dynamic_cast<AICharacter*>(*entry) : nullptr)
    porter->ChoosePathAndMove(type, behaviour);
}

// ---- pickups ---------------------------------------------------------------------------

void GameManager::CreateBalanceCar() {
  Take("BalanceCar").transform().SetPosition(At(PointManager::Instance->m_BalanceCarPos));
}

void GameManager::CreateCoffinBuff() {
  Take("CoffinBuff").transform().SetPosition(At(PointManager::Instance->m_CoffinBuffPos));
}

void GameManager::CreateWitchHat() {
  engine::GameObject& hat = Take("WitchHat");
  hat.transform().SetPosition(At(PointManager::Instance->m_WitchHatPos));
  // Null when the object has no WitchHat component, so code that reads m_WitchHat must check it.
  m_WitchHat = hat.GetComponent<WitchHat>();
}

void GameManager::CreateDoctorUnlock() {
  engine::GameObject& doctor = Take("Doktor_AD");
  doctor.transform().SetPosition(At(PointManager::Instance->m_Doktor_ADPos));
  doctor.transform().SetRotation(engine::Quaternion::Identity());
  if (auto* add = doctor.GetComponent<DoktorAdd>()) add->Init();
}
