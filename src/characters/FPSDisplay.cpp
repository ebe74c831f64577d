#include "characters/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"

namespace {
bool DebugOn() { return GameManager::Instance && GameManager::Instance->IsDebug; }
}  // namespace

void FPSDisplay::OnEnable() {
  drawer_ = engine::Engine::Current().GetUI().Gui().AddDrawer([this] { OnGUI(); });
}

void FPSDisplay::OnDisable() {
  if (drawer_ && engine::Engine::HasCurrent())
    engine::Engine::Current().GetUI().Gui().RemoveDrawer(drawer_);
  drawer_ = 0;
}

// Unscaled, so that a slowed or paused game still shows the real frame rate.
void FPSDisplay::Update() {
  if (!DebugOn()) return;
  deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing;
}

// A strip across the top, 2% of the screen height tall, in that font size.
void FPSDisplay::OnGUI() {
  if (!DebugOn()) return;
  int w = engine::Screen::Width();
  int h = engine::Screen::Height();
  int s = h * 2 / 100;
  FormatText();
  engine::Engine::Current().GetUI().Gui().DrawLabel(
      engine::Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(s)}, Text(), s,
      engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// Before the first frame time there is no rate to show: "∞".
void FPSDisplay::FormatText() {
  float fps = 1.0f / deltaTime;
  if (std::isfinite(fps))
    std::snprintf(text_.data(), text_.size(), "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
  else
    std::snprintf(text_.data(), text_.size(), "%.1f ms (\u221E fps)", deltaTime * 1000.0f);
}
