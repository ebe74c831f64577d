/*
 * The constructor starts a thread that runs Run, or calls Run itself when no thread starts; either
 * way one promise is filled. Take blocks on the matching future and moves the device and the error
 * text out. Since a future yields its value once, its valid() state tells both Take and the
 * destructor whether a result is still waiting.
 */
#include "platform/backend/SdlAudioOpener.h"

#include <SDL.h>

#include <chrono>

namespace backend {

SdlAudioOpener::SdlAudioOpener() {
  thread_ = SDL_CreateThread(&SdlAudioOpener::RunThread, "audio open", this);
  if (!thread_) Run();  // no thread to be had: open it here, as the game always could
}

SdlAudioOpener::~SdlAudioOpener() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
  // A device nobody took closes here, on the thread that owns the opener.
  if (opened_.valid()) opened_.get();
}

int SdlAudioOpener::RunThread(void* opener) {
  static_cast<SdlAudioOpener*>(opener)->Run();
  return 0;
}

void SdlAudioOpener::Run() {
  const auto start = std::chrono::steady_clock::now();
  Opened opened;
  bool sdlAudioUp = false;
  opened.device = SdlMixerAudio::OpenLeavingSdlAudio(opened.error, sdlAudioUp);
  const bool failed = !opened.device;
  opened.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The hand-over comes before the stop, so a waiting Take is not held up by it. The outcome was
  // saved in failed because opened is moved from here.
  promise_.set_value(std::move(opened));
  if (failed && sdlAudioUp) SdlMixerAudio::StopSdlAudio();
}

std::unique_ptr<SdlMixerAudio> SdlAudioOpener::Take(std::string& error) {
  if (!opened_.valid()) {
    error = "the sound card was handed over already";
    return nullptr;
  }
  Opened opened = opened_.get();
  openMs_ = opened.milliseconds;
  error = std::move(opened.error);
  return std::move(opened.device);
}

void SdlAudioOpener::InstallOrStaySilent(engine::AudioSystem& audio, engine::DebugLog& log) {
  std::string error;
  std::unique_ptr<SdlMixerAudio> device = Take(error);
  SdlMixerAudio::InstallOrStaySilent(std::move(device), error, audio, log);
}

}  // namespace backend
