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
#include "ui/UIManager.h"

namespace {

const DataManager* Tables() {
  return GameManager::Instance ? GameManager::Instance->DataManager.get() : nullptr;
}

engine::NavMeshAgent* AgentOf(engine::GameObject& figure) {
  return figure.GetComponent<engine::NavMeshAgent>();
}

// The figures lie scattered on the heap, and their steps would mostly wait for memory: while
// one figure takes its step, the cache is asked for the behaviour of the one after next, and
// for the transforms (its own and its ray's) of the next one, whose behaviour, asked for a
// step ago, says where they are.
template <class Figure>
void PrefetchBehaviour(const Figure* figure) {
  const char* bytes = reinterpret_cast<const char*>(figure);
  for (std::size_t offset = 0; offset < sizeof(Figure); offset += 64)
    __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + sizeof(Figure) - 1);
}

template <class Figure>
void PrefetchAhead(const std::vector<Figure*>& figures, std::size_t i) {
  if (i + 2 < figures.size()) PrefetchBehaviour(figures[i + 2]);
  if (i + 1 < figures.size()) {
    const Figure* next = figures[i + 1];
    next->gameObject().transform().Prefetch();
    if (next->m_RayPos) next->m_RayPos->Prefetch();
  }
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
  if (GameManager::Instance && GameManager::Instance->Record().staffOffice.isStaffOffice) {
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
  const GameData::BossOffice& boss = GameManager::Instance->Record().bossOffice;
  return {tables->PlayerRow(boss.playerSpeedLv, "player speed").moveSpeed,
          tables->PlayerRow(boss.playerLoadLv, "player capacity").loadNum,
          tables->PlayerRow(boss.playerGoldLv, "player income").goldBonus,
          {}};
}

CharacterData CharacterManager::StaffData() {
  const DataManager* tables = Tables();
  if (!tables) return {};
  const GameData::StaffOffice& staff = GameManager::Instance->Record().staffOffice;
  return {tables->StaffRow(staff.aISpeedLv, "staff speed").moveSpeed,
          tables->StaffRow(staff.aICargoLv, "staff capacity").loadNum,
          tables->StaffRow(0, "staff").goldBonus,
          {}};
}

int CharacterManager::SavedStaffCount() {
  const DataManager* tables = Tables();
  if (!tables) return 0;
  // The staff rows' goldBonus column holds the head count of each staff-count level.
  const int level = GameManager::Instance->Record().staffOffice.aILoadLv;
  return static_cast<int>(tables->StaffRow(level, "staff count").goldBonus);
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
  camera->target = &figure.transform();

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
  if (gm && player && gm->Record().oneGame && aiID == 1 && gm->sceneType == SceneType::ONE)
    if (CameraWork* camera = player->gameObject().GetComponent<CameraWork>())
      camera->target = &porter->transform();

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
  Mourners.push_back(mourner);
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

// --- the per-frame steps (GameTick runs them in this order) ----------------------------------

void CharacterManager::Tick() {
  TickPlayerAndPorters();
  TickStaff();
  TickUrnCarriers();
  TickUrnFamilies();
  TickMourners();
}

void CharacterManager::TickPlayerAndPorters() {
  // An entry that removes itself does not make the next one miss its step.
  for (std::size_t i = 0; i < CharacterDictionary.Count();) {
    Character* figure = (CharacterDictionary.begin() + static_cast<std::ptrdiff_t>(i))->second;
    figure->MyUpdate();
    if (i < CharacterDictionary.Count() &&
        (CharacterDictionary.begin() + static_cast<std::ptrdiff_t>(i))->second == figure)
      ++i;
  }
}

void CharacterManager::TickStaff() {
  for (std::size_t i = 0; i < StaffCharacterList.size(); ++i) StaffCharacterList[i]->MyUpdate();
}

void CharacterManager::TickUrnCarriers() {
  for (std::size_t i = 0; i < CineraryCasketCharacterList.size(); ++i)
    CineraryCasketCharacterList[i]->MyUpdate();
}

void CharacterManager::TickUrnFamilies() {
  // By index, as the lists stand: a family that leaves makes the one after it wait a frame.
  for (std::size_t i = 0; i < CineraryCasketAIList.size(); ++i) {
    PrefetchAhead(CineraryCasketAIList, i);
    CineraryCasketAIList[i]->MyUpdate();
  }
  for (std::size_t i = 0; i < NewCineraryCasketAIList.size(); ++i) {
    PrefetchAhead(NewCineraryCasketAIList, i);
    NewCineraryCasketAIList[i]->MyUpdate();
  }
}

void CharacterManager::TickMourners() {
  // A mourner made this frame starts stepping on the next one, as a behaviour would; one that
  // goes back to the pool in its step leaves the list (ForgetMourner) and the next one still
  // has its step.
  for (std::size_t i = 0; i < Mourners.size();) {
    WorshipAICharacter* mourner = Mourners[i];
    PrefetchAhead(Mourners, i);
    if (mourner->Started() && mourner->IsActiveAndEnabled()) mourner->MyUpdate();
    if (i < Mourners.size() && Mourners[i] == mourner) ++i;
  }
}

void CharacterManager::ForgetMourner(WorshipAICharacter& mourner) {
  const auto it = std::find(Mourners.begin(), Mourners.end(), &mourner);
  if (it != Mourners.end()) Mourners.erase(it);
}

engine::Transform* CharacterManager::OverlayParent() const {
  return UIManager::Instance ? UIManager::Instance->OverlayParent() : nullptr;
}
