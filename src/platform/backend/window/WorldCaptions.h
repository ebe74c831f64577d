#pragma once
// What the window shows in place of a world text: the pads' labels are set by the game in its
// own words ("Conveyor", "VIP\nCemetery") and drawn in the interface's language, the way every
// panel reads. The table is data, assets/Captions.json:
//
//   {"captions": {"Conveyor": "传送带", "VIP\nCemetery": "VIP\n墓地", ...}}
//
// A text without a caption is drawn as it stands.
#include <map>
#include <string>
#include <string_view>

namespace backend {

class WorldCaptions {
 public:
  // The table of the asset directory; empty (and a line in problem) when the file is missing
  // or not such a table.
  static WorldCaptions Load(const std::string& assetDir, std::string& problem);

  const std::string* Find(std::string_view text) const;
  std::size_t Size() const { return captions_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> captions_;
};

}  // namespace backend
