#pragma once
// Templates and scenes as JSON files under assets/, found by resource path
// ("Prefabs/Props/ConveyorBelt" -> assets/Prefabs/Props/ConveyorBelt.json), and behaviours
// created from them by registered type name.
//
// (Skeleton: resources proper replaces this file.)
#include <string>

namespace engine {

class Resources {
 public:
  void SetAssetDirectory(std::string dir) { assetDir_ = std::move(dir); }
  const std::string& AssetDirectory() const { return assetDir_; }

 private:
  std::string assetDir_;
};

}  // namespace engine
