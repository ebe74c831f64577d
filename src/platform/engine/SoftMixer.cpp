/*
 * Turns started clips into voices and sums them into 16-bit stereo frames, one block per Render
 * call. Start makes room, fetches the clip's samples as floats, works out a delay for repeats and
 * appends the voice; Render then thins out copies, mixes each voice, drops finished ones, limits
 * the sum and moves the clock on. Start times are measured on that frame clock, so it must advance
 * only after a block is mixed. Public methods that touch voices lock the mutex, while the private
 * helpers expect it to be held already.
 */
#include "platform/engine/SoftMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.h"

namespace engine {

namespace {
constexpr std::size_t kPeaksKept = 512;  // finished voices whose peak can still be asked for
// Detune of the n-th stacked copy, in playback-speed ratio: small steps around the pitch
// asked for, so a cascade shimmers rather than repeating one note.
constexpr float kDetune[] = {1.0f, 1.02f, 0.985f, 1.035f, 0.97f, 1.01f, 0.995f, 1.025f};
}  // namespace

SoftMixer::SoftMixer(int rate, std::string name) : rate_(rate), name_(std::move(name)) {}

std::shared_ptr<const SoftMixer::Samples> SoftMixer::SamplesFor(const AudioClip& clip) {
  // Name, rate and length must all match for a cached conversion to be reused. Otherwise the entry
  // is replaced, and voices still playing the old samples keep them alive through their shared
  // pointer.
  if (auto it = cache_.find(clip.Name()); it != cache_.end() &&
                                          it->second->rate == clip.SampleRate() &&
                                          it->second->data.size() == clip.Samples().size())
    return it->second;
  auto samples = std::make_shared<Samples>();
  samples->rate = clip.SampleRate();
  samples->data.reserve(clip.Samples().size());
  // Dividing by 32768 maps -32768 to exactly -1.0 and keeps 32767 just below 1.0.
  for (std::int16_t s : clip.Samples()) samples->data.push_back(static_cast<float>(s) / 32768.0f);
  cache_[clip.Name()] = samples;
  return samples;
}

// Puts a copy of a clip started again in quick succession after the copies before it.
void SoftMixer::Stack(Playing& voice) {
  // Copies still waiting count too, because their start lies ahead of the clock; this is what
  // lines up a burst. At 48000 Hz the spacing is 1920 frames: with the clock at 0, three starts
  // get delays of 0, 1920 and 3840, and the last two take detune entries 1 and 2.
  long lastStart = -1;
  for (const Playing& other : voices_)
    if (other.clip == voice.clip && !other.ending) lastStart = std::max(lastStart, other.startAt);
  const long spacing = std::lround(kStackSeconds * static_cast<float>(rate_));
  if (lastStart >= 0 && lastStart + spacing > clock_) {
    voice.delay = lastStart + spacing - clock_;
    // Whole spacings only: a repeat that waits less than one spacing gets 0 and keeps its pitch.
    // The remainder below wraps long bursts round the detune table.
    const long stacked = (lastStart + spacing - clock_) / std::max(1L, spacing);
    voice.step *= kDetune[static_cast<std::size_t>(stacked) % std::size(kDetune)];
    voice.trim = kStackedTrim;
  }
  voice.startAt = clock_ + voice.delay;
}

// Keeps at most kVoicesPerClip copies of a clip sounding: the oldest fade out as newer copies
// come in (copies still waiting for their turn do not count).
void SoftMixer::LimitCopies() {
  for (Playing& voice : voices_) {
    // Ending voices are already on their way out, so marking them again or counting them would
    // fade more copies than needed.
    if (voice.ending || voice.startAt > clock_) continue;
    int newer = 0;
    for (const Playing& other : voices_)
      if (&other != &voice && other.clip == voice.clip && !other.ending &&
          other.startAt <= clock_ && other.startAt > voice.startAt)
        ++newer;
    if (newer >= kVoicesPerClip) voice.ending = true;
  }
}

// A higher priority number means less important. Among equals the earliest voice in the list is
// taken, and when all the voices heard have a lower number than the new one, the new one is
// refused. Ending voices don't count, so the list can briefly hold more than kVoices while they
// fade.
bool SoftMixer::MakeRoom(int priority) {
  std::size_t heard = 0;
  Playing* least = nullptr;
  for (Playing& v : voices_) {
    if (v.ending) continue;
    ++heard;
    if (v.priority >= priority && (!least || v.priority > least->priority)) least = &v;
  }
  if (heard < kVoices) return true;
  if (!least) return false;
  least->ending = true;
  return true;
}

AudioDevice::Voice SoftMixer::Start(const AudioClip& clip, const VoiceParams& params) {
  if (clip.Samples().empty() || params.pitch <= 0.0f) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!MakeRoom(params.priority)) return 0;
  Playing voice;
  // Skips 0 when the counter wraps, since 0 is what a refused start returns.
  if (++last_ == 0) ++last_;
  voice.id = last_;
  voice.clip = clip.Name();
  voice.samples = SamplesFor(clip);
  // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz mixer steps by 0.5.
  // Stack multiplies this value, so it has to be set first.
  voice.step = static_cast<double>(clip.SampleRate()) * params.pitch / rate_;
  voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
  voice.gain = voice.volume;  // clips start from silence: no ramp needed at the start
  voice.loop = params.loop;
  voice.priority = params.priority;
  if (!params.loop) Stack(voice);
  voices_.push_back(std::move(voice));
  return last_;
}

