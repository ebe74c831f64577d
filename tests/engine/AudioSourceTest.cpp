#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::AudioSource;
using State = engine::AudioSource::State;

// Writes down what the engine asks of the device.
class RecordingDevice final : public engine::AudioDevice {
 public:
  explicit RecordingDevice(std::vector<std::string>& calls) : calls_(&calls) {}
  std::string_view Name() const override { return "recording"; }
  Voice Start(const engine::AudioClip& clip, const engine::VoiceParams& p) override {
    calls_->push_back("start " + clip.Name() + " volume " + std::to_string(p.volume).substr(0, 4) +
                      (p.loop ? " loop" : ""));
    return ++last_;
  }
  void Pause(Voice v) override { calls_->push_back("pause " + std::to_string(v)); }
  void Resume(Voice v) override { calls_->push_back("resume " + std::to_string(v)); }
  void Stop(Voice v) override { calls_->push_back("stop " + std::to_string(v)); }
  void PauseAll(bool paused) override { calls_->push_back(paused ? "hold all" : "carry on"); }
  void SetVolume(Voice v, float volume) override {
    calls_->push_back("volume " + std::to_string(v) + " " + std::to_string(volume).substr(0, 4));
  }

 private:
  std::vector<std::string>* calls_;
  Voice last_ = 0;
};

class Source : public ::testing::Test {
 protected:
  Source() {
    engine.GetAudio().SetDevice(std::make_unique<RecordingDevice>(calls));
    source.SetPlayOnAwake(false);
    source.SetClip(&clip);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.1f);
  }

  // The device's notes and the clip outlive the engine, whose sources use them to the end.
  std::vector<std::string> calls;
  engine::AudioClip clip{"Audios/Half", 1000, std::vector<std::int16_t>(500, 100)};  // 0.5 s
  engine::Engine engine{{}};
  engine::GameObject& object = engine::GameObject::Create("Speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(Source, AClipStopsWhenItsLengthHasRunOut) {
  source.Play();
  Frames(4);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.4f, 1e-5f);
  Frames(1);
  EXPECT_EQ(source.GetState(), State::Stopped);
  // The device plays its voice out by itself (a mixer may have started it a little late).
  EXPECT_EQ(calls, (std::vector<std::string>{"start Audios/Half volume 1.00"}));
  EXPECT_EQ(engine.GetAudio().LiveCount(), 0u);
}

TEST_F(Source, ALoopKeepsPlayingAndPitchSpeedsItUp) {
  source.SetLoop(true);
  source.SetPitch(2.0f);
  source.Play();
  Frames(7);  // 0.7 s at double speed: 1.4 s of a 0.5 s clip
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
}

TEST_F(Source, PauseHoldsThePlacePlayRestartsStopRewinds) {
  source.Play();
  Frames(2);
  source.Pause();
  Frames(10);
  EXPECT_EQ(source.GetState(), State::Paused);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2f, 1e-5f);
  source.UnPause();
  Frames(1);
  EXPECT_NEAR(source.Time(), 0.3f, 1e-5f);
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  source.Stop();
  EXPECT_EQ(source.GetState(), State::Stopped);
  EXPECT_EQ(calls, (std::vector<std::string>{"start Audios/Half volume 1.00", "pause 1", "resume 1",
                                             "stop 1", "start Audios/Half volume 1.00", "stop 2"}));
}

// Focus lost or the pause menu open: the device holds every voice and the clip keeps its place
// (it does not run out behind the player's back); once is enough for a repeated pause.
TEST_F(Source, AnAppPauseHoldsTheDeviceAndTheClock) {
  source.Play();
  Frames(2);
  engine.SetPaused(true);
  engine.SetPaused(true);
  Frames(10);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2f, 1e-5f);
  engine.SetPaused(false);
  Frames(1);
  EXPECT_NEAR(source.Time(), 0.3f, 1e-5f);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"start Audios/Half volume 1.00", "hold all", "carry on"}));
}

TEST_F(Source, MuteSilencesTheVoiceAndKeepsTheVolume) {
  source.SetVolume(0.5f);
  source.SetMute(true);
  source.Play();
  source.SetMute(false);
  EXPECT_EQ(source.Volume(), 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start Audios/Half volume 0.00", "volume 1 0.50"}));
}

TEST_F(Source, NoClipPlaysSilenceAndAnInactiveSourceCannotPlay) {
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(&clip);
  source.Play();
  object.SetActive(false);  // deactivating stops it
  EXPECT_EQ(source.GetState(), State::Stopped);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"start Audios/Half volume 1.00", "stop 1"}));
}

TEST_F(Source, ADestroyedSourceStopsAndTellsItsOwner) {
  int told = 0;
  source.SetDestroyListener([&](AudioSource&) { ++told; });
  source.Play();
  engine::GameObject::Destroy(object);
  Frames(1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(engine.GetAudio().LiveCount(), 0u);
}

}  // namespace
