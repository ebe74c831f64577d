/*
 * Carries the player's sound, window, language and rumble choices between the live objects, the
 * settings page and the settings store. At start, InstallTexts loads the string tables and picks
 * the stored language, and ApplyWindowSettings puts the stored rumble, size and full screen on the
 * window. The page from MakeSettingsPage works through two callbacks: Read takes a snapshot of the
 * current state, and Write compares an edited snapshot with a fresh one, applies the differences
 * and stores the window's settings. The store may be absent; changes are then applied but not
 * saved here.
 */
#include "app/WindowSettings.h"

#include <string>
#include <vector>

#include "platform/backend/window/SettingsPage.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/backend/window/WindowPlacement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/StringTable.h"
#include "platform/engine/Texts.h"
#include "services/AudioManager.h"

namespace app {

namespace {

// Without a store or a stored value the rumble counts as on; only a stored 0 turns it off.
bool RumbleOn(engine::Engine& engine) {
  return !engine.HasSettings() || engine.Settings().GetFloat(kRumbleKey, 1.0f) != 0.0f;
}

// An empty or unknown code falls back to the default language, so a damaged stored value never
// reaches SetLanguage.
std::string Language(const std::string& code) {
  for (std::string_view known : engine::Texts::kLanguages)
    if (code == known) return code;
  return std::string(engine::StringTable::kDefaultLanguage);
}

backend::PlayerSettings Read(backend::WindowGame& window, engine::Engine& engine) {
  backend::PlayerSettings s;
  // Without an AudioManager the sound fields keep the defaults of PlayerSettings.
  if (const AudioManager* audio = AudioManager::Instance) {
    s.effectsOn = !audio->EffectsMute();
    s.effectsVolume = audio->EffectsVolume();
    s.musicOn = !audio->MusicMute();
    s.musicVolume = audio->BackgroundVolume();
  }
  s.language = engine::Texts::Language();
  s.fullscreen = window.Fullscreen();
  s.windowSize = window.Window().Placement().size;
  s.rumble = RumbleOn(engine);
  return s;
}

bool SameSize(backend::WindowSize a, backend::WindowSize b) {
  return a.width == b.width && a.height == b.height;
}

// What the player changed, applied now and stored.
void Write(backend::WindowGame& window, engine::Engine& engine, const backend::PlayerSettings& s) {
  // Taken before any setter runs: the size test near the end still needs the old size, after
  // Resize has already changed the window.
  const backend::PlayerSettings now = Read(window, engine);
  if (AudioManager* audio = AudioManager::Instance) {
    if (s.effectsOn != now.effectsOn) audio->SetEffectsMute(!s.effectsOn);
    if (s.effectsVolume != now.effectsVolume) audio->SetEffectsVolume(s.effectsVolume);
    if (s.musicOn != now.musicOn) audio->SetMusicMute(!s.musicOn);
    if (s.musicVolume != now.musicVolume) audio->SetMusicVolume(s.musicVolume);
  }
  if (s.language != now.language) engine::Texts::SetLanguage(Language(s.language));
  if (s.fullscreen != now.fullscreen) window.SetFullscreen(s.fullscreen);
  if (!SameSize(s.windowSize, now.windowSize)) window.Resize(s.windowSize);
  if (s.rumble != now.rumble) window.SetRumble(s.rumble);
  if (!engine.HasSettings()) return;
  engine::SettingsStore& store = engine.Settings();
  // Stores the language in force, not s.language, which Language() may have replaced.
  store.SetString(kLanguageKey, engine::Texts::Language());
  store.SetFloat(kFullscreenKey, s.fullscreen ? 1.0f : 0.0f);
  if (!SameSize(s.windowSize, now.windowSize))
    store.SetString(kWindowSizeKey, backend::SettingsPage::SizeText(s.windowSize));
  store.SetFloat(kRumbleKey, s.rumble ? 1.0f : 0.0f);
  store.Flush();
}

}  // namespace

void InstallTexts(engine::Engine& engine, const LaunchConfig& config) {
  std::vector<std::string> problems;
  engine::Texts::Install(engine::StringTable::Load(config.assetDir, problems));
  for (const std::string& problem : problems) engine.Log().Write("window: " + problem);
  if (engine.HasSettings())
    engine::Texts::SetLanguage(Language(engine.Settings().GetString(kLanguageKey)));
}

void ApplyWindowSettings(backend::WindowGame& window, engine::Engine& engine, bool playersRun,
                         bool placed) {
  window.SetRumble(RumbleOn(engine));
  if (!playersRun || !engine.HasSettings()) return;
  engine::SettingsStore& store = engine.Settings();
  const std::string size = store.GetString(kWindowSizeKey);
  if (!placed && !size.empty()) {
    // A size alone is a placement at the window's own place.
    const std::optional<backend::WindowPlacement> parsed = backend::ParsePlacement(size + "+0+0");
    // Only the size is used, so the "+0+0" that turns "720x1280" into a full placement does not
    // move the window.
    if (parsed)
      window.Resize(parsed->size);
    else
      engine.Log().Write("window: the stored size \"" + size + "\" is not WIDTHxHEIGHT");
  }
  // A stored 0 or a missing key leaves the window as it was opened.
  if (store.GetFloat(kFullscreenKey, 0.0f) != 0.0f) window.SetFullscreen(true);
}

std::unique_ptr<backend::MenuPage> MakeSettingsPage(backend::WindowGame& window,
                                                    engine::Engine& engine) {
  // Both callbacks hold references, so the window and the engine must outlive the page.
  return std::make_unique<backend::SettingsPage>(
      [&window, &engine] { return Read(window, engine); },
      [&window, &engine](const backend::PlayerSettings& s) { Write(window, engine, s); });
}

}  // namespace app
