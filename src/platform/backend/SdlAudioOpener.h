#pragma once
// Opens the sound card on a start-up thread, so that the window and the scene do not wait for
// it. The thread starts SDL audio (under the SDL subsystem lock) and opens the mixer, hands the
// result over, and after a failed open stops SDL audio again, which can take a tenth of a
// second (SDL waits for its ALSA hotplug thread) that nobody waits for.
//
//   SdlAudioOpener opener;                        // as early as possible
//   ...                                           // the window opens meanwhile
//   opener.InstallOrStaySilent(audio, log);       // before anything plays (waits if need be)
//
// The device is made on the thread and used on the engine's from the hand-over on (a future:
// everything the thread did happens before Take returns). Destruction waits for the thread;
// a device never taken is closed there. The thread is an SDL thread, so that SDL frees what it
// keeps per thread (its error texts) when the thread ends.
#include <future>
#include <memory>
#include <string>

#include "platform/backend/SdlMixerAudio.h"

struct SDL_Thread;

namespace backend {

class SdlAudioOpener {
 public:
  SdlAudioOpener();
  SdlAudioOpener(const SdlAudioOpener&) = delete;
  SdlAudioOpener& operator=(const SdlAudioOpener&) = delete;
  ~SdlAudioOpener();

  // Waits for the open (once): the device, or nullptr with the reason in error.
  std::unique_ptr<SdlMixerAudio> Take(std::string& error);
  // Take, then install the device into audio, or keep the null device and write why.
  void InstallOrStaySilent(engine::AudioSystem& audio, engine::DebugLog& log);
  // Wall time the open took on its thread (milliseconds; known once taken).
  double OpenMilliseconds() const { return openMs_; }

 private:
  struct Opened {
    std::unique_ptr<SdlMixerAudio> device;
    std::string error;
    double milliseconds = 0.0;
  };
  static int RunThread(void* opener);
  void Run();

  std::promise<Opened> promise_;
  std::future<Opened> opened_ = promise_.get_future();
  double openMs_ = 0.0;
  SDL_Thread* thread_ = nullptr;  // last: it starts once the members it uses exist
};

}  // namespace backend
