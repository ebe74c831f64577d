/*
 * Describes the running scene as JSON: the player, the figures and props, the main panel's widgets
 * and the open dialog. Figures and props are found by walking the world's objects, the panel by
 * walking down its transform tree, and the dialog by asking the UI manager. VectorJson and
 * StateName are shared helpers that fix how a point and a figure's state are written. The
 * functions read the scene and leave it as it is, and a missing player, panel or dialog shows up
 * as null.
 */
#include "app/StateDumpSections.h"

#include <map>
#include <string>
#include <string_view>

#include "app/PlayerProbe.h"
#include "characters/AICharacter.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"
#include "platform/engine/World.h"
#include "ui/AreaDialog.h"
#include "ui/OfficeDialog.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using engine::JsonValue;

// Objects made from templates carry their template key as their name (the pool names them).
// Parts of a template can share a key's name (a grave pit's grave diggers are its "Staff"
// children): figures count only when they are figures.
JsonValue CountsOf(const engine::World& world, std::string_view resourceFolder, bool figuresOnly) {
  // The map fixes which names count: it is filled from the templates first, each at 0, and the
  // scan below raises existing entries without adding any. Being sorted, it also makes the keys
  // come out in the same order whatever the world order is.
  std::map<std::string, std::int64_t, std::less<>> counts;
  for (const GameFactory::TemplateEntry& entry : GameFactory::Templates())
    if (std::string_view(entry.path).starts_with(resourceFolder)) counts[entry.key] = 0;
  for (const auto& object : world.Objects()) {
    // An object waiting to be destroyed can still be in the world's list, so it is left out here
    // by its own test.
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    if (figuresOnly && !object->GetComponent<Character>()) continue;
    // Names that are no template key of this folder are not found and add nothing.
    auto it = counts.find(object->Name());
    if (it != counts.end()) ++it->second;
  }
  JsonValue json = JsonValue::MakeObject();
  for (const auto& [key, count] : counts) json.Set(key, JsonValue::Int(count));
  return json;
}

// Widgets that share a path (the mourner rings, one per mourner) are all listed: the second
// turns the entry into an array of them, in tree order.
void PutWidget(JsonValue& out, const std::string& path, JsonValue widget) {
  // Works on the entry in place. For three widgets a, b and c on one path, the entry goes from a
  // to [a, b] to [a, b, c]. This relies on a single widget being an object and never an array,
  // since IsArray is what tells the first repeat from later ones.
  for (auto& [key, value] : out.AsObject()) {
    if (key != path) continue;
    if (!value.IsArray()) value = JsonValue::MakeArray({std::move(value)});
    value.Push(std::move(widget));
    return;
  }
  out.Set(path, std::move(widget));
}

// The first cast that fits decides, so if one of these classes is ever derived from another, the
// derived one must be tested first. A figure of no class tested here gives "other".
const char* KindOf(const Character& figure) {
  if (dynamic_cast<const PlayerCharacter*>(&figure)) return "player";
  if (dynamic_cast<const AICharacter*>(&figure)) return "porter";
  if (dynamic_cast<const WorshipAICharacter*>(&figure)) return "mourner";
  if (dynamic_cast<const StaffCharacter*>(&figure)) return "staff";
  if (dynamic_cast<const CineraryCasketCharacter*>(&figure)) return "urnCarrier";
  if (dynamic_cast<const CineraryCasketAI*>(&figure)) return "urnFamily";
  return "other";
}

// Writes the object itself before going down to its children, which gives the tree order PutWidget
// depends on. Hidden objects are visited too, with "shown" false, so a widget does not drop out of
// the dump when it is switched off.
void AddWidgets(const engine::GameObject& object, const std::string& path, JsonValue& out) {
  JsonValue widget = JsonValue::MakeObject();
  widget.Set("shown", JsonValue::Bool(object.ActiveInHierarchy()));
  if (const auto* text = object.GetComponent<engine::UIText>())
    widget.Set("text", JsonValue::String(text->Text()));
  // The two flags are kept apart because a button can be enabled as a component and still not be
  // interactable.
  if (const auto* button = object.GetComponent<engine::UIButton>()) {
    widget.Set("interactable", JsonValue::Bool(button->interactable));
    widget.Set("enabled", JsonValue::Bool(button->Enabled()));
  }
  PutWidget(out, path, std::move(widget));
  for (const engine::Transform* child : object.transform().Children())
    AddWidgets(child->gameObject(), path + "/" + child->gameObject().Name(), out);
}

}  // namespace

