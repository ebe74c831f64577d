#pragma once
// The sound manager's clip lookup: clips by name from the resource folder "Audios". Every call
// looks the clip up again; the engine's clip library caches, so repeated lookups are cheap and
// give the same clip.
#include <string_view>

namespace engine {
class AudioClip;
}

class ClipData {
 public:
  // The clip at resource path "Audios/" + name, or nullptr when there is none.
  const engine::AudioClip* audiodata(std::string_view name) const;
};
