/*
 * Loads the game's templates and icon atlas at scene start and then hands out pooled objects by
 * template key. InitAssets fills AssetsDictionary from the fixed table, and CreateCharacter looks
 * a key up there and passes the template to AssetsPool. The panel maker and the typed helpers of
 * the header all go through CreateCharacter. InitAssets therefore has to run before the first
 * object is asked for, as an unknown key throws.
 */
#include "core/GameFactory.h"

#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRecipeReader.h"
#include "platform/engine/UISystem.h"
#include "ui/PanelBase.h"

// Built on the first call and kept until the process ends, so the dictionary and the atlas outlive
// a scene and are overwritten by the next InitAssets.
GameFactory& GameFactory::Instance() {
  static GameFactory instance;
  return instance;
}

const std::vector<GameFactory::TemplateEntry>& GameFactory::Templates() {
  // "Tombstone" is loaded twice; the second load replaces the first with the same template.
  static const std::vector<TemplateEntry> table = {
      {"Doktor", "Prefabs/Character/Doktor"},
      {"Staff", "Prefabs/Character/Staff"},
      {"Boss", "Prefabs/Character/Boss"},
      {"01", "Prefabs/Character/01"},
      {"02", "Prefabs/Character/02"},
      {"03", "Prefabs/Character/03"},
      {"04", "Prefabs/Character/04"},
      {"05", "Prefabs/Character/05"},
      {"06", "Prefabs/Character/06"},
      {"Doktor_AD", "Prefabs/Character/Doktor_AD"},
      {"Corpse", "Prefabs/Props/Corpse"},
      {"Coffin", "Prefabs/Props/Coffin"},
      {"Hearse", "Prefabs/Props/Hearse"},
      {"Tombstone", "Prefabs/Props/Tombstone"},
      {"ConveyorBelt", "Prefabs/Props/ConveyorBelt"},
      {"GravePit", "Prefabs/Props/GravePit"},
      {"Tombstone", "Prefabs/Props/Tombstone"},
      {"Unlock", "Prefabs/Props/Unlock"},
      {"VIPTombstone", "Prefabs/Props/VIPTombstone"},
      {"PiggyBank", "Prefabs/Props/PiggyBank"},
      {"LineEffet", "Prefabs/Props/LineEffet"},
      {"Money", "Prefabs/Props/Money"},
      {"Grass", "Prefabs/Props/Grass"},
      {"Incinerator", "Prefabs/Props/Incinerator"},
      {"CineraryCasket", "Prefabs/Props/CineraryCasket"},
      {"CineraryCasketMoney", "Prefabs/Props/CineraryCasketMoney"},
      {"CoffinBuff", "Prefabs/Props/CoffinBuff"},
      {"BalanceCar", "Prefabs/Props/BalanceCar"},
      {"VIPCoffin", "Prefabs/Props/VIPCoffin"},
      {"WitchHat", "Prefabs/Props/WitchHat"},
      {"Panel_Game", "Prefabs/UI/Panel_Game"},
      {"ProgressBar", "Prefabs/UI/ProgressBar"},
      {"Dollars", "Prefabs/UI/Dollars"},
      {"TaskItem", "Prefabs/UI/TaskItem"},
      {"TaskButton", "Prefabs/UI/TaskButton"},
      {"Panel_GraveyardPurchase", "Prefabs/UI/Panel_GraveyardPurchase"},
      {"Panel_ConveyorBeltPurchase", "Prefabs/UI/Panel_ConveyorBeltPurchase"},
      {"Panel_StaffOffice", "Prefabs/UI/Panel_StaffOffice"},
      {"Panel_BossOffice", "Prefabs/UI/Panel_BossOffice"},
  };
  return table;
}

// Everything runs within the call: callback is called before InitAssets returns, and not at all if
// a load throws. GameManager relies on this, as its callback moves the state from LOADING to
// ININIT.
void GameFactory::InitAssets(const std::function<void()>& callback) {
  engine::Resources& resources = engine::Engine::Current().GetResources();
  for (const TemplateEntry& entry : Templates())
    AssetsDictionary[entry.key] = resources.Reload(entry.path);
  LoadIconAtlas();
  callback();
}

void GameFactory::LoadIconAtlas() {
  engine::Engine& e = engine::Engine::Current();
  std::shared_ptr<const engine::JsonValue> recipes = e.GetResources().LoadJson(kIconAtlasPath);
  // Taken out before Icon_Atlas is emptied and refilled, so the interface does not hold it while
  // it changes. At the first start it is still empty here.
  e.GetUI().RemoveAtlas(Icon_Atlas);  // the last scene's copy
  Icon_Atlas = engine::SpriteAtlas{};
  engine::SpriteRecipeReader reader;
  if (!reader.ReadAtlas(*recipes, Icon_Atlas)) {
    // All errors of the reader go into one exception, so a broken atlas shows its whole list of
    // problems at once. Warnings, further down, are only logged.
    std::vector<std::string> problems;
    for (const std::string& error : reader.Errors())
      problems.push_back(std::string(kIconAtlasPath) + ".json: " + error);
    throw engine::AssetError(problems);
  }
  for (const std::string& warning : reader.Warnings())
    e.Log().Write(std::string(kIconAtlasPath) + ".json: " + warning);
  e.GetUI().AddAtlas(Icon_Atlas);
}

engine::GameObject& GameFactory::CreateCharacter(std::string_view name) {
  // find is used because operator[] would add an empty entry for an unknown key. The map's
  // std::less<> lets it search by string_view without building a string.
  auto it = AssetsDictionary.find(name);
  if (it == AssetsDictionary.end())
    throw engine::AssetError("no template is loaded under the key \"" + std::string(name) + "\"");
  return AssetsPool::Instance().Find(name, *it->second);
}

PanelBase* GameFactory::CreateUIPanel(std::string_view name, engine::Transform* parent) {
  engine::GameObject& object = CreateCharacter(name);
  // The lookup is by the base class, so one method serves every kind of panel.
  auto* panel = object.GetComponent<PanelBase>();
  if (!panel)
    throw engine::AssetError("the template \"" + std::string(name) + "\" has no panel behaviour");
  object.transform().SetParent(parent, false);
  return panel;
}

std::string GameFactory::GetCharacterName(int id) {
  // The position in the array is the id: 2 gives "01", 7 gives "06" and 8 gives "Staff". Each name
  // is also a key of the template table, so the result can go straight to CreateCharacter.
  static const char* const names[] = {"Boss", "Doktor", "01", "02",   "03",
                                      "04",   "05",     "06", "Staff"};
  // The 8 is the last index of the nine names and has to grow with the array. The empty string
  // returned for -1 or 9 is no template key.
  if (id < 0 || id > 8) return "";
  return names[id];
}
