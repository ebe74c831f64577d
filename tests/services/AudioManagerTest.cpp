/*
 * Exercises AudioManager on a real engine: sounds are started by clip name, frames are run by
 * hand, and the state, volume, mute and clip of the resulting sources are read back. Background
 * and single sounds have one fixed source each, effects share a growing pool, and world sounds get
 * a source under their target object. The closing tests attach a settings store and follow volumes
 * and mutes from it into the sources and back. Waits are taken from clip lengths, so they follow
 * the clips if these change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScratchSettingsStore.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/AudioManager.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class Sound : public ::testing::Test {
 protected:
  // The codec and the asset directory come first because clips are made from JSON files found
  // there. The closing frame lets the manager start: starting stops whatever is playing, so
  // without it the first sound of a test would be cut off by that test's own first frame.
  Sound() {
    backend::InstallJsonCodec();
    engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
    manager = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
    engine.RunFrame(kFrame);
  }
  void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
  }
  // A snapshot in the order of the given sources, so one comparison shows which of them play and
  // which are silent.
  static std::vector<bool> Playing(const std::vector<AudioSource*>& sources) {
    std::vector<bool> out;
    out.reserve(sources.size());
    for (AudioSource* s : sources) out.push_back(s->IsPlaying());
    return out;
  }
  // The clip is used without a check, so the name must be one that has a recipe.
  float Length(const char* name) { return manager->clipdata.audiodata(name)->Length(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Engine engine{{}};
  // Owned by its game object, and so by the engine; the fixture only borrows it.
  AudioManager* manager = nullptr;
};

// Both fixed sources exist from creation, silent, while the effect pool starts empty and grows on
// demand. The priorities are stepped by channel: 0 for background and 10 for single here, 20 for
// effects and 30 for world sounds in the tests below.
TEST_F(Sound, TheManagerMakesItsTwoFixedSourcesWithTheDefaults) {
  EXPECT_EQ(AudioManager::Instance, manager);
  AudioSource* background = manager->BackgroundAudio();
  AudioSource* single = manager->SingleAudio();
  EXPECT_EQ(background->gameObject().Path(), "AudioManager/BackgroundAudio");
  EXPECT_EQ(single->gameObject().Path(), "AudioManager/SingleAudio");
  EXPECT_EQ(background->Priority(), 0);
  EXPECT_FLOAT_EQ(background->Volume(), 0.6f);
  EXPECT_EQ(single->Priority(), 10);
  EXPECT_FLOAT_EQ(single->Volume(), 1.0f);
  EXPECT_FALSE(background->IsPlaying());
  EXPECT_TRUE(manager->MultipleAudios().empty());
}

TEST_F(Sound, ThreeSoundsInOneFramePlayOnThreeSourcesAndALaterOneReusesTheFirstIdle) {
  for (int i = 0; i < 3; ++i) manager->PlayMultipleSound("Money", false, 1.0f);
  // A copy of the pointer list, not a view of the manager's, so the same three sources can be
  // checked again after the next sound has been played.
  const auto pool = manager->MultipleAudios();
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_EQ(Playing(pool), (std::vector<bool>{true, true, true}));
  for (AudioSource* s : pool) {
    EXPECT_EQ(s->gameObject().Name(), "MultipleAudio");
    EXPECT_EQ(s->Priority(), 20);
    EXPECT_EQ(s->Clip()->Name(), "Audios/Money");
  }

  // Three extra frames past the clip's end leave all three sources idle. The next sound then takes
  // the first of them and swaps its clip instead of adding a fourth.
  RunFor(Length("Money") + 0.05f);
  EXPECT_EQ(Playing(pool), (std::vector<bool>{false, false, false}));
  manager->PlayMultipleSound("Button", false, 1.0f);
  EXPECT_EQ(manager->MultipleAudios().size(), 3u);
  EXPECT_EQ(Playing(pool), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pool[0]->Clip()->Name(), "Audios/Button");
}

// The effects land on sources 0, 1 and 2 as Unlock, Dig, Unlock, so stopping Unlock by name leaves
// just the middle one playing. The single channel plays the same clip and must not be touched.
TEST_F(Sound, StoppingAClipByNameStopsEveryCopyAndNothingElse) {
  manager->PlayMultipleSound("Unlock", false, 1.0f);
  manager->PlayMultipleSound("Dig", false, 1.0f);
  manager->PlayMultipleSound("Unlock", false, 1.0f);
  manager->PlaySingleSound("Unlock", false, 1.0f);
  manager->StopMultipleSound("Unlock");
  EXPECT_EQ(Playing(manager->MultipleAudios()), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(manager->SingleAudio()->IsPlaying());  // another channel
  // Names that play nowhere, or have no clip, change nothing.
  manager->StopMultipleSound("Run");
  manager->StopMultipleSound("NoSuchSound");
  EXPECT_EQ(Playing(manager->MultipleAudios()), (std::vector<bool>{false, true, false}));
  manager->StopAllMultipleSound();
  EXPECT_EQ(Playing(manager->MultipleAudios()), (std::vector<bool>{false, false, false}));
}

TEST_F(Sound, MuteReachesEverySourceAndSourcesMadeLater) {
  manager->PlayMultipleSound("Money", false, 1.0f);
  GameObject& grave = GameObject::Create("GravePit");
  manager->PlayWorldSound(grave, "Bear1", false, 1.0f);
  manager->SetMute(true);
  // No frame has run, so the first Money is still playing and this one needs a source of its own,
  // made while the mute is on.
  manager->PlayMultipleSound("Money", false, 1.0f);  // a new pool source
  GameObject& pad = GameObject::Create("Unlock");
  manager->PlayWorldSound(pad, "Unlock", false, 1.0f);  // a new world source
  AudioSource& made = manager->CreateAudioSource("Extra", 5, 1.0f, 1.0f, 0.0f);
  std::vector<AudioSource*> all = {manager->BackgroundAudio(), manager->SingleAudio(),
                                   manager->WorldAudio(grave), manager->WorldAudio(pad), &made};
  all.insert(all.end(), manager->MultipleAudios().begin(), manager->MultipleAudios().end());
  // Background, single, two world sources, the extra one and two effects make 7; the count guards
  // against the loop below passing over a source that was not made.
  ASSERT_EQ(all.size(), 7u);
  for (AudioSource* s : all) EXPECT_TRUE(s->Mute()) << s->gameObject().Path();
  manager->SetMute(false);
  // The second effect was created muted, so this shows that a mute taken on at creation can be
  // lifted like any other.
  EXPECT_FALSE(manager->MultipleAudios()[1]->Mute());
}

// The sources are altered directly so that a write by the manager becomes visible: if setting an
// equal value still wrote through, the altered 0.3 or 99 would be overwritten.
TEST_F(Sound, SettersApplyToTheirChannelOnlyAndAnEqualValueTouchesNothing) {
  manager->PlayMultipleSound("Money", false, 1.0f);
  AudioSource& effect = *manager->MultipleAudios()[0];
  effect.SetVolume(0.3f);                    // changed behind the manager's back
  // In float this is the next value above 1, so an exact comparison would see a change; the
  // manager must treat it as equal and leave 0.3 in place.
  manager->SetMultipleVolume(1.0f + 1e-7f);  // equal within the float tolerance
  EXPECT_FLOAT_EQ(effect.Volume(), 0.3f);
  manager->SetMultipleVolume(0.5f);
  EXPECT_FLOAT_EQ(effect.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(manager->SingleAudio()->Volume(), 1.0f);

  effect.SetPriority(99);
  manager->SetMultiplePriority(20);  // unchanged
  EXPECT_EQ(effect.Priority(), 99);
  manager->SetMultiplePriority(40);
  EXPECT_EQ(effect.Priority(), 40);
  EXPECT_EQ(manager->BackgroundAudio()->Priority(), 0);
  manager->SetBackgroundVolume(0.25f);
  EXPECT_FLOAT_EQ(manager->BackgroundAudio()->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(manager->BackgroundVolume(), 0.25f);
}

TEST_F(Sound, AGradualPauseFadesForTwoSecondsThenPausesAtTheChannelVolume) {
  manager->PlayBackgroundMusic("Background", true, 1.0f);
  AudioSource& music = *manager->BackgroundAudio();
  manager->PauseBackgroundMusic(true);
  RunFor(1.0f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_GT(music.Volume(), 0.0f);
  // An out-quad fade has done 1 - 0.5 * 0.5 = 0.75 of its way at half time, which leaves 0.15 of
  // the 0.6, below the 0.3 of a linear fade.
  EXPECT_LT(music.Volume(), 0.6f * 0.5f);  // out-quad: past half way down after half the time
  // One frame more than the 2 s, so the fade has surely ended. The volume returns to 0.6 once the
  // source is paused; otherwise resuming without a fade would play silence.
  RunFor(1.0f + kFrame);
  EXPECT_EQ(music.GetState(), AudioSource::State::Paused);
  EXPECT_FLOAT_EQ(music.Volume(), 0.6f);

  manager->UnPauseBackgroundMusic(true);
  EXPECT_TRUE(music.IsPlaying());
  // The gradual resume starts the source at once but at volume 0, then climbs for 2 s; without the
  // reset to 0 the music would come back at full volume.
  EXPECT_EQ(music.Volume(), 0.0f);
  RunFor(1.0f);
  EXPECT_GT(music.Volume(), 0.3f);
  EXPECT_LT(music.Volume(), 0.6f);
  RunFor(1.0f + kFrame);
  EXPECT_FLOAT_EQ(music.Volume(), 0.6f);

  // With false there is no fade, so the state changes within the call and no frame is needed
  // between these checks.
  manager->PauseBackgroundMusic(false);
  EXPECT_EQ(music.GetState(), AudioSource::State::Paused);
  manager->UnPauseBackgroundMusic(false);
  EXPECT_TRUE(music.IsPlaying());
  manager->StopBackgroundMusic();
  EXPECT_EQ(music.GetState(), AudioSource::State::Stopped);
}

// A listener is an object paired with a method. Two counters using the same method show that
// removal compares the object too: taking b off leaves a registered.
struct EndCounter {
  int heard = 0;
  void OnEnd() { ++heard; }
};

TEST_F(Sound, TheEndOfASingleSoundIsToldOnceToEveryListener) {
  EndCounter a, b;
  manager->AddSingleSoundEndOfPlayEvent(AudioManager::AudAction::Of(&a, &EndCounter::OnEnd));
  manager->AddSingleSoundEndOfPlayEvent(AudioManager::AudAction::Of(&b, &EndCounter::OnEnd));
  manager->RemoveSingleSoundEndOfPlayEvent(AudioManager::AudAction::Of(&b, &EndCounter::OnEnd));
  manager->PlaySingleSound("Button", false, 1.0f);
  RunFor(Length("Button") / 2);
  EXPECT_EQ(a.heard, 0);
  RunFor(Length("Button") + 0.1f);
  // Another second after the end, so that an end reported again on later frames would push the
  // count above 1.
  RunFor(1.0f);
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 0);
  // Replaying restarts the watch; stopping counts as an end too.
  manager->PlaySingleSound("Unlock", false, 1.0f);
  // The stop is noticed by the frame that follows, which raises the count to 2; the sound itself
  // had no time to run out.
  manager->StopSingleSound();
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.heard, 2);
}

// The source hangs under its target as a child, so a second sound on the pit replaces the clip of
// the first instead of adding a source, while the belt gets its own.
TEST_F(Sound, EachTargetGetsOneWorldSourceThatGoesWithIt) {
  GameObject& pit = GameObject::Create("GravePit");
  GameObject& belt = GameObject::Create("ConveyorBelt");
  manager->PlayWorldSound(pit, "Bear1", false, 1.0f);
  AudioSource* pitSource = manager->WorldAudio(pit);
  manager->PlayWorldSound(pit, "Dig", true, 1.0f);  // same source, new clip
  manager->PlayWorldSound(belt, "Bear1", false, 1.0f);
  ASSERT_EQ(manager->WorldAudioCount(), 2u);
  EXPECT_EQ(manager->WorldAudio(pit), pitSource);
  EXPECT_EQ(pitSource->Clip()->Name(), "Audios/Dig");
  EXPECT_TRUE(pitSource->Loop());
  EXPECT_EQ(pitSource->SpatialBlend(), 1.0f);
  EXPECT_EQ(pitSource->Priority(), 30);
  EXPECT_EQ(&pitSource->transform().Parent()->gameObject(), &pit);

  manager->PauseWorldSound(pit, false);
  EXPECT_EQ(pitSource->GetState(), AudioSource::State::Paused);
  manager->UnPauseWorldSound(pit, false);
  GameObject& stranger = GameObject::Create("Tree");
  manager->PauseWorldSound(stranger, true);  // no source: ignored
  EXPECT_EQ(manager->WorldAudio(stranger), nullptr);

  RunFor(Length("Bear1") + 0.05f);  // the belt's thud ends; the pit's dig loops on
  // Removes the belt's finished source and keeps the looping one on the pit. The frame after it
  // lets the destruction take effect, so that the belt has no child left.
  manager->ClearIdleWorldAudioSource();
  engine.RunFrame(kFrame);
  EXPECT_EQ(manager->WorldAudioCount(), 1u);
  EXPECT_EQ(belt.transform().ChildCount(), 0);

  // Destroying the target takes its child source along, and the manager must forget that source
  // too or it would be left with a dangling pointer.
  GameObject::Destroy(pit);
  engine.RunFrame(kFrame);
  EXPECT_EQ(manager->WorldAudioCount(), 0u);
}

TEST_F(Sound, ClearingIdleEffectSourcesKeepsThosePlaying) {
  manager->PlayMultipleSound("Money", false, 1.0f);
  RunFor(Length("Money") + 0.05f);
  // The first Money has ended, so this one reuses source 0, and Unlock, started while it plays,
  // gets source 1. When Money ends again, Unlock is the only one that the clearing may keep.
  manager->PlayMultipleSound("Money", false, 1.0f);
  manager->PlayMultipleSound("Unlock", false, 1.0f);
  ASSERT_EQ(manager->MultipleAudios().size(), 2u);
  AudioSource* unlock = manager->MultipleAudios()[1];
  RunFor(Length("Money") + 0.05f);  // Unlock is the longer one
  manager->ClearIdleMultipleAudioSource();
  EXPECT_EQ(manager->MultipleAudios(), (std::vector<AudioSource*>{unlock}));
}

// A missing clip is no error for the caller: the pool still grows by one source, which holds no
// clip and does not play, and the log names the file that was looked for.
TEST_F(Sound, AClipWithNoRecipePlaysSilence) {
  manager->PlayMultipleSound("NoSuchSound", false, 1.0f);
  ASSERT_EQ(manager->MultipleAudios().size(), 1u);
  EXPECT_EQ(manager->MultipleAudios()[0]->Clip(), nullptr);
  EXPECT_FALSE(manager->MultipleAudios()[0]->IsPlaying());
  EXPECT_TRUE(engine.Log().Contains("Audios/NoSuchSound.json: no such audio clip"));
}

// Attaching the component dormant leaves room to fill PreloadClips before it wakes, as waking is
// when the list is read. Clips that are not listed, such as Unlock, are not made until a sound
// needs them.
TEST(SoundPreload, ClipsNamedByTheSceneAreMadeAtCreation) {
  backend::InstallJsonCodec();
  engine::Engine engine({});
  engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
  GameObject& object = GameObject::Create("AudioManager");
  auto& manager =
      static_cast<AudioManager&>(object.AttachDormant(std::make_unique<AudioManager>()));
  manager.PreloadClips = {"Money", "Dig"};  // as a scene sets it before the manager wakes
  EXPECT_FALSE(engine.GetAudio().Clips().Has("Audios/Money"));
  object.WakeComponents();
  EXPECT_TRUE(engine.GetAudio().Clips().Has("Audios/Money"));
  EXPECT_TRUE(engine.GetAudio().Clips().Has("Audios/Dig"));
  EXPECT_FALSE(engine.GetAudio().Clips().Has("Audios/Unlock"));
}

// A manager added later gets its own start on its first frame. Its sources exist from creation, so
// both sounds do play before that, and the start then stops the background channel and the effects
// alike.
TEST_F(Sound, StartStopsWhateverPlayedBeforeTheFirstFrame) {
  GameObject& other = GameObject::Create("AudioManager2");
  AudioManager& second = other.AddComponent<AudioManager>();
  second.PlayBackgroundMusic("Background", true, 1.0f);
  second.PlayMultipleSound("Money", false, 1.0f);
  EXPECT_TRUE(second.BackgroundAudio()->IsPlaying());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(second.BackgroundAudio()->IsPlaying());
  EXPECT_FALSE(second.MultipleAudios()[0]->IsPlaying());
}

}  // namespace

// The player's music settings: read at creation, kept when changed, and a music mute leaves
// the effects alone and survives the sound toggle being switched off and on.
TEST(MusicSettings, VolumeAndMuteComeFromTheStoreAndGoBackToIt) {
  backend::InstallJsonCodec();
  // Declared before the engine, which keeps a pointer to it, so that it is destroyed after it.
  // Mutes are stored as floats, 1 for on and 0 for off.
  app::ScratchSettingsStore store;
  store.SetFloat("music.volume", 0.3f);
  store.SetFloat("music.mute", 1.0f);
  engine::Engine engine{{.settings = &store}};
  engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
  AudioManager& manager = GameObject::Create("AudioManager").AddComponent<AudioManager>();
  // Read when the manager starts, so it must be set before the first frame for the music to begin
  // by itself.
  manager.BackgroundMusic = "Background";
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(manager.BackgroundAudio()->IsPlaying()) << "the scene's music starts, muted";
  EXPECT_FLOAT_EQ(manager.BackgroundVolume(), 0.3f);
  EXPECT_TRUE(manager.BackgroundAudio()->Mute());
  manager.PlayMultipleSound("Money", false, 1.0f);
  EXPECT_FALSE(manager.MultipleAudios()[0]->Mute()) << "effects still play";
  // The general mute and the music mute are kept apart, and the source is silent while either is
  // on. Lifting the general one must therefore not clear the other.
  manager.SetMute(true);
  manager.SetMute(false);
  EXPECT_TRUE(manager.BackgroundAudio()->Mute()) << "the sound toggle keeps the music mute";

  manager.SetMusicMute(false);
  // Out-of-range volumes are clamped before they are applied and saved: 1.5 becomes 1 in the
  // source and in the store alike.
  manager.SetMusicVolume(1.5f);
  EXPECT_FALSE(manager.BackgroundAudio()->Mute());
  EXPECT_FLOAT_EQ(manager.BackgroundAudio()->Volume(), 1.0f);
  EXPECT_EQ(store.GetFloat("music.mute", -1.0f), 0.0f);
  EXPECT_EQ(store.GetFloat("music.volume", -1.0f), 1.0f);
}

// The sound switch and the effects' settings: read at creation, kept when changed; the effects
// leave the music alone.
TEST(SoundSettings, TheSwitchAndTheEffectsComeFromTheStoreAndGoBackToIt) {
  backend::InstallJsonCodec();
  app::ScratchSettingsStore store;
  store.SetFloat("sound.mute", 1.0f);
  store.SetFloat("effects.mute", 1.0f);
  store.SetFloat("effects.volume", 0.5f);
  engine::Engine engine{{.settings = &store}};
  engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
  AudioManager& manager = GameObject::Create("AudioManager").AddComponent<AudioManager>();
  manager.BackgroundMusic = "Background";
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(manager.Mute()) << "sound off stays off after a restart";
  EXPECT_TRUE(manager.EffectsMute());
  EXPECT_FLOAT_EQ(manager.EffectsVolume(), 0.5f);
  EXPECT_FLOAT_EQ(manager.MultipleVolume(), 0.5f);

  // With the switch on again, only the effects' own mute remains, so the music is heard while an
  // effect source made now starts muted, at the stored volume of 0.5.
  manager.SetSoundMute(false);
  EXPECT_EQ(store.GetFloat("sound.mute", -1.0f), 0.0f);
  EXPECT_FALSE(manager.BackgroundAudio()->Mute()) << "the music plays; only effects are off";
  manager.PlayMultipleSound("Money", false, 1.0f);
  EXPECT_TRUE(manager.MultipleAudios()[0]->Mute()) << "a source made later is muted too";
  EXPECT_FLOAT_EQ(manager.MultipleAudios()[0]->Volume(), 0.5f);

  manager.SetEffectsMute(false);
  // Clamped to 0, and 0 is what gets stored. The single channel follows as well, since the effects
  // volume covers it together with the pool.
  manager.SetEffectsVolume(-1.0f);
  EXPECT_FALSE(manager.MultipleAudios()[0]->Mute());
  EXPECT_FLOAT_EQ(manager.SingleVolume(), 0.0f);
  EXPECT_EQ(store.GetFloat("effects.mute", -1.0f), 0.0f);
  EXPECT_EQ(store.GetFloat("effects.volume", -1.0f), 0.0f);
}
