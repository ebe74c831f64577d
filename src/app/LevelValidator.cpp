/*
 * Runs the rule checkers over both game scenes, gathers their violations in one list, and turns
 * that list into text and an exit code. Each scene is loaded, read for its markers and fully built
 * before the first checker runs, because the checkers take the markers and the built facilities as
 * input. Templates are checked along with the first scene only.
 */
#include "app/LevelValidator.h"

#include <exception>
#include <ostream>

#include "app/LaunchConfig.h"
#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "app/NavigationRules.h"
#include "app/RouteRules.h"
#include "app/SceneRules.h"
#include "app/SightRules.h"
#include "app/TemplateRules.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

void CheckScene(const std::string& assetDir, SceneType type, bool withTemplates,
                std::vector<Violation>& all, std::vector<std::string>& notes) {
  const char* name = SceneName(type);
  // Template violations get a list of their own, so they are reported under "templates" and not
  // under the scene. Both lists live outside the try block, so what was found before an exception
  // is still handed on.
  ViolationList out(name);
  ViolationList templates("templates");
  try {
    LevelScene scene(assetDir, type);
    const LevelMarkers markers =
        ReadLevelMarkers(scene.Engine().GetWorld(), scene.Engine().GetResources().Components());
    for (const std::string& source : markers.Sources())
      notes.push_back("in " + std::string(name) + ", " + source);
    const LevelFacilities built = scene.BuildEverything(markers);
    SceneRules(scene, markers, built, out).Check();
    RouteRules(scene, markers, built, out).Check();
    NavigationRules(scene, markers, built, out).Check();
    SightRules(scene, markers, built, out).Check();
    if (withTemplates) TemplateRules(scene, templates).Check();
  } catch (const std::exception& e) {
    out.Add(std::string("Scenes/") + name + ".json", std::string("does not load: ") + e.what());
  }
  all.insert(all.end(), out.Items().begin(), out.Items().end());
  all.insert(all.end(), templates.Items().begin(), templates.Items().end());
}

}  // namespace

std::vector<Violation> CheckLevel(const std::string& assetDir, std::vector<std::string>& notes) {
  std::vector<Violation> all;
  CheckScene(assetDir, SceneType::ONE, true, all, notes);
  CheckScene(assetDir, SceneType::TWO, false, all, notes);
  return all;
}

int ValidateLevel(const std::string& assetDir, std::ostream& out, std::ostream& err) {
  std::vector<std::string> notes;
  const std::vector<Violation> found = CheckLevel(assetDir, notes);
  for (const std::string& note : notes) err << "note: " << note << "\n";
  for (const Violation& v : found) out << v.scene << ": " << v.object << ": " << v.rule << "\n";
  if (found.empty()) {
    out << "level: both scenes and every template keep the level's rules\n";
    return 0;
  }
  out << "level: " << found.size() << (found.size() == 1 ? " rule broken\n" : " rules broken\n");
  return 1;
}

}  // namespace app
