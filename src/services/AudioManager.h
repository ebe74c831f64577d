#pragma once
// The scene's sound player, reached through AudioManager::Instance. Four channels: one
// background-music source, one single-sound source, a pool of "multiple" sources for
// overlapping effects that grows to the largest number played at once, and "world" sources,
// one per scene object that played a positional sound. Each channel has its own priority and
// volume; one mute flag covers all. Clips come by name from the resource folder "Audios".
//
// The game plays its short effects ("Button", "Money", "Bear1", "Dig", "Unlock") on the
// multiple channel and stops some of them by name ("Unlock", "Dig", "Run").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EventAction.h"
#include "platform/engine/Behaviour.h"
#include "services/ClipData.h"
#include "services/VolumeFader.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class AudioManager : public engine::Behaviour {
 public:
  // Told once when a single sound has finished.
  using AudAction = EventAction<>;

  static inline AudioManager* Instance = nullptr;

  // Scene-set starting values, applied at creation. Priorities: 0 = most important, 256 =
  // least. Volumes: 0..1.
  bool MuteDefault = false;
  int BackgroundPriorityDefault = 0;
  int SinglePriorityDefault = 10;
  int MultiplePriorityDefault = 20;
  int WorldPriorityDefault = 30;
  float BackgroundVolumeDefault = 0.6f;
  float SingleVolumeDefault = 1.0f;
  float MultipleVolumeDefault = 1.0f;
  float WorldVolumeDefault = 1.0f;
  // Clips synthesised at creation, so that no first play waits for its clip (about 0.5 ms
  // each for the game's effects).
  std::vector<std::string> PreloadClips;
  // Scene-set: the clip the scene's music loops on, started once before the first frame on
  // the background channel (empty: no music).
  std::string BackgroundMusic;

  ClipData clipdata;

  ~AudioManager() override;

  // Properties: setting a value equal to the current one (volumes: approximately equal) does
  // nothing; otherwise it is applied to every source of its channel (Mute: of all channels).
  bool Mute() const { return _isMute; }
  void SetMute(bool mute);
  int BackgroundPriority() const { return _backgroundPriority; }
  void SetBackgroundPriority(int priority);
  int SinglePriority() const { return _singlePriority; }
  void SetSinglePriority(int priority);
  int MultiplePriority() const { return _multiplePriority; }
  void SetMultiplePriority(int priority);
  int WorldPriority() const { return _worldPriority; }
  void SetWorldPriority(int priority);
  float BackgroundVolume() const { return _backgroundVolume; }
  void SetBackgroundVolume(float volume);
  float SingleVolume() const { return _singleVolume; }
  void SetSingleVolume(float volume);
  float MultipleVolume() const { return _multipleVolume; }
  void SetMultipleVolume(float volume);
  float WorldVolume() const { return _worldVolume; }
  void SetWorldVolume(float volume);

  // The player's music settings, kept in the settings store as "music.volume" (0..1, the
  // background channel's volume; the scene's default until set) and "music.mute" (1 = the
  // music is silent while effects still play). Read once at creation.
  bool MusicMute() const { return _musicMute; }
  void SetMusicMute(bool mute);
  void SetMusicVolume(float volume);
  // The player's switches, kept in the settings store and read at creation like the music's:
  // "sound.mute" (1 = every sound silent, the pause menu's sound switch: Mute), and the
  // effects (every channel but the music): "effects.mute" and "effects.volume" (0..1, times
  // each effects channel's scene-set volume).
  void SetSoundMute(bool mute);
  bool EffectsMute() const { return _effectsMute; }
  void SetEffectsMute(bool mute);
  float EffectsVolume() const { return _effectsVolume; }
  void SetEffectsVolume(float volume);
  // Background music. isGradual: fade over 2 s (down before pausing, up after resuming).
  void PlayBackgroundMusic(std::string_view nameClip, bool isLoop = true, float speed = 1.0f);
  void PauseBackgroundMusic(bool isGradual);
  void UnPauseBackgroundMusic(bool isGradual);
  void StopBackgroundMusic();

  // The single sound; its end raises the single-sound end event.
  void PlaySingleSound(std::string_view nameClip, bool isLoop = false, float speed = 1.0f);
  void PauseSingleSound(bool isGradual);
  void UnPauseSingleSound(bool isGradual);
  void StopSingleSound();
  void AddSingleSoundEndOfPlayEvent(AudAction action);
  void RemoveSingleSoundEndOfPlayEvent(const AudAction& action);

  // Overlapping effects: each call plays on an idle pool source.
  void PlayMultipleSound(std::string_view nameClip, bool isLoop = false, float speed = 1.0f);
  // Stops every pool source playing that clip, and nothing else.
  void StopMultipleSound(std::string_view nameClip);
  void StopAllMultipleSound();
  void ClearIdleMultipleAudioSource();

  // Positional sounds, one source per target object.
  void PlayWorldSound(engine::GameObject& attachTarget, std::string_view nameClip,
                      bool isLoop = false, float speed = 1.0f);
  void PauseWorldSound(engine::GameObject& attachTarget, bool isGradual);
  void UnPauseWorldSound(engine::GameObject& attachTarget, bool isGradual);
  void StopAllWorldSound();
  void ClearIdleWorldAudioSource();

  // Sources. CreateAudioSource makes a child of the manager named `name`; AttachAudioSource
  // puts the source on a child "WorldAudio" of the target, at the target's own position.
  // Both start muted when the manager is muted. spatialBlend: 0 = flat, 1 = positional.
  engine::AudioSource& CreateAudioSource(std::string name, int priority, float volume, float speed,
                                         float spatialBlend);
  engine::AudioSource& AttachAudioSource(engine::GameObject& target, int priority, float volume,
                                         float speed, float spatialBlend);
  // The first pool source not playing; a new "MultipleAudio" when all play.
  engine::AudioSource& ExtractIdleMultipleAudioSource();

  // What is there (tests, the state dump).
  engine::AudioSource* BackgroundAudio() const { return _backgroundAudio; }
  engine::AudioSource* SingleAudio() const { return _singleAudio; }
  const std::vector<engine::AudioSource*>& MultipleAudios() const { return _multipleAudios; }
  engine::AudioSource* WorldAudio(const engine::GameObject& target) const;
  std::size_t WorldAudioCount() const { return _worldAudios.size(); }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayOn(engine::AudioSource& source, std::string_view nameClip, bool isLoop, float speed);
  void PauseOn(engine::AudioSource& source, bool isGradual, const float* channelVolume);
  void UnPauseOn(engine::AudioSource& source, bool isGradual, const float* channelVolume);
  void StopOn(engine::AudioSource& source);
  void Prepare(engine::AudioSource& source, int priority, float volume, float speed,
               float spatialBlend);
  void WatchWorldSource(engine::AudioSource& source);
  void RaiseSingleSoundEnd();
  template <class F>
  void ForEachSource(F&& f);
  template <class F>
  void ForEachWorldSource(F&& f);

  engine::AudioSource* _backgroundAudio = nullptr;
  engine::AudioSource* _singleAudio = nullptr;
  std::vector<engine::AudioSource*> _multipleAudios;
  // Target -> its source, in the order targets first played.
  std::vector<std::pair<const engine::GameObject*, engine::AudioSource*>> _worldAudios;
  std::vector<AudAction> _singleSoundEndOfPlay;
  bool _singleSoundPlayDetector = false;
  bool _isMute = false;
  bool _musicMute = false;
  bool _effectsMute = false;
  float _effectsVolume = 1.0f;
  void ReadPlayerSettings();
  void ApplyEffectsVolume(float volume);
  bool MutedNow(const engine::AudioSource& source) const;
  void ApplyMutes();
  int _backgroundPriority = 0;
  int _singlePriority = 10;
  int _multiplePriority = 20;
  int _worldPriority = 30;
  float _backgroundVolume = 0.6f;
  float _singleVolume = 1.0f;
  float _multipleVolume = 1.0f;
  float _worldVolume = 1.0f;
  VolumeFader fader_;
};
