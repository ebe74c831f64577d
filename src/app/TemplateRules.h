#pragma once
// The rules on the prop and interface templates: every template of the game loads, carries
// the children the props' behaviours bind by path (docs/level.md lists them), the trigger
// volumes the props react with, the grave digger's "Dig" parameter, the pad's fill property,
// three worship spots on each tombstone, the cremation line's behaviours and the urn figures'
// parts, and names only sprites the icon atlas holds.
#include "app/LevelCheck.h"

namespace app {

class LevelScene;

class TemplateRules {
 public:
  TemplateRules(LevelScene& scene, ViolationList& out) : scene_(scene), out_(out) {}
  void Check();

 private:
  void CheckTemplate(const struct TemplateNeeds& needs);
  void CheckCremationLine();
  void CheckSprites(const engine::GameObject& root, const std::string& where);

  LevelScene& scene_;
  ViolationList& out_;
};

}  // namespace app
