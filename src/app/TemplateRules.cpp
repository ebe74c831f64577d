/*
 * Checks the templates by making a copy of each in the scene, inspecting it and destroying it at
 * once. Check first loads the factory's whole list and looks at sprite names, then goes through
 * the table in Needs, then checks the parts of the cremation line. Shortfalls are added to the
 * violation list and the checks go on, so one run can report many of them.
 */
#include "app/TemplateRules.h"

#include <exception>
#include <string>
#include <vector>

#include "app/LevelScene.h"
#include "characters/CineraryCasketAI.h"
#include "core/GameFactory.h"
#include "core/Tools.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIText.h"
#include "props/CineraryCasket.h"
#include "props/CineraryCasketManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"

namespace app {

// One row of the table: what a single template must contain. Child paths are relative to the
// template's root and use slashes for nesting. The type stands outside the unnamed namespace
// because the class declaration in the header names it as a type of app.
struct TemplateNeeds {
  const char* path;
  // Asks for a trigger volume on the root itself; those on children are listed in triggers.
  bool rootTrigger;
  std::vector<const char*> children;  // child paths the behaviours bind
  std::vector<const char*> triggers;  // children that carry a trigger volume
  std::vector<const char*> texts;     // children with a text
};

namespace {

// The table is built at the first call and then kept. Each row gives the path, whether the root is
// a trigger, then the children, the triggers and the texts; empty braces mean nothing of that kind
// is checked. A parent needs no entry of its own when a path below it is listed, as
// "Lv0/CoffinManager/max_Obj" cannot be found without "Lv0/CoffinManager". When a behaviour binds
// another child, its path belongs here too.
const std::vector<TemplateNeeds>& Needs() {
  static const std::vector<TemplateNeeds> needs = {
      {"Prefabs/Props/Hearse", true, {"RayPos"}, {}, {}},
      {"Prefabs/Props/ConveyorBelt",
       true,
       {"CorpsePos", "SingularPoint", "EndPos", "CoffinPos", "CoffinPos1",
        "CoffinController/max_Obj"},
       {"CoffinController"},
       {}},
      {"Prefabs/Props/GravePit",
       false,
       {"coffinPos", "tombstonePos", "obj_Transform", "my0", "my1", "m_Scene0", "m_Scene1",
        "Lv0/CoffinManager/pos_Transform", "Lv0/CoffinManager/max_Obj",
        "Lv0/CoffinManager/max_Prop", "Lv0/Staff", "Lv1/CoffinManager/pos_Transform",
        "Lv1/CoffinManager/max_Obj", "Lv1/CoffinManager/max_Prop", "Lv1/Staff"},
       {"Lv0/CoffinManager", "Lv1/CoffinManager"},
       {}},
      {"Prefabs/Props/Tombstone", true, {"WorshipPos0", "WorshipPos1", "WorshipPos2"}, {}, {}},
      {"Prefabs/Props/VIPTombstone", true, {"WorshipPos0", "WorshipPos1", "WorshipPos2"}, {}, {}},
      {"Prefabs/Props/Incinerator",
       false,
       {"m_StartPoint", "m_EndPoint", "obj_Transform", "CoffinManager/pos_Transform",
        "CoffinManager/max_Obj", "CineraryCasketManager/max_Obj"},
       {"CoffinManager", "CineraryCasketManager"},
       {}},
      {"Prefabs/Props/Unlock",
       true,
       {"m_SpriteRenderer", "m_Parking"},
       {},
       {"priceText", "name_0", "name_1"}},
      {"Prefabs/Props/PiggyBank", true, {"m_Scene0", "m_Scene1", "LabelBG"}, {}, {"money"}},
      {"Prefabs/Props/CineraryCasket", false, {"m_Scene0", "m_Scene1"}, {}, {}},
      {"Prefabs/Props/CineraryCasketMoney", true, {}, {}, {}},
      {"Prefabs/Props/Money", true, {}, {}, {}},
      {"Prefabs/Props/CoffinBuff", true, {}, {}, {}},
      {"Prefabs/Props/BalanceCar", true, {}, {}, {}},
      {"Prefabs/Props/WitchHat", true, {}, {}, {}},
      {"Prefabs/Character/Staff", false, {"CineraryCasketPos"}, {}, {}},
      {"Prefabs/UI/TaskItem",
       false,
       {"BG_Image", "Icon_Image", "M_Button", "Money_Pos"},
       {},
       {"Name_Text", "Money_Text", "Schedule_Text"}},
      {"Prefabs/UI/TaskButton", false, {"BG_Image"}, {}, {"Name_Text"}},
  };
  return needs;
}

}  // namespace

void TemplateRules::Check() {
  for (const GameFactory::TemplateEntry& entry : GameFactory::Templates()) {
    // The catch is inside the loop, so a template that throws is reported under its path and the
    // remaining ones are still loaded.
    try {
      engine::GameObject& copy = scene_.Instantiate(entry.path);
      // Sprites are checked in this pass because it covers the factory's whole list, including
      // templates without a row in Needs.
      CheckSprites(copy, entry.path);
      scene_.Engine().GetWorld().DestroyImmediate(copy);
    } catch (const std::exception& e) {
      out_.Add(entry.path, std::string("does not load: ") + e.what());
    }
  }
  // These copies are made anew, as the ones from the first pass are already destroyed.
  for (const TemplateNeeds& needs : Needs()) CheckTemplate(needs);
  CheckCremationLine();
}

// The behaviours the incinerator's parts carry, the urn carrier's agent, and what an urn
// family binds and queues by: its children, its physics layer, and the clip it mourns for.
void TemplateRules::CheckCremationLine() {
  engine::GameObject& incinerator = scene_.Instantiate("Prefabs/Props/Incinerator");
  const std::string furnace = "Prefabs/Props/Incinerator";
  if (!incinerator.GetComponent<Incinerator>())
    out_.Add(furnace, "needs its Incinerator behaviour");
  // A missing CoffinManager is not reported here: the incinerator's row in Needs lists children
  // below it, so CheckTemplate has already added them as missing. The same holds for
  // CineraryCasketManager below.
  const engine::GameObject* queue = incinerator.FindChild("CoffinManager");
  if (queue && !queue->GetComponent<IncineratorCoffinManager>())
    out_.Add(furnace + ": CoffinManager", "needs its IncineratorCoffinManager behaviour");
  const engine::GameObject* shelf = incinerator.FindChild("CineraryCasketManager");
  if (shelf && !shelf->GetComponent<CineraryCasketManager>())
    out_.Add(furnace + ": CineraryCasketManager", "needs its CineraryCasketManager behaviour");
  scene_.Engine().GetWorld().DestroyImmediate(incinerator);

  engine::GameObject& urn = scene_.Instantiate("Prefabs/Props/CineraryCasket");
  if (!urn.GetComponent<CineraryCasket>())
    out_.Add("Prefabs/Props/CineraryCasket", "needs its CineraryCasket behaviour");
  scene_.Engine().GetWorld().DestroyImmediate(urn);

  engine::GameObject& carrier = scene_.Instantiate("Prefabs/Character/Staff");
  if (!carrier.GetComponent<engine::NavMeshAgent>())
    out_.Add("Prefabs/Character/Staff", "the urn carrier walks with a NavMeshAgent");
  scene_.Engine().GetWorld().DestroyImmediate(carrier);

  // The five figures an urn family can be made of take the same checks, each on its own copy.
  for (const char* key : {"02", "03", "04", "05", "06"}) {
    const std::string where = std::string("Prefabs/Character/") + key;
    engine::GameObject& family = scene_.Instantiate(where);
    for (const char* child : {"RayPos", "ProgressBarPos", "WaterVertical", "CineraryCasketPos"})
      if (!family.FindChild(child))
        out_.Add(where + ": " + child, "the child the urn family binds is missing");
    // The loop above has already reported a missing child, so only a child that exists without its
    // particles is added here.
    const engine::GameObject* tears = family.FindChild("WaterVertical");
    if (tears && !tears->GetComponent<engine::ParticleSystem>())
      out_.Add(where + ": WaterVertical", "the tears need a ParticleSystem");
    // The message spells the layer out as a number, so it has to be changed together with
    // kQueueLayer.
    if (family.Layer() != CineraryCasketAI::kQueueLayer)
      out_.Add(where, "must be on physics layer 6, which the families' queue ray looks for");
    // The animator is tested first, so GetClipLength is not asked about a null one. A clip of
    // length zero counts as missing, since the families would mourn for no time.
    const auto* animator = family.GetComponent<engine::Animator>();
    if (!animator || Tools::GetClipLength(animator, "Crying") <= 0.0f)
      out_.Add(where, "needs the clip \"Crying\" that the families mourn for");
    scene_.Engine().GetWorld().DestroyImmediate(family);
  }
}

// Compares one template with its row, then applies the rules that depend on a certain child or
// path. Each kind of need is checked separately, so a template lacking a child and a trigger gets
// a line for both.
void TemplateRules::CheckTemplate(const TemplateNeeds& needs) {
  engine::GameObject& root = scene_.Instantiate(needs.path);
  // Held as a string so that the comparisons with path literals further down compare text and not
  // pointers.
  const std::string where = needs.path;
  if (needs.rootTrigger && !level::TriggerOn(&root))
    out_.Add(where, "needs a trigger volume (a BoxCollider with isTrigger) on its root");
  for (const char* child : needs.children)
    if (!root.FindChild(child))
      out_.Add(where + ": " + child, "the child its behaviour binds is missing");
  for (const char* child : needs.triggers)
    if (!level::TriggerOn(root.FindChild(child)))
      out_.Add(where + ": " + child, "needs a trigger volume");
  // A missing child and a child without a UIText give the same message, so text children need not
  // be repeated in the children list.
  for (const char* child : needs.texts) {
    const engine::GameObject* text = root.FindChild(child);
    if (!text || !text->GetComponent<engine::UIText>())
      out_.Add(where + ": " + child, "needs a text (UIText)");
  }
  for (const char* digger : {"Lv0/Staff", "Lv1/Staff"}) {
    const engine::GameObject* staff = root.FindChild(digger);
    // The digger rule is for the grave pit alone. A missing Staff is skipped because both paths
    // are in the pit's children list and were reported there.
    if (!staff || where != "Prefabs/Props/GravePit") continue;
    const auto* animator = staff->GetComponent<engine::Animator>();
    if (!animator || !animator->HasBool("Dig"))
      out_.Add(where + ": " + digger, "the grave digger needs the animation parameter \"Dig\"");
  }
  // This rule goes by the child's name and not by the template's path, so it covers any template
  // in the table with such a child. Where the child is required, as in the Unlock row, its absence
  // is reported by the children list.
  if (const engine::GameObject* fill = root.FindChild("m_SpriteRenderer")) {
    const auto* sprite = fill->GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->material.HasFloat("_FillAmount"))
      out_.Add(where + ": m_SpriteRenderer",
               "the pad's fill needs a SpriteRenderer with the float \"_FillAmount\"");
  }
  if (where == "Prefabs/Props/LineEffet") {
    const auto* line = root.GetComponent<engine::LineRenderer>();
    if (!line || line->positionCount() != 2)
      out_.Add(where, "needs a LineRenderer with two points");
  }
  scene_.Engine().GetWorld().DestroyImmediate(root);
}

// Looks at interface images and then at world sprites, both against the one icon atlas. The
// message includes the path of the object that names the sprite, as a template can hold many.
void TemplateRules::CheckSprites(const engine::GameObject& root, const std::string& where) {
  const engine::SpriteAtlas& atlas = GameFactory::Instance().Icon_Atlas;
  std::vector<const engine::UIImage*> images;
  root.GetComponentsInChildren(images, true);
  // An empty name means that no sprite is set, which is allowed; only a name the atlas cannot
  // resolve is a violation.
  for (const engine::UIImage* image : images)
    if (!image->SpriteName().empty() && !atlas.Find(image->SpriteName()))
      out_.Add(where + ": " + image->gameObject().Path(),
               "names the sprite \"" + image->SpriteName() + "\" that the icon atlas lacks");
  std::vector<const engine::SpriteRenderer*> sprites;
  root.GetComponentsInChildren(sprites, true);
  for (const engine::SpriteRenderer* sprite : sprites)
    if (!sprite->sprite.empty() && !atlas.Find(sprite->sprite))
      out_.Add(where + ": " + sprite->gameObject().Path(),
               "names the sprite \"" + sprite->sprite + "\" that the icon atlas lacks");
}

}  // namespace app
