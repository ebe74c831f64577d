/*
 * Plays sounds by clip name and keeps volume, priority and mute of every source in step with the
 * scene's defaults and the player's saved choices. Awake makes the two fixed sources, applies the
 * defaults and lays the saved settings over them, so it has to run before anything is played;
 * Start silences the channels and begins the music, and Update moves the fades and watches for the
 * end of the single sound. The channels share PlayOn, PauseOn, UnPauseOn and StopOn, which each
 * cancel a running fade first. The game objects own the sources while the manager holds plain
 * pointers, so a source has to leave its list when it is destroyed.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SettingsStore.h"

using engine::AudioSource;

namespace {
constexpr std::string_view kMusicVolumeKey = "music.volume";
constexpr std::string_view kMusicMuteKey = "music.mute";
constexpr std::string_view kSoundMuteKey = "sound.mute";
constexpr std::string_view kEffectsMuteKey = "effects.mute";
constexpr std::string_view kEffectsVolumeKey = "effects.volume";

// Without a settings store the player's choice still takes effect, but it is not kept.
void Store(std::string_view key, float value) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.HasSettings()) engine.Settings().SetFloat(key, value);
}
}  // namespace

using engine::GameObject;

AudioManager::~AudioManager() = default;

// --- lifecycle -----------------------------------------------------------------------------

void AudioManager::Awake() {
  Instance = this;
  // The returned clip is dropped on purpose: the call is made so that the clip exists before its
  // first play.
  for (const std::string& name : PreloadClips) clipdata.audiodata(name);
  _backgroundAudio = &CreateAudioSource("BackgroundAudio", BackgroundPriorityDefault,
                                        BackgroundVolumeDefault, 1.0f, 0.0f);
  _singleAudio =
      &CreateAudioSource("SingleAudio", SinglePriorityDefault, SingleVolumeDefault, 1.0f, 0.0f);
  // The setters from here on bring the fields in line with the scene's values. One that returns
  // early because the value is unchanged does no harm, since both sources were created with the
  // same defaults.
  SetMute(MuteDefault);
  SetBackgroundPriority(BackgroundPriorityDefault);
  SetSinglePriority(SinglePriorityDefault);
  SetMultiplePriority(MultiplePriorityDefault);
  SetWorldPriority(WorldPriorityDefault);
  SetBackgroundVolume(BackgroundVolumeDefault);
  SetSingleVolume(SingleVolumeDefault);
  SetMultipleVolume(MultipleVolumeDefault);
  SetWorldVolume(WorldVolumeDefault);
  ApplyMutes();  // the music's source was made before it was known as the music's
  // Comes last, so that a saved choice wins over the scene's default.
  ReadPlayerSettings();
}

void AudioManager::ReadPlayerSettings() {
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.HasSettings()) return;
  engine::SettingsStore& settings = engine.Settings();
  // A volume is touched only when the player has saved one; otherwise the scene's default stands.
  // The stored number is clamped, so 1.4 plays as 1.
  if (settings.HasKey(kMusicVolumeKey)) {
    const float volume = settings.GetFloat(kMusicVolumeKey, _backgroundVolume);
    SetBackgroundVolume(std::clamp(volume, 0.0f, 1.0f));
  }
  if (settings.HasKey(kEffectsVolumeKey)) {
    const float volume = settings.GetFloat(kEffectsVolumeKey, _effectsVolume);
    ApplyEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
  }
  // Switches are stored as numbers, and anything but 0 reads as on. Music and effects start
  // unmuted when nothing is stored, while the sound switch keeps the scene's MuteDefault. The
  // three fields are written directly because the one ApplyMutes below brings them all to the
  // sources.
  _musicMute = settings.GetFloat(kMusicMuteKey, 0.0f) != 0.0f;
  _effectsMute = settings.GetFloat(kEffectsMuteKey, 0.0f) != 0.0f;
  if (settings.HasKey(kSoundMuteKey)) _isMute = settings.GetFloat(kSoundMuteKey, 0.0f) != 0.0f;
  ApplyMutes();
}

void AudioManager::SetMusicMute(bool mute) {
  _musicMute = mute;
  ApplyMutes();
  Store(kMusicMuteKey, mute ? 1.0f : 0.0f);
}

void AudioManager::SetMusicVolume(float volume) {
  SetBackgroundVolume(std::clamp(volume, 0.0f, 1.0f));
  // Stores the volume in force, not the argument: it is already clamped, and it stays at the old
  // value when the change was too small for SetBackgroundVolume to act on.
  Store(kMusicVolumeKey, _backgroundVolume);
}

void AudioManager::SetSoundMute(bool mute) {
  SetMute(mute);
  // Stored even when SetMute finds nothing to change, so a choice that equals the scene's default
  // is remembered too.
  Store(kSoundMuteKey, mute ? 1.0f : 0.0f);
}

void AudioManager::SetEffectsMute(bool mute) {
  _effectsMute = mute;
  ApplyMutes();
  Store(kEffectsMuteKey, mute ? 1.0f : 0.0f);
}

void AudioManager::SetEffectsVolume(float volume) {
  ApplyEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
  Store(kEffectsVolumeKey, _effectsVolume);
}

// The effects' channels play at the player's volume times the scene's own for each.
void AudioManager::ApplyEffectsVolume(float volume) {
  _effectsVolume = volume;
  // Multiplies the scene's default and not the current volume, so repeated changes do not build
  // up: a default of 0.8 at a player volume of 0.5 gives 0.4, however often it is set.
  SetSingleVolume(SingleVolumeDefault * volume);
  SetMultipleVolume(MultipleVolumeDefault * volume);
  SetWorldVolume(WorldVolumeDefault * volume);
}

// The music is recognised by its address, so until _backgroundAudio is assigned every source
// counts as an effect.
bool AudioManager::MutedNow(const AudioSource& source) const {
  if (&source == _backgroundAudio) return _isMute || _musicMute;
  return _isMute || _effectsMute;
}

// Works each source's mute out afresh from the three flags. When the sound switch comes back on
// while the music is muted, the effects are heard again and the music stays silent.
void AudioManager::ApplyMutes() {
  ForEachSource([&](AudioSource& s) { s.SetMute(MutedNow(s)); });
}

void AudioManager::Start() {
  StopBackgroundMusic();
  StopSingleSound();
  StopAllMultipleSound();
  StopAllWorldSound();
  // The scene's own music, looping quietly under everything from the first frame.
  if (!BackgroundMusic.empty()) PlayBackgroundMusic(BackgroundMusic, true, 1.0f);
}

void AudioManager::Update() {
  // Fades move only here, by the time of the frame.
  fader_.Advance(engine::Time::DeltaTime());
  if (_singleSoundPlayDetector && !_singleAudio->IsPlaying()) {
    // The flag is cleared before the listeners are told. A listener that plays the next single
    // sound sets it again, and clearing it afterwards would lose the end of that sound.
    _singleSoundPlayDetector = false;
    RaiseSingleSoundEnd();
  }
}

void AudioManager::OnDestroy() {
  // World sources sit on other objects and may outlive the manager: they stop reporting here.
  for (auto& [target, source] : _worldAudios) source->SetDestroyListener(nullptr);
  _worldAudios.clear();
  // Cleared only if it still points here: another manager may have taken the place in its own
  // Awake, and its entry must survive.
  if (Instance == this) Instance = nullptr;
}

// --- properties ----------------------------------------------------------------------------

template <class F>
void AudioManager::ForEachWorldSource(F&& f) {
  for (auto& [target, source] : _worldAudios) f(*source);
}

// The template's body is in this file only, so other source files cannot use it. The two fixed
// sources are null until Awake has made them, hence the checks.
template <class F>
void AudioManager::ForEachSource(F&& f) {
  if (_backgroundAudio) f(*_backgroundAudio);
  if (_singleAudio) f(*_singleAudio);
  for (AudioSource* s : _multipleAudios) f(*s);
  ForEachWorldSource(f);
}

void AudioManager::SetMute(bool mute) {
  if (mute == _isMute) return;
  _isMute = mute;
  ApplyMutes();
}

void AudioManager::SetBackgroundPriority(int priority) {
  if (priority == _backgroundPriority) return;
  _backgroundPriority = priority;
  if (_backgroundAudio) _backgroundAudio->SetPriority(priority);
}

void AudioManager::SetSinglePriority(int priority) {
  if (priority == _singlePriority) return;
  _singlePriority = priority;
  if (_singleAudio) _singleAudio->SetPriority(priority);
}

void AudioManager::SetMultiplePriority(int priority) {
  if (priority == _multiplePriority) return;
  _multiplePriority = priority;
  // Reaches the sources already in the pool; later ones get the value from the field when
  // ExtractIdleMultipleAudioSource creates them.
  for (AudioSource* s : _multipleAudios) s->SetPriority(priority);
}

void AudioManager::SetWorldPriority(int priority) {
  if (priority == _worldPriority) return;
  _worldPriority = priority;
  ForEachWorldSource([&](AudioSource& s) { s.SetPriority(priority); });
}

void AudioManager::SetBackgroundVolume(float volume) {
  // A change within float tolerance leaves both field and source as they are, so the two do not
  // drift apart.
  if (engine::Mathf::Approximately(volume, _backgroundVolume)) return;
  _backgroundVolume = volume;
  if (_backgroundAudio) _backgroundAudio->SetVolume(volume);
}

void AudioManager::SetSingleVolume(float volume) {
  if (engine::Mathf::Approximately(volume, _singleVolume)) return;
  _singleVolume = volume;
  if (_singleAudio) _singleAudio->SetVolume(volume);
}

void AudioManager::SetMultipleVolume(float volume) {
  if (engine::Mathf::Approximately(volume, _multipleVolume)) return;
  _multipleVolume = volume;
  for (AudioSource* s : _multipleAudios) s->SetVolume(volume);
}

void AudioManager::SetWorldVolume(float volume) {
  if (engine::Mathf::Approximately(volume, _worldVolume)) return;
  _worldVolume = volume;
  ForEachWorldSource([&](AudioSource& s) { s.SetVolume(volume); });
}

// --- shared channel operations ---------------------------------------------------------------

void AudioManager::PlayOn(AudioSource& source, std::string_view nameClip, bool isLoop,
                          float speed) {
  // Comes first because a fade-out left from an earlier pause would otherwise go on working on the
  // new clip and pause it. Volume, priority and mute are not set here; the channel's setters keep
  // them on the source.
  fader_.Cancel(source);
  if (source.IsPlaying()) source.Stop();
  source.SetClip(clipdata.audiodata(nameClip));
  source.SetLoop(isLoop);
  source.SetPitch(speed);
  source.Play();
}

void AudioManager::PauseOn(AudioSource& source, bool isGradual, const float* channelVolume) {
  fader_.Cancel(source);
  // With a gradual pause the source goes on playing during the fade, and the fader pauses it at
  // the end.
  if (isGradual)
    fader_.FadeOutAndPause(source, channelVolume);
  else
    source.Pause();
}

void AudioManager::UnPauseOn(AudioSource& source, bool isGradual, const float* channelVolume) {
  // Ends a fade-out that is still under way, which would otherwise pause the source again after it
  // was resumed. A new fade-in is set up before the source resumes, so it is in place when the
  // sound returns.
  fader_.Cancel(source);
  if (isGradual) fader_.FadeIn(source, channelVolume);
  source.UnPause();
}

void AudioManager::StopOn(AudioSource& source) {
  // Done even when the source is not playing, so that no fade stays behind for it.
  fader_.Cancel(source);
  if (source.IsPlaying()) source.Stop();
}

// --- background and single channels ------------------------------------------------------------

void AudioManager::PlayBackgroundMusic(std::string_view nameClip, bool isLoop, float speed) {
  PlayOn(*_backgroundAudio, nameClip, isLoop, speed);
}

void AudioManager::PauseBackgroundMusic(bool isGradual) {
  // The fader gets the address of the channel's volume, not a copy, so the field has to stay in
  // place while a fade can run.
  PauseOn(*_backgroundAudio, isGradual, &_backgroundVolume);
}

void AudioManager::UnPauseBackgroundMusic(bool isGradual) {
  UnPauseOn(*_backgroundAudio, isGradual, &_backgroundVolume);
}

void AudioManager::StopBackgroundMusic() { StopOn(*_backgroundAudio); }

void AudioManager::PlaySingleSound(std::string_view nameClip, bool isLoop, float speed) {
  PlayOn(*_singleAudio, nameClip, isLoop, speed);
  // One flag serves the channel: if a second sound replaces the first before it has ended, a
  // single end is reported, after the second.
  _singleSoundPlayDetector = true;
}

void AudioManager::PauseSingleSound(bool isGradual) {
  PauseOn(*_singleAudio, isGradual, &_singleVolume);
}

void AudioManager::UnPauseSingleSound(bool isGradual) {
  UnPauseOn(*_singleAudio, isGradual, &_singleVolume);
}

void AudioManager::StopSingleSound() { StopOn(*_singleAudio); }

void AudioManager::AddSingleSoundEndOfPlayEvent(AudAction action) {
  _singleSoundEndOfPlay.push_back(std::move(action));
}

void AudioManager::RemoveSingleSoundEndOfPlayEvent(const AudAction& action) {
  // Takes out the first match only. An action added twice is called twice, and has to be removed
  // twice.
  auto it = std::find(_singleSoundEndOfPlay.begin(), _singleSoundEndOfPlay.end(), action);
  if (it != _singleSoundEndOfPlay.end()) _singleSoundEndOfPlay.erase(it);
}

void AudioManager::RaiseSingleSoundEnd() {
  // A copy: listeners may unsubscribe while they are told.
  const std::vector<AudAction> listeners = _singleSoundEndOfPlay;
  // Because the round runs on the copy, a listener removed by an earlier one is still called this
  // time, and one added during the round waits for the next end.
  for (const AudAction& action : listeners) action();
}

// --- multiple channel ------------------------------------------------------------------------

void AudioManager::PlayMultipleSound(std::string_view nameClip, bool isLoop, float speed) {
  PlayOn(ExtractIdleMultipleAudioSource(), nameClip, isLoop, speed);
}

void AudioManager::StopMultipleSound(std::string_view nameClip) {
  const engine::AudioClip* clip = clipdata.audiodata(nameClip);
  // Clips are compared by address below, which relies on ClipData giving the same object for the
  // same name. Without this return, a null clip would match playing sources that have no clip.
  if (!clip) return;
  for (AudioSource* s : _multipleAudios)
    if (s->IsPlaying() && s->Clip() == clip) s->Stop();
}

void AudioManager::StopAllMultipleSound() {
  for (AudioSource* s : _multipleAudios) StopOn(*s);
}

void AudioManager::ClearIdleMultipleAudioSource() {
  std::erase_if(_multipleAudios, [&](AudioSource* s) {
    if (s->IsPlaying()) return false;
    // The fader has to let go of the source before its object is destroyed, or it could be left
    // with a dead pointer. Only sources that are playing stay in the pool.
    fader_.Forget(*s);
    GameObject::Destroy(s->gameObject());
    return true;
  });
}

// The returned source is not marked as taken, so the caller must start it before asking again, or
// it gets the same one twice. With two sources busy a third is made; once any of them ends it is
// used again and the pool stays at three.
AudioSource& AudioManager::ExtractIdleMultipleAudioSource() {
  for (AudioSource* s : _multipleAudios)
    if (!s->IsPlaying()) return *s;
  // Uses the current priority and volume, not the scene's defaults, so a new source already
  // follows the player's effects volume.
  AudioSource& s =
      CreateAudioSource("MultipleAudio", _multiplePriority, _multipleVolume, 1.0f, 0.0f);
  _multipleAudios.push_back(&s);
  return s;
}

// --- world channel ---------------------------------------------------------------------------

AudioSource* AudioManager::WorldAudio(const GameObject& target) const {
  for (auto& [t, source] : _worldAudios)
    if (t == &target) return source;
  return nullptr;
}

void AudioManager::PlayWorldSound(GameObject& attachTarget, std::string_view nameClip, bool isLoop,
                                  float speed) {
  // A target keeps its source between sounds, so a second sound on the same object cuts off the
  // first.
  AudioSource* source = WorldAudio(attachTarget);
  if (!source) {
    source = &AttachAudioSource(attachTarget, _worldPriority, _worldVolume, 1.0f, 1.0f);
    _worldAudios.emplace_back(&attachTarget, source);
    // Watched as soon as it is listed, so the entry cannot outlast the source.
    WatchWorldSource(*source);
  }
  PlayOn(*source, nameClip, isLoop, speed);
}

void AudioManager::PauseWorldSound(GameObject& attachTarget, bool isGradual) {
  // A target that has no source is ignored.
  if (AudioSource* source = WorldAudio(attachTarget)) PauseOn(*source, isGradual, &_worldVolume);
}

void AudioManager::UnPauseWorldSound(GameObject& attachTarget, bool isGradual) {
  if (AudioSource* source = WorldAudio(attachTarget)) UnPauseOn(*source, isGradual, &_worldVolume);
}

void AudioManager::StopAllWorldSound() {
  ForEachWorldSource([&](AudioSource& s) { StopOn(s); });
}

void AudioManager::ClearIdleWorldAudioSource() {
  std::erase_if(_worldAudios, [&](auto& entry) {
    AudioSource* s = entry.second;
    if (s->IsPlaying()) return false;
    // The listener goes first: it erases from _worldAudios, and running it during this pass over
    // the same list would upset the pass.
    s->SetDestroyListener(nullptr);
    fader_.Forget(*s);
    // Destroys the "WorldAudio" child that carries the source; the target object itself stays.
    GameObject::Destroy(s->gameObject());
    return true;
  });
}

// A world source dies with its target: forget it then.
void AudioManager::WatchWorldSource(AudioSource& source) {
  // Without this the list would keep a dead pointer, and the next mute, volume or stop call would
  // follow it. The listener holds a plain pointer to the manager, which is why OnDestroy takes it
  // off every source that remains.
  source.SetDestroyListener([this](AudioSource& gone) {
    fader_.Forget(gone);
    std::erase_if(_worldAudios, [&](auto& entry) { return entry.second == &gone; });
  });
}

// --- sources ---------------------------------------------------------------------------------

void AudioManager::Prepare(AudioSource& source, int priority, float volume, float speed,
                           float spatialBlend) {
  // Set while the source is not yet attached to an object, so that attaching it does not start
  // playback.
  source.SetPlayOnAwake(false);
  source.SetPriority(priority);
  source.SetVolume(volume);
  source.SetPitch(speed);
  source.SetSpatialBlend(spatialBlend);
  source.SetMute(MutedNow(source));
}

AudioSource& AudioManager::CreateAudioSource(std::string name, int priority, float volume,
                                             float speed, float spatialBlend) {
  GameObject& child = GameObject::Create(std::move(name), &transform());
  child.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  child.transform().SetLocalRotation(engine::Quaternion::Identity());
  child.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  auto source = std::make_unique<AudioSource>();
  Prepare(*source, priority, volume, speed, spatialBlend);
  // Ownership passes to the child object, and the returned reference is what the channel lists
  // keep. The cast holds because the attached component is the AudioSource made just above.
  return static_cast<AudioSource&>(child.Attach(std::move(source)));
}

AudioSource& AudioManager::AttachAudioSource(GameObject& target, int priority, float volume,
                                             float speed, float spatialBlend) {
  // The source gets a child object of its own because ClearIdleWorldAudioSource destroys the
  // object that carries it; placed directly on the target, that would take the target along.
  GameObject& holder = GameObject::Create("WorldAudio", &target.transform());
  auto source = std::make_unique<AudioSource>();
  Prepare(*source, priority, volume, speed, spatialBlend);
  return static_cast<AudioSource&>(holder.Attach(std::move(source)));
}

// Only the scene-set values are visited, not those in force: BackgroundVolumeDefault still reads
// 0.6 while the player's setting plays the music at 0.3.
void AudioManager::Reflect(engine::FieldVisitor& v) {
  v("MuteDefault", MuteDefault);
  v("BackgroundPriorityDefault", BackgroundPriorityDefault);
  v("SinglePriorityDefault", SinglePriorityDefault);
  v("MultiplePriorityDefault", MultiplePriorityDefault);
  v("WorldPriorityDefault", WorldPriorityDefault);
  v("BackgroundVolumeDefault", BackgroundVolumeDefault);
  v("SingleVolumeDefault", SingleVolumeDefault);
  v("MultipleVolumeDefault", MultipleVolumeDefault);
  v("WorldVolumeDefault", WorldVolumeDefault);
  v("PreloadClips", PreloadClips);
  v("BackgroundMusic", BackgroundMusic);
}