JsonValue VectorJson(engine::Vector3 v) {
  return JsonValue::MakeArray(
      {JsonValue::Float(v.x), JsonValue::Float(v.y), JsonValue::Float(v.z)});
}

// The switch has no default, so compilers can warn when a new state has no name here; the "?"
// after it catches a value outside the enum.
const char* StateName(CharacterState state) {
  switch (state) {
    case CharacterState::IDLE: return "IDLE";
    case CharacterState::RUN: return "RUN";
    case CharacterState::DIG: return "DIG";
    case CharacterState::ENDDIG: return "ENDDIG";
    case CharacterState::WORSHIP: return "WORSHIP";
    case CharacterState::ENDWORSHIP: return "ENDWORSHIP";
  }
  return "?";
}

// The number of free slots is taken straight from loadNum, not worked out from a capacity minus
// the coffins carried.
JsonValue PlayerJson() {
  const PlayerCharacter* player = FindPlayer();
  if (!player) return JsonValue::Null();
  const engine::Transform& t = player->transform();
  JsonValue json = JsonValue::MakeObject();
  json.Set("position", VectorJson(t.Position()));
  json.Set("yaw", JsonValue::Float(t.EulerAngles().y));
  json.Set("state", JsonValue::String(StateName(player->m_State)));
  json.Set("freeSlots", JsonValue::Int(player->m_CharacterData.loadNum));
  json.Set("coffins", JsonValue::Int(static_cast<std::int64_t>(player->CoffinStack.size())));
  json.Set("isMove", JsonValue::Bool(player->isMove));
  return json;
}

JsonValue FigureCountsJson(const engine::World& world) {
  return CountsOf(world, "Prefabs/Character/", true);
}

JsonValue PropCountsJson(const engine::World& world) {
  return CountsOf(world, "Prefabs/Props/", false);
}

// Unlike the counts, this takes in a figure whatever its object is called, so it can list some
// that match no template key.
JsonValue FigureListJson(const engine::World& world) {
  JsonValue list = JsonValue::MakeArray();
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    const Character* figure = object->GetComponent<Character>();
    if (!figure) continue;
    JsonValue e = JsonValue::MakeObject();
    e.Set("kind", JsonValue::String(KindOf(*figure)));
    e.Set("template", JsonValue::String(object->Name()));
    e.Set("id", JsonValue::Int(figure->id));
    e.Set("position", VectorJson(figure->transform().Position()));
    e.Set("state", JsonValue::String(StateName(figure->m_State)));
    list.Push(std::move(e));
  }
  return list;
}

// The panel's own name starts each path, and every child adds "/" and its name.
JsonValue PanelWidgetsJson() {
  const Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (!panel) return JsonValue::Null();
  JsonValue widgets = JsonValue::MakeObject();
  AddWidgets(panel->gameObject(), panel->gameObject().Name(), widgets);
  return widgets;
}

namespace {

// Keeps a missing text widget (null) apart from one that is there but empty ("").
JsonValue TextOrNull(const engine::UIText* text) {
  return text ? JsonValue::String(text->Text()) : JsonValue::Null();
}

}  // namespace

// With no dialog open, the object holds "open" alone, so a reader must not expect the other keys
// then.
JsonValue DialogJson() {
  JsonValue json = JsonValue::MakeObject();
  const PurchaseDialog* dialog = UIManager::Instance ? UIManager::Instance->OpenDialog() : nullptr;
  if (!dialog) {
    json.Set("open", JsonValue::Null());
    return json;
  }
  json.Set("open", JsonValue::String(dialog->gameObject().Name()));
  // The casts sort the dialogs into those that ask about an area and the offices. A dialog that is
  // neither still gets its name and tip, with null for the rest.
  const auto* asking = dynamic_cast<const AreaDialog*>(dialog);
  json.Set("otherId", asking ? JsonValue::Int(asking->otherId) : JsonValue::Null());
  json.Set("question", asking ? TextOrNull(asking->taskName) : JsonValue::Null());
  const auto* office = dynamic_cast<const OfficeDialog*>(dialog);
  // An office dialog whose Mian object is missing or switched off is reported as "First".
  const bool main = office && office->Mian && office->Mian->ActiveSelf();
  json.Set("view", office ? JsonValue::String(main ? "Mian" : "First") : JsonValue::Null());
  const std::string tip = dialog->ShownTip();
  json.Set("tip", tip.empty() ? JsonValue::Null() : JsonValue::String(tip));
  return json;
}

}  // namespace app
