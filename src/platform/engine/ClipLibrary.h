#pragma once
// Audio clips by resource path ("Audios/Money" -> <assets>/Audios/Money.json, a clip recipe),
// synthesised on first use and cached for the run: every later lookup of the path returns the
// same clip. A missing or broken recipe is reported once in the debug log (file and field) and
// gives no clip, which plays as silence.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AudioClip.h"

namespace engine {

class DebugLog;

class ClipLibrary {
 public:
  explicit ClipLibrary(DebugLog& log) : log_(&log) {}

  // nullptr when there is no usable recipe at that path.
  const AudioClip* Load(const std::string& assetDir, std::string_view resourcePath);
  // The path was looked up before (with or without a clip).
  bool Has(std::string_view resourcePath) const {
    return clips_.find(resourcePath) != clips_.end();
  }
  // A resource path made of names joined by '/', without "." or ".." parts.
  static bool IsSafePath(std::string_view resourcePath);
  // Forgets every clip (sources must not hold one any more).
  void Clear() { clips_.clear(); }

 private:
  std::unique_ptr<AudioClip> Build(const std::string& assetDir, const std::string& path);

  DebugLog* log_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // misses hold null
};

}  // namespace engine
