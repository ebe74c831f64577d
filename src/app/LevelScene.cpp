/*
 * Boots an engine step by step until one scene can load into it, then fills that scene with props
 * instantiated from prefab paths. All of it hangs on engine_: its resources make the props, its
 * world destroys the throwaway copies, and its navigation is rebuilt after the last prop is
 * placed. The hearse's settings are read by reflection from a temporary copy, so a hearse can be
 * parked short by its own arrival radius. GameManager::Launch is static and outlives the engine,
 * so it is reset before the load and again after the engine is gone.
 */
#include "app/LevelScene.h"

#include "app/LaunchConfig.h"
#include "app/LevelMarkers.h"
#include "app/ScratchSettingsStore.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "platform/backend/RecastNavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace app {

namespace {

// The hearse's arrival radius when its template does not say (the value docs/level.md gives
// the Hearse behaviour's entry).
constexpr float kDefaultHearseArrival = 0.5f;  // metres

const char* const kPlotVipLevel = "Lv1";
const char* const kPlotLevel = "Lv0";

// Reads one top-level float field of a component's field list.
class FloatField final : public engine::FieldVisitor {
 public:
  // The name is held as a view, so the text behind it must outlive the visitor.
  explicit FloatField(std::string_view name) : name_(name) {}
  bool found = false;
  float value = 0.0f;
  bool Reading() const override { return false; }
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int&) override {}
  void Value(std::string_view name, float& v) override {
    // Depth 0 means outside any record, list, map or nullable, so a nested float of the same name
    // is ignored. If the name comes up twice at the top level, the later value stays.
    if (depth_ == 0 && name == name_) {
      found = true;
      value = v;
    }
  }
  void Value(std::string_view, std::string&) override {}
  void Value(std::string_view, engine::Vector3&) override {}
  void Value(std::string_view, engine::Quaternion&) override {}
  void Value(std::string_view, engine::Color&) override {}
  void Object(std::string_view, engine::GameObject*&) override {}
  // The comma operator raises the depth, then yields true whatever the depth is. The matching End
  // call must lower it again, or later top-level fields would pass for nested ones.
  bool BeginRecord(std::string_view) override { return ++depth_, true; }
  void EndRecord() override { --depth_; }
  bool BeginList(std::string_view, std::size_t&) override { return ++depth_, true; }
  void EndList() override { --depth_; }
  bool BeginMap(std::string_view, std::vector<std::string>&) override { return ++depth_, true; }
  void EndMap() override { --depth_; }
  bool BeginNullable(std::string_view, bool&) override { return ++depth_, true; }
  void EndNullable() override { --depth_; }

 private:
  std::string_view name_;
  int depth_ = 0;
};

// A null object gives the world origin, which a caller cannot tell from an object that really
// stands there.
engine::Vector3 PositionOf(const engine::GameObject* object) {
  return object ? object->transform().Position() : engine::Vector3::Zero();
}

// A path that finds no child is skipped without a word, so a template may lack one of the
// variants.
void SetActiveChild(engine::GameObject& root, const char* path, bool active) {
  if (engine::GameObject* child = root.FindChild(path)) child->SetActive(active);
}

}  // namespace

LevelScene::LevelScene(const std::string& assetDir, SceneType scene)
    : scene_(scene), store_(std::make_unique<ScratchSettingsStore>()) {
  backend::InstallRecastNavigation();
  engine::EngineSetup setup;
  setup.clock = engine::MakeFixedStartClock(engine::LocalDateTime{2026, 1, 1, 9, 0, 0});
  // The engine gets a raw pointer, so the store must outlive it. store_ is declared before
  // engine_, so it is built first and destroyed last.
  setup.settings = store_.get();
  engine_ = std::make_unique<engine::Engine>(std::move(setup));
  engine_->GetResources().SetAssetDirectory(assetDir);
  RegisterGameComponents(engine_->GetResources().Components());
  engine::Engine& engine = *engine_;
  // The lambda captures the engine itself, not this scene object. The engine sits on the heap, so
  // the reference holds for as long as the engine does.
  engine.SetSceneLoader(
      [&engine](const std::string& name) { engine.GetResources().LoadScene(name); });
  GameManager::Launch = {};
  // Remembers where the log stood, so that only lines from the scene load are copied: with 3 lines
  // before and 10 after, loadLog_ gets the last 7.
  const std::size_t before = engine_->Log().Lines().size();
  engine_->LoadSceneNow(SceneName(scene));
  const auto& lines = engine_->Log().Lines();
  loadLog_.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
}

LevelScene::~LevelScene() {
  // Members are destroyed only after this body ends, so the engine is dropped by hand to have
  // Launch cleared after the teardown, not before it.
  engine_.reset();
  GameManager::Launch = {};
}

const char* LevelScene::Name() const { return SceneName(scene_); }

engine::GameObject& LevelScene::Instantiate(const std::string& resourcePath) {
  return engine_->GetResources().Instantiate(resourcePath);
}

float LevelScene::HearseArrivalRadius() const {
  return HearseValue("JudgeDistance", kDefaultHearseArrival);
}