// The caller holds the mutex, and the pointer is good only until voices_ grows or shrinks.
SoftMixer::Playing* SoftMixer::Find(Voice voice) {
  for (Playing& v : voices_)
    if (v.id == voice && voice != 0) return &v;
  return nullptr;
}

const SoftMixer::Playing* SoftMixer::Find(Voice voice) const {
  for (const Playing& v : voices_)
    if (v.id == voice && voice != 0) return &v;
  return nullptr;
}

void SoftMixer::Pause(Voice voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Playing* v = Find(voice)) v->paused = true;
}

void SoftMixer::Resume(Voice voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Playing* v = Find(voice)) v->paused = false;
}

void SoftMixer::Stop(Voice voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only marks the voice; MixVoice ramps it down and Render removes it.
  if (Playing* v = Find(voice)) v->ending = true;
}

void SoftMixer::SetVolume(Voice voice, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Playing* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SoftMixer::PauseAll(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
}

std::size_t SoftMixer::ActiveVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

float SoftMixer::HeardPeak(Voice voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (const Playing* v = Find(voice)) return v->peak;
  auto it = finishedPeaks_.find(voice);
  return it == finishedPeaks_.end() ? 0.0f : it->second;
}

bool SoftMixer::MixVoice(Playing& voice, std::vector<float>& mix) {
  const std::vector<float>& data = voice.samples->data;
  // Gain change per frame for a full-scale fade: 1/288 at 48000 Hz. Quieter voices fade sooner, as
  // the slope is fixed.
  const float ramp = 1.0f / (kFadeSeconds * static_cast<float>(rate_));
  for (float& out : mix) {
    if (voice.delay > 0) {
      --voice.delay;
      if (voice.ending) return false;  // stopped before it was heard
      continue;
    }
    const float target = voice.ending ? 0.0f : voice.volume;
    voice.gain = voice.gain < target ? std::min(target, voice.gain + ramp)
                                     : std::max(target, voice.gain - ramp);
    if (voice.ending && voice.gain <= 0.0f) return false;
    if (voice.position >= static_cast<double>(data.size())) {
      if (!voice.loop) return false;
      // Subtracting the length instead of resetting to 0 keeps the fraction, so a loop of 100
      // samples at position 100.4 goes on from 0.4 without a jump in phase.
      voice.position -= static_cast<double>(data.size());
    }
    // Linear interpolation between neighbours (the next sample wraps on a loop).
    const auto i = static_cast<std::size_t>(voice.position);
    const double frac = voice.position - static_cast<double>(i);
    const std::size_t next = i + 1 < data.size() ? i + 1 : (voice.loop ? 0 : i);
    const float s =
        static_cast<float>(data[i] + (data[next] - data[i]) * frac) * voice.gain * voice.trim;
    out += s;
    voice.peak = std::max(voice.peak, std::fabs(s));
    voice.position += voice.step;
  }
  return true;
}

// An instant-attack peak limiter: the gain drops at once to keep a sample under the ceiling
// and recovers over about a quarter of a second.
float SoftMixer::Limit(float sample) {
  // For a sample of 1.782 at full gain the level passes the ceiling, so the gain becomes 0.5 and
  // the output 0.891. The output is taken before the gain recovers, or this sample could slip over
  // the ceiling.
  const float level = std::fabs(sample) * limiterGain_;
  if (level > kCeiling) limiterGain_ = kCeiling / std::fabs(sample);
  const float out = sample * limiterGain_;
  limiterGain_ += (1.0f - limiterGain_) * (4.0f / static_cast<float>(rate_));
  return out;
}

void SoftMixer::Render(std::int16_t* stereo, std::size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returning here leaves the clock, delays and positions untouched, so waiting copies keep their
  // spacing after a pause.
  if (paused_) {
    std::fill(stereo, stereo + 2 * frames, std::int16_t{0});
    return;
  }
  LimitCopies();
  mix_.assign(frames, 0.0f);
  // Runs backwards so that erasing a voice doesn't shift one that is still to be mixed.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].paused) continue;
    if (!MixVoice(voices_[i], mix_)) {
      // Saved before the erase so HeardPeak can still answer; the trim below drops the lowest
      // handles first.
      finishedPeaks_[voices_[i].id] = voices_[i].peak;
      voices_.erase(voices_.begin() + static_cast<long>(i));
    }
  }
  while (finishedPeaks_.size() > kPeaksKept) finishedPeaks_.erase(finishedPeaks_.begin());
  for (std::size_t f = 0; f < frames; ++f) {
    const float s = Limit(mix_[f] * kMasterGain);
    const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    stereo[2 * f] = pcm;
    stereo[2 * f + 1] = pcm;
  }
  clock_ += static_cast<long>(frames);
}

}  // namespace engine
