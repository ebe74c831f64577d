// Costs of the interface in a frame: the joystick's events at a physics step, the idle
// per-frame refresh, a full layout pass, a hit test and the draw list of a HUD-sized tree.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

#include "AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// About the main panel's size: 12 panels of 12 widgets (image, text, some buttons), 156
// rectangles, and a held joystick with the panel's four listeners.
struct Hud {
  // Declared first so that it is built before the constructor body creates objects and is
  // destroyed after the other members. The two pointers below are not owned: nothing here deletes
  // what they point to.
  engine::Engine engine{engine::EngineSetup{}};
  GameObject* canvas = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  // Each listener changes this, which gives the joystick's events a visible effect.
  float sink = 0.0f;

  Hud() {
    canvas = &GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject& stick = GameObject::Create("Joystick", &canvas->transform());
    stick.AddComponent<engine::UIRect>().SetAnchors({0, 0}, {1, 1});
    joystick = &stick.AddComponent<engine::FloatingJoystick>();
    // The four listeners capture this, so a Hud has to stay at the address where it was built;
    // copying or moving one would leave them writing to the old object.
    joystick->MoveStart.Add([this] { sink += 1.0f; });
    joystick->Moving.Add([this](Vector2 v) { sink += v.x; });
    joystick->Rotate.Add([this](float a) { sink += a; });
    joystick->MoveEnd.Add([this] { sink -= 1.0f; });
    for (int p = 0; p < 12; ++p) {
      std::string panelName = "Panel";
      panelName += std::to_string(p);  // (g++ 12 -O3 warns on "Panel" + text)
      GameObject& panel = GameObject::Create(panelName, &canvas->transform());
      auto& rect = panel.AddComponent<engine::UIRect>();
      // Panel p takes the full width and one twelfth of the height: p = 3 spans 0.25 to about
      // 0.33.
      rect.SetAnchors({0, static_cast<float>(p) / 12.0f}, {1, static_cast<float>(p + 1) / 12.0f});
      rect.SetSizeDelta({0, 0});
      for (int w = 0; w < 12; ++w) {
        std::string widgetName = "W";
        widgetName += std::to_string(w);
        GameObject& widget = GameObject::Create(widgetName, &panel.transform());
        auto& r = widget.AddComponent<engine::UIRect>();
        // Both anchors are the same point, so the widget does not stretch with its panel: w = 3
        // sits a quarter of the way across, at mid height.
        r.SetAnchors({static_cast<float>(w) / 12.0f, 0.5f}, {static_cast<float>(w) / 12.0f, 0.5f});
        r.SetSizeDelta({80, 80});
        r.SetAnchoredPosition({40, 0});
        widget.AddComponent<engine::UIImage>();
        // Buttons go on w = 0, 3, 6 and 9, and texts on the six even widgets, so 0 and 6 carry
        // both: 48 buttons and 72 texts in all.
        if (w % 3 == 0) widget.AddComponent<engine::UIButton>();
        if (w % 2 == 0) widget.AddComponent<engine::UIText>().SetText("$4.32K");
      }
    }
    // One frame runs here so that the work of a first frame is not charged to a benchmark.
    engine.RunFrame(0.02f);
  }
};

void BM_JoystickHeldPhysicsStep(benchmark::State& state) {
  Hud hud;
  engine::Input& input = hud.engine.GetInput();
  // The stick is held and the input frame begun before the loop, so only the physics step is
  // timed.
  input.HoldStick(37.0f);
  input.BeginFrame();
  for (auto _ : state) input.PhysicsStep();
  benchmark::DoNotOptimize(hud.sink);
}
BENCHMARK(BM_JoystickHeldPhysicsStep);

// A whole frame of the interface-only world while the stick steers, with the allocations it
// makes (steady state: none).
void BM_SteeringFrame(benchmark::State& state) {
  Hud hud;
  hud.engine.GetInput().HoldStick(37.0f);
  // The first frame with the stick held runs before the allocation scope opens, so what it
  // allocates is not counted as steady state.
  hud.engine.RunFrame(1.0f / 60.0f);
  bench::AllocationScope scope;
  for (auto _ : state) hud.engine.RunFrame(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(scope.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteeringFrame);

void BM_InputBeginFrameIdle(benchmark::State& state) {
  Hud hud;
  engine::Input& input = hud.engine.GetInput();
  for (auto _ : state) input.BeginFrame();
}
BENCHMARK(BM_InputBeginFrameIdle);

void BM_FullLayoutPass(benchmark::State& state) {
  Hud hud;
  engine::UISystem& ui = hud.engine.GetUI();
  for (auto _ : state) {
    // Nothing in the tree changes between passes, so the layout is marked dirty each time to give
    // Refresh the full work again.
    ui.MarkLayoutDirty();
    ui.Refresh();
  }
}
BENCHMARK(BM_FullLayoutPass);

void BM_HitTest(benchmark::State& state) {
  Hud hud;
  engine::UISystem& ui = hud.engine.GetUI();
  float x = 0.0f;
  for (auto _ : state) {
    // Moves the tested point along one row so that passes do not repeat the same query: 7, 14 and
    // so on up to 546, then back to 0.
    x = x > 540.0f ? 0.0f : x + 7.0f;
    benchmark::DoNotOptimize(ui.ButtonAt({x, 480.0f}));
  }
}
BENCHMARK(BM_HitTest);

void BM_CollectDrawList(benchmark::State& state) {
  Hud hud;
  engine::UISystem& ui = hud.engine.GetUI();
  std::vector<engine::UIDrawItem> items;
  // Fills the list once before counting starts; later passes are given the same vector, so its
  // storage can be reused.
  ui.CollectDrawList(items);
  bench::AllocationScope scope;
  for (auto _ : state) {
    ui.CollectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
  state.counters["allocs/pass"] =
      static_cast<double>(scope.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollectDrawList);

}  // namespace
