#include "characters/CharacterManager.h"

#include <algorithm>
#include <string>

#include "characters/AICharacter.h"
#include "characters/CameraWork.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "characters/WorshipAICharacter.h"
#include "core/DataManager.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "core/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Random.h"

namespace {

// The row of a saved upgrade level; a level outside the table (a damaged record) takes the
// nearest row and says so in the debug log.
const CharacterData& Row(const std::vector<CharacterData>& rows, int level, const char* what) {
  static const CharacterData kNone;
  if (rows.empty()) return kNone;
  const int last = static_cast<int>(rows.size()) - 1;
  const int row = std::clamp(level, 0, last);
  if (row != level)
    engine::Engine::Current().Log().Write(std::string("warning: saved ") + what + " level " +
                                          std::to_string(level) + " is outside 0.." +
                                          std::to_string(last) + "; using " + std::to_string(row));
  return rows[static_cast<std::size_t>(row)];
}

const DataManager* Tables() {
  return GameManager::Instance ? GameManager::Instance->DataManager.get() : nullptr;
}

engine::NavMeshAgent* AgentOf(engine::GameObject& figure) {
  return figure.GetComponent<engine::NavMeshAgent>();
}

}  // namespace

CharacterManager::CharacterManager() {
  DefineOperation("CreateWorshipAICharacter", [this] { CreateWorshipAICharacter(); });
  DefineOperation("CreateCineraryCasketAI", [this] { CreateCineraryCasketAI(); });
  DefineOperation("NewCreateCineraryCasketAI", [this] { NewCreateCineraryCasketAI(); });
}

CharacterManager::~CharacterManager() = default;

void CharacterManager::Awake() { Instance = this; }

void CharacterManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// --- the first population --------------------------------------------------------------------

void CharacterManager::Init() {
  CreateCharacter();
  if (GameManager::Instance && GameManager::Instance->M_GameData().staffOffice.isStaffOffice) {
    // The first one comes with the next tween update, the others 3 s apart.
    const int count = SavedStaffCount();
    for (int k = 0; k < count; ++k)
      Tools::SetTiming(kStaffSpacing * static_cast<float>(k), [this] { CreateStaffCharacter(); });
  }
  InvokeRepeating("CreateWorshipAICharacter", 0.0f, kMournerInterval);
}

// --- tuning copies ---------------------------------------------------------------------------

CharacterData CharacterManager::PlayerData() {
  const DataManager* tables = Tables();
  if (!tables) return {};
  const GameData::BossOffice& boss = GameManager::Instance->M_GameData().bossOffice;
  const auto& rows = tables->PlayerCharacterDataList;
  return {Row(rows, boss.playerSpeedLv, "player speed").moveSpeed,
          Row(rows, boss.playerLoadLv, "player capacity").loadNum,
          Row(rows, boss.playerGoldLv, "player income").goldBonus,
          {}};
}

CharacterData CharacterManager::StaffData() {
  const DataManager* tables = Tables();
  if (!tables) return {};
  const GameData::StaffOffice& staff = GameManager::Instance->M_GameData().staffOffice;
  const auto& rows = tables->AICharacterDataList;
  return {Row(rows, staff.aISpeedLv, "staff speed").moveSpeed,
          Row(rows, staff.aICargoLv, "staff capacity").loadNum,
          Row(rows, 0, "staff").goldBonus,
          {}};
}

int CharacterManager::SavedStaffCount() {
  const DataManager* tables = Tables();
  if (!tables) return 0;
  // The staff rows' goldBonus column holds the head count of each staff-count level.
  const int level = GameManager::Instance->M_GameData().staffOffice.aILoadLv;
  return static_cast<int>(Row(tables->AICharacterDataList, level, "staff count").goldBonus);
}

// --- the player ------------------------------------------------------------------------------

