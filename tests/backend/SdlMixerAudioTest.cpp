#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/backend/SdlAudioOpener.h"
#include "platform/backend/SdlMixerAudio.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/DebugLog.h"
#include "support/TempDir.h"

namespace {

// SDL reads its driver choice from the environment when audio starts.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~AudioDriver() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

engine::AudioClip Tone() {
  std::vector<std::int16_t> samples(4410);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 12000 : -12000;
  return engine::AudioClip("Audios/Tone", 44100, std::move(samples));
}

bool HasSound(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char b : bytes)
    if (b != 0) return true;
  return false;
}

TEST(SdlMixerAudio, WithoutAUsableDriverTheGameStaysSilentAndSaysWhy) {
  AudioDriver driver("no-such-driver");
  engine::DebugLog log;
  engine::AudioSystem audio(log);
  backend::SdlMixerAudio::InstallOrStaySilent(audio, log);
  EXPECT_EQ(audio.Device().Name(), "none");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("audio: no sound device (", 0), 0u) << log.Lines()[0];
}

// The game opens the card on a start-up thread and installs it before the scene loads.
TEST(SdlAudioOpener, HandsTheOpenedCardOverOrSaysWhyTheGameIsSilent) {
  testing_support::TempDir dir;
  const std::string file = (dir.Path() / "out.raw").string();
  struct Case {
    const char* driver;
    std::string device;  // the name the engine's audio then shows
    bool logged;         // a line saying why there is no sound
  };
  const Case cases[] = {{"disk", "SDL2_mixer (disk)", false}, {"no-such-driver", "none", true}};
  for (const Case& c : cases) {
    AudioDriver driver(c.driver);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    { backend::SdlAudioOpener unused; }  // never taken: closed with the opener
    engine::DebugLog log;
    engine::AudioSystem audio(log);
    backend::SdlAudioOpener opener;
    opener.InstallOrStaySilent(audio, log);
    EXPECT_EQ(audio.Device().Name(), c.device) << c.driver;
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.driver;
    std::string error;
    EXPECT_EQ(opener.Take(error), nullptr) << "handed over once";
  }
}

TEST(SdlMixerAudio, PlaysClipsThroughTheMixer) {
  testing_support::TempDir dir;
  AudioDriver driver("disk");
  const auto file = dir.Path() / "out.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  auto device = backend::SdlMixerAudio::Open(error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->Name(), "SDL2_mixer (disk)");

  const engine::AudioClip clip = Tone();
  std::vector<engine::AudioDevice::Voice> voices;
  voices.reserve(backend::SdlMixerAudio::kChannels);
  for (int i = 0; i < backend::SdlMixerAudio::kChannels; ++i)
    voices.push_back(device->Start(clip, {true, 1.0f, 0.5f, 20, 0.0f}));
  EXPECT_EQ(std::count(voices.begin(), voices.end(), 0u), 0);
  // Every channel is busy: a more important voice takes one, a less important one gets none.
  EXPECT_NE(device->Start(clip, {false, 1.5f, 1.0f, 10, 0.0f}), 0u);
  EXPECT_EQ(device->Start(clip, {false, 1.0f, 1.0f, 200, 0.0f}), 0u);
  device->Pause(voices[1]);
  device->Resume(voices[1]);
  device->SetVolume(voices[2], 0.0f);
  device->Stop(voices[3]);
  device->Stop(voices[3]);                                             // twice is harmless
  EXPECT_NE(device->Start(clip, {false, 1.0f, 1.0f, 200, 0.0f}), 0u);  // the freed channel

  // The disk driver writes what is mixed as it plays.
  for (int i = 0; i < 100 && !HasSound(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  device.reset();
  EXPECT_TRUE(HasSound(file));
}

}  // namespace
