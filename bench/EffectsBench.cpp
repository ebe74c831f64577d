// Costs of the world-space and text effects in a frame: the progress rings of a full mourner
// and family queue (each projects its anchor and places itself), scenery following routes,
// and a spaced text laid out again. Each reports its heap allocations (steady state: none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "characters/FollowPath.h"
#include "characters/FontSpacing.h"
#include "characters/PathDefine.h"
#include "characters/ProgressBar.h"
#include "core/GameComponents.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

#include "AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
  state.counters["allocs/frame"] =
      static_cast<double>(scope.Allocations()) / static_cast<double>(state.iterations());
}

// 15 mourners and 6 urn families mourning at once, each with its ring over its head.
struct RingYard {
  engine::Engine engine{engine::EngineSetup{}};
  std::vector<ProgressBar*> rings;
  std::vector<GameObject*> anchors;

  RingYard() {
    backend::InstallJsonCodec();
    engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
    RegisterGameComponents(engine.GetResources().Components());
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition({-7.6f, 15.0f, 7.6f});
    camera.transform().SetEulerAngles({58.0f, 133.0f, 0.0f});
    camera.AddComponent<engine::Camera>().isMain = true;
    for (int i = 0; i < 21; ++i) {
      GameObject& anchor = GameObject::Create("ProgressBarPos");
      anchor.transform().SetPosition(
          {static_cast<float>(i % 7) - 3.0f, 2.2f, static_cast<float>(i / 7)});
      auto* ring = engine.GetResources()
                       .Instantiate("Prefabs/UI/ProgressBar", &canvas.transform())
                       .GetComponent<ProgressBar>();
      ring->Init(&anchor.transform(), i);
      rings.push_back(ring);
      anchors.push_back(&anchor);
    }
    engine.RunFrame(kFrame);
  }
};

void BM_ProgressRingsFrame(benchmark::State& state) {
  RingYard yard;
  float crying = 0.0f;
  bench::AllocationScope scope;
  for (auto _ : state) {
    crying = crying > 3.0f ? 0.0f : crying + kFrame;
    for (ProgressBar* ring : yard.rings) {
      ring->MyUpdate();
      ring->SetProgressBar(3.0f, crying);
    }
  }
  ReportAllocations(state, scope);
  state.counters["rings"] = static_cast<double>(yard.rings.size());
}
BENCHMARK(BM_ProgressRingsFrame);

// 20 pieces of scenery on 8-point loops, in the three repeat kinds; one whole engine frame.
void BM_FollowPathFrame(benchmark::State& state) {
  engine::Engine engine{engine::EngineSetup{}};
  auto& route = GameObject::Create("Route").AddComponent<PathDefine>();
  for (int i = 0; i < 8; ++i) {
    GameObject& marker = GameObject::Create("P", &route.transform());
    marker.transform().SetPosition({static_cast<float>(i % 4), 0.0f, static_cast<float>(i / 4)});
    route.pathPoints.push_back(&marker.transform());
  }
  for (int i = 0; i < 20; ++i) {
    auto& f = GameObject::Create("Boat").AddComponent<FollowPath>();
    f.path = &route;
    f.repeatType = static_cast<FollowPath::RepeatType>(i % 3);
    f.moveType = static_cast<FollowPath::MoveType>(i % 2);
    f.moveSpeed = 2.0f;
    f.OnMoveEnd = [](GameObject& go) { benchmark::DoNotOptimize(&go); };
  }
  engine.RunFrame(kFrame);
  bench::AllocationScope scope;
  for (auto _ : state) engine.RunFrame(kFrame);
  ReportAllocations(state, scope);
}
BENCHMARK(BM_FollowPathFrame);

// A task row's text with letter spacing, laid out again (its mesh rebuilt and spaced).
void BM_FontSpacingRebuild(benchmark::State& state) {
  engine::Engine engine{engine::EngineSetup{}};
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& label = GameObject::Create("Label", &canvas.transform());
  label.AddComponent<engine::UIRect>().SetSizeDelta({600.0f, 60.0f});
  auto& text = label.AddComponent<engine::UIText>();
  text.SetText("Build the second cemetery 3/14");
  label.AddComponent<FontSpacing>().SetSpacing(2.0f);
  text.Mesh();
  bench::AllocationScope scope;
  for (auto _ : state) {
    text.SetMeshDirty();
    benchmark::DoNotOptimize(&text.Mesh());
  }
  ReportAllocations(state, scope);
}
BENCHMARK(BM_FontSpacingRebuild);

}  // namespace