PlayerCharacter* CharacterManager::CreateCharacter() {
  const CharacterData data = PlayerData();
  engine::GameObject& figure =
      GameFactory::Instance().CreateCharacter(GameFactory::GetCharacterName(0));
  PlayerCharacter& player = figure.AddComponent<PlayerCharacter>();
  // A reused object still has the camera follow of the player before.
  CameraWork* camera = figure.GetComponent<CameraWork>();
  if (!camera) camera = &figure.AddComponent<CameraWork>();
  camera->rarget = &figure.transform();

  // The template's rotation is kept.
  figure.transform().SetParent(&transform());
  const PointManager* points = PointManager::Instance;
  if (points && points->m_BirthPoint)
    figure.transform().SetPosition(points->m_BirthPoint->Position());

  player.Init(data, 0, Character::kPlayer);
  CharacterDictionary.Set(0, &player);
  return &player;
}

PlayerCharacter* CharacterManager::Player() {
  Character** entry = CharacterDictionary.Find(0);
  return entry ? dynamic_cast<PlayerCharacter*>(*entry) : nullptr;
}

// --- staff, porters, urn carriers ------------------------------------------------------------

StaffCharacter* CharacterManager::CreateStaffCharacter() {
  const CharacterData data = StaffData();
  StaffCharacter* staff = NewStaffCharacter();
  if (!staff) return nullptr;
  engine::GameObject& figure = staff->gameObject();
  const PointManager* points = PointManager::Instance;
  figure.transform().SetParent(points ? points->staffOfficePoint : nullptr);
  // Init switches the agent on again at the office point.
  if (engine::NavMeshAgent* agent = AgentOf(figure)) agent->SetEnabled(false);
  figure.transform().SetLocalPosition(engine::Vector3::Zero());
  staff->Init(data, static_cast<int>(StaffCharacterList.size()), Character::kStaff);
  StaffCharacterList.push_back(staff);
  return staff;
}

AICharacter* CharacterManager::CreateAICharacter(engine::Transform* spawnPoint, int hearseId) {
  const CharacterData data = PorterData();
  AICharacter* porter = NewAICharacter();
  if (!porter) return nullptr;
  Place(porter->gameObject(), &transform(), spawnPoint);
  InitAICharacter(*porter, data, aiID, hearseId);

  // The first porter of a first game in scene ONE takes the camera.
  GameManager* gm = GameManager::Instance;
  PlayerCharacter* player = Player();
  if (gm && player && gm->M_GameData().oneGame && aiID == 1 && gm->sceneType == SceneType::ONE)
    if (CameraWork* camera = player->gameObject().GetComponent<CameraWork>())
      camera->rarget = &porter->transform();

  CharacterDictionary.Set(aiID, porter);
  aiID += 1;
  return porter;
}

CineraryCasketCharacter* CharacterManager::CreateCineraryCasketCharacter(int type) {
  const CharacterData data = UrnCarrierData();
  CineraryCasketCharacter* carrier = NewCineraryCasketCharacter();
  if (!carrier) return nullptr;
  const PointManager* points = PointManager::Instance;
  engine::Transform* home =
      points ? (type != 0 ? points->IncineratorAIPoint1 : points->IncineratorAIPoint) : nullptr;
  engine::GameObject& figure = carrier->gameObject();
  figure.transform().SetParent(home);
  SetCarrierHome(*carrier, home);
  if (engine::NavMeshAgent* agent = AgentOf(figure)) agent->SetEnabled(false);
  figure.transform().SetLocalPosition(engine::Vector3::Zero());
  carrier->Init(data, type, Character::kUrnCarrier);
  CineraryCasketCharacterList.push_back(carrier);
  return carrier;
}

// --- the spawners ----------------------------------------------------------------------------

// A scene without the mourners' birth point has nowhere to bring them in: they would all
// stand on the manager's own spot, which is the player's start.
WorshipAICharacter* CharacterManager::CreateWorshipAICharacter() {
  if (WorshipAICharacterQueue.size() >= kMaxWaitingMourners) return nullptr;
  const PointManager* points = PointManager::Instance;
  if (!points || !points->AIBirthPoint3) return nullptr;
  const int templateIndex = engine::Random::Range(kVisitorTemplateFirst, kVisitorTemplateEnd);
  const CharacterData data = MournerData();
  WorshipAICharacter* mourner = NewWorshipAICharacter(GameFactory::GetCharacterName(templateIndex));
  if (!mourner) return nullptr;
  Place(mourner->gameObject(), &transform(), points->AIBirthPoint3);
  mourner->Init(data, aiID + kMournerIdBase, Character::kPathWalker);
  WorshipAICharacterQueue.push_back(mourner);
  JoinMournerQueue(*mourner);
  return mourner;
}

