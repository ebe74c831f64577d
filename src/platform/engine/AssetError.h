#pragma once
// What goes wrong with a template, a scene or a data file: a missing file, broken JSON, an
// unknown component type, a field of the wrong type, a reference that names nothing. The
// message names the file (by resource path) and the field path, one problem per line:
//   "Prefabs/Props/Hearse.json: components[2] (Hearse).rotSpeed: expected a number, found string"
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& message);
  // Every problem found in one pass, each already naming its file and field.
  explicit AssetError(const std::vector<std::string>& problems);

  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

}  // namespace engine