// Builds a temporary hearse, lets FloatField visit its Hearse component and keeps the fallback
// when no such field is found.
float LevelScene::HearseValue(const char* fieldName, float fallback) const {
  auto tmpl = engine_->GetResources().Load("Prefabs/Props/Hearse");
  engine::GameObject& hearse = engine_->GetResources().Instantiate(*tmpl);
  float value = fallback;
  for (const auto& component : hearse.Components()) {
    if (engine_->GetResources().Components().NameOf(*component) != "Hearse") continue;
    FloatField field(fieldName);
    component->Reflect(field);
    if (field.found) value = field.value;
  }
  // The copy must be gone before BuildEverything builds the mesh, or a stray hearse would stand in
  // the world.
  engine_->GetWorld().DestroyImmediate(hearse);
  return value;
}

// On failure the hearse is left where it was; BuildEverything then destroys it.
bool ParkHearse(engine::GameObject& hearse, const std::vector<engine::GameObject*>& path,
                float shortBy) {
  if (path.size() < 4 || !path[2] || !path[3]) return false;
  const engine::Vector3 from = path[2]->transform().Position();
  const engine::Vector3 park = path[3]->transform().Position();
  engine::Vector3 along = park - from;
  // Only the horizontal direction counts, so a height difference between the points does not pitch
  // the hearse. The parking height still comes from point 3.
  along.y = 0.0f;
  // Points less than 0.0001 m apart on the ground give no usable direction to face.
  if (along.SqrMagnitude() < 1e-8f) return false;
  along = along.Normalized();
  hearse.transform().SetRotation(engine::Quaternion::LookRotation(along));
  // along has length 1, so shortBy is in metres: from z = 0 to z = 10 with 0.5, the hearse stands
  // at z = 9.5.
  hearse.transform().SetPosition(park - along * shortBy);
  return true;
}

// A list entry's index is its id, so a missing anchor adds a nullptr instead of being left out;
// otherwise later ids would shift.
LevelFacilities LevelScene::BuildEverything(const LevelMarkers& markers) {
  LevelFacilities built;
  auto place = [this](const char* path, const engine::GameObject* anchor) -> engine::GameObject* {
    if (!anchor) return nullptr;
    engine::GameObject& object = Instantiate(path);
    object.transform().SetPosition(PositionOf(anchor));
    return &object;
  };

  for (engine::GameObject* anchor : markers.Array("m_ConveyorBeltPoint"))
    built.belts.push_back(place("Prefabs/Props/ConveyorBelt", anchor));

  const auto plots = markers.Array("m_TombstonePos");
  for (std::size_t id = 0; id < plots.size(); ++id) {
    engine::GameObject* pit = place("Prefabs/Props/GravePit", plots[id]);
    built.gravePits.push_back(pit);
    // Exactly one of the two level children ends up active: plot 4 shows Lv0, plot 5 shows Lv1.
    const bool vip = id >= 5 && id <= 8;
    engine::GameObject* tomb = nullptr;
    if (pit) {
      SetActiveChild(*pit, kPlotLevel, !vip);
      SetActiveChild(*pit, kPlotVipLevel, vip);
      SetActiveChild(*pit, "m_Scene0", scene_ == SceneType::ONE);
      SetActiveChild(*pit, "m_Scene1", scene_ != SceneType::ONE);
      // The spot is read after the pit has been moved, so its world position and rotation are
      // already final.
      if (engine::GameObject* spot = pit->FindChild("tombstonePos")) {
        tomb = &Instantiate(vip ? "Prefabs/Props/VIPTombstone" : "Prefabs/Props/Tombstone");
        tomb->transform().SetPosition(spot->transform().Position());
        tomb->transform().SetRotation(spot->transform().Rotation());
      }
    }
    built.tombstones.push_back(tomb);
  }

  for (engine::GameObject* anchor : markers.Array("m_IncineratorPoint"))
    built.incinerators.push_back(place("Prefabs/Props/Incinerator", anchor));

  built.piggyBank = place("Prefabs/Props/PiggyBank", markers.Point("PiggyBankPos"));
  built.urnMoney = place("Prefabs/Props/CineraryCasketMoney", markers.Point("IncineratorMoneyPos"));

  const float arrival = HearseArrivalRadius();
  for (const char* path : {"carPath1", "carPath2"}) {
    engine::GameObject& hearse = Instantiate("Prefabs/Props/Hearse");
    // The index stands for the car path, so an unparked hearse is replaced by nullptr.
    if (ParkHearse(hearse, markers.Route(path), arrival)) {
      built.hearses.push_back(&hearse);
    } else {
      engine_->GetWorld().DestroyImmediate(hearse);
      built.hearses.push_back(nullptr);
    }
  }

  if (GameManager* manager = GameManager::Instance) {
    if (manager->staffOfficeObj) manager->staffOfficeObj->SetActive(true);
    if (manager->bossOfficeObj) manager->bossOfficeObj->SetActive(true);
  }
  // This has to stay last: a facility placed or switched on afterwards would not be in the mesh.
  engine_->GetNavigation().BuildFromWorld(engine_->GetWorld());
  return built;
}

}  // namespace app