void CharacterManager::PlayCreateCineraryCasketAI() {
  InvokeRepeating("CreateCineraryCasketAI", 0.0f, kFamilyInterval);
}

void CharacterManager::NewPlayCreateCineraryCasketAI() {
  InvokeRepeating("NewCreateCineraryCasketAI", 0.0f, kFamilyInterval);
}

CineraryCasketAI* CharacterManager::CreateCineraryCasketAI() {
  static const std::vector<engine::Transform*> kNoPoints;
  const PointManager* points = PointManager::Instance;
  return CreateFamily(0, CineraryCasketAIList,
                      points ? points->m_CineraryCasketAIPoint : kNoPoints);
}

CineraryCasketAI* CharacterManager::NewCreateCineraryCasketAI() {
  static const std::vector<engine::Transform*> kNoPoints;
  const PointManager* points = PointManager::Instance;
  return CreateFamily(1, NewCineraryCasketAIList,
                      points ? points->m_CineraryCasketAIPoint1 : kNoPoints);
}

CineraryCasketAI* CharacterManager::CreateFamily(int incinerator,
                                                 std::vector<CineraryCasketAI*>& list,
                                                 const std::vector<engine::Transform*>& points) {
  if (list.size() >= kMaxFamiliesPerIncinerator) return nullptr;
  const int templateIndex = engine::Random::Range(kVisitorTemplateFirst, kVisitorTemplateEnd);
  const CharacterData data = UrnFamilyData();
  CineraryCasketAI* family = NewCineraryCasketAI(GameFactory::GetCharacterName(templateIndex));
  if (!family) return nullptr;
  engine::Transform* spawn = points.empty() ? nullptr : points[0];
  Place(family->gameObject(), spawn, spawn);
  SetFamilyStream(*family, incinerator, points);
  family->Init(data, aiID + kFamilyIdBase, Character::kPathWalker);
  list.push_back(family);
  return family;
}

void CharacterManager::Place(engine::GameObject& figure, engine::Transform* parent,
                             const engine::Transform* at) {
  figure.transform().SetParent(parent);
  if (!at) return;
  figure.transform().SetPosition(at->Position());
  figure.transform().SetRotation(at->Rotation());
}

// --- the per-frame step ----------------------------------------------------------------------

void CharacterManager::Update() {
  if (!GameManager::Instance || GameManager::Instance->M_GameState() != GameState::INGAME) return;
  Tick();
}

void CharacterManager::Tick() {
  // The player and porters; an entry that removes itself does not make the next one miss.
  for (std::size_t i = 0; i < CharacterDictionary.Count();) {
    Character* figure = (CharacterDictionary.begin() + static_cast<std::ptrdiff_t>(i))->second;
    figure->MyUpdate();
    if (i < CharacterDictionary.Count() &&
        (CharacterDictionary.begin() + static_cast<std::ptrdiff_t>(i))->second == figure)
      ++i;
  }
  for (std::size_t i = 0; i < StaffCharacterList.size(); ++i) StaffCharacterList[i]->MyUpdate();
  for (std::size_t i = 0; i < CineraryCasketCharacterList.size(); ++i)
    CineraryCasketCharacterList[i]->MyUpdate();
  // By index, as the lists stand: a family that leaves makes the one after it wait a frame.
  for (std::size_t i = 0; i < CineraryCasketAIList.size(); ++i) CineraryCasketAIList[i]->MyUpdate();
  for (std::size_t i = 0; i < NewCineraryCasketAIList.size(); ++i)
    NewCineraryCasketAIList[i]->MyUpdate();
}
