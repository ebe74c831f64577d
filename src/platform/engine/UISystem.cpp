/*
 * Keeps the canvases, list layouts and sprite atlases of one run as plain pointers and turns the
 * object trees below the canvases into screen rectangles, button hits and draw items. Screen
 * changes and layout marks only set state; Refresh acts on them, and Click and CollectDrawList
 * call it before they look at the tree. Both tree walks start from a canvas's frame and derive
 * each child's frame from its parent's, so a frame is only as current as the local positions the
 * last layout wrote.
 */
#include "platform/engine/UISystem.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/UIParts.h"

namespace engine {

namespace {

// Where a node of the interface tree is, carried down the tree so that each object's screen
// rectangle costs a few multiplications instead of a climb to the root.
struct Frame {
  Vector3 position;  // world = screen pixels of the pivot
  Quaternion rotation;
  Vector3 scale;  // lossy scale
  Rect local;     // its rectangle around the pivot, canvas units
};

Frame CanvasFrame(const Canvas& canvas) {
  const Transform& t = canvas.transform();
  return {t.Position(), t.Rotation(), t.LossyScale(), canvas.LocalRect()};
}

// A child's pivot is its local position scaled, rotated and added to the parent's: at (270, 480)
// with scale 2 and no rotation, local (10, -20) lands on (290, 440). Without a UIRect the
// rectangle is empty, which matches what UIRect::ParentRect gives the children of a plain object.
Frame ChildFrame(const Frame& parent, const Transform& child, const UIRect* rect) {
  Vector3 local = child.LocalPosition();
  Vector3 position = parent.position + parent.rotation * Vector3::Scale(parent.scale, local);
  return {position, parent.rotation * child.LocalRotation(),
          Vector3::Scale(parent.scale, child.LocalScale()),
          rect ? rect->LocalRectIn(parent.local) : Rect{}};
}

// The local rectangle already starts at minus pivot times size, so scaling and adding the position
// is enough: pivot (270, 480), local {-50, -50, 100, 100} and scale 2 give {170, 380, 200, 200}.
// Rotation plays no part.
Rect ScreenRectOf(const Frame& f) {
  return {f.position.x + f.local.x * f.scale.x, f.position.y + f.local.y * f.scale.y,
          f.local.width * f.scale.x, f.local.height * f.scale.y};
}

// The topmost (last drawn) active, enabled button below parent whose rectangle holds p.
void FindButton(const Transform& parent, const Frame& frame, Vector2 p, UIButton*& hit) {
  for (const Transform* child : parent.Children()) {
    const GameObject& go = child->gameObject();
    // Skipping an object skips its whole subtree, so ActiveSelf is enough here and no climb
    // through the parents is needed.
    if (!go.ActiveSelf() || go.DestroyPending()) continue;
    UIParts parts = UIParts::Of(go);
    Frame f = ChildFrame(frame, *child, parts.rect);
    // Each later match overwrites the earlier one, and the children are searched after their
    // parent, so the last button in drawing order wins.
    if (parts.button && parts.button->Enabled() && parts.rect && ScreenRectOf(f).Contains(p))
      hit = parts.button;
    FindButton(*child, f, p, hit);
  }
}

void CollectBelow(const Transform& parent, const Frame& frame, std::vector<UIDrawItem>& out) {
  for (const Transform* child : parent.Children()) {
    const GameObject& go = child->gameObject();
    if (!go.ActiveSelf() || go.DestroyPending()) continue;
    UIParts parts = UIParts::Of(go);
    Frame f = ChildFrame(frame, *child, parts.rect);
    Rect screen = parts.rect ? ScreenRectOf(f) : Rect{};
    // The image goes in before the text, so an object's text draws over its own image; its
    // children follow and draw over both.
    if (parts.image && parts.image->Enabled()) out.push_back({&go, screen, parts.image, nullptr});
    if (parts.text && parts.text->Enabled()) out.push_back({&go, screen, nullptr, parts.text});
    CollectBelow(*child, f, out);
  }
}

// The inactive object closest to the root on the way to go (the one to show first).
const GameObject* OutermostHidden(const GameObject& go) {
  // The climb goes on to the root and overwrites the result, so with a panel and its button both
  // inactive the panel is returned.
  const GameObject* hidden = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->Parent())
    if (!t->gameObject().ActiveSelf()) hidden = &t->gameObject();
  return hidden;
}

}  // namespace

void UISystem::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a zero or negative size never reaches the canvases.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
  layoutDirty_ = true;
}

void UISystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
  // Sorts even when the canvas was already known, so registering again puts a changed sortingOrder
  // into effect.
  SortCanvases();
}

void UISystem::Unregister(const Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::Register(UIListLayout& list) {
  if (std::find(lists_.begin(), lists_.end(), &list) == lists_.end()) lists_.push_back(&list);
}

void UISystem::Unregister(const UIListLayout& list) { std::erase(lists_, &list); }

void UISystem::SortCanvases() {
  // The stable sort keeps canvases of equal sortingOrder in the order they were registered.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

void UISystem::Refresh() {
  // Compares sizes per canvas, so one registered after the screen changed is also brought up to
  // date, before its layout runs.
  for (Canvas* c : canvases_)
    if (c->AppliedWidth() != screenWidth_ || c->AppliedHeight() != screenHeight_)
      c->ApplyScreen(screenWidth_, screenHeight_);
  // Lists are asked for a changed child order only when no pass is due yet; the first one that
  // reports it is enough.
  if (!layoutDirty_)
    for (const UIListLayout* list : lists_)
      if (list->OrderChanged()) {
        layoutDirty_ = true;
        break;
      }
  if (!layoutDirty_) return;
  // Cleared before the pass, so a mark set while the canvases lay out survives until the next
  // Refresh.
  layoutDirty_ = false;
  ++layoutPasses_;
  for (Canvas* c : canvases_) c->Layout();
}

UIButton* UISystem::ButtonAt(Vector2 screen) {
  UIButton* hit = nullptr;
  // Goes from the last drawn canvas to the first and stops at the first hit. It does not refresh,
  // so it tests against the last layout.
  for (auto it = canvases_.rbegin(); it != canvases_.rend() && !hit; ++it)
    FindButton((*it)->transform(), CanvasFrame(**it), screen, hit);
  return hit;
}

GameObject* UISystem::Find(std::string_view path) {
  if (path.empty() || !Engine::HasCurrent()) return nullptr;
  // The path is tried from the world's roots first, then below each canvas in sorting order, so a
  // root match wins.
  if (GameObject* found = Engine::Current().GetWorld().Find(path)) return found;
  for (Canvas* c : canvases_)
    if (GameObject* found = c->gameObject().FindChild(path)) return found;
  return nullptr;
}

ClickResult UISystem::Click(std::string_view path) {
  using Status = ClickResult::Status;
  // The checks below run from the object outwards to its state, and the first failure decides the
  // status. Overlap is not tested: a button covered by another can still be clicked by path.
  Refresh();
  std::string quoted;  // built by appends: g++ 12 at -O3 misreads "\"" + s + "\"" (-Wrestrict)
  quoted.append(1, '"').append(path).append(1, '"');
  GameObject* go = Find(path);
  if (!go) return {Status::Missing, "no interface object at " + quoted};
  UIButton* button = go->GetComponent<UIButton>();
  if (!button) return {Status::NoButton, quoted + " has no button"};
  if (!go->ActiveInHierarchy()) {
    const GameObject* hidden = OutermostHidden(*go);
    return {Status::Hidden,
            quoted + " is hidden (" + (hidden ? hidden->Path() : go->Path()) + " is inactive)"};
  }
  if (!button->Enabled()) return {Status::Disabled, quoted + ": its button is switched off"};
  if (!button->interactable) return {Status::NotInteractable, quoted + " is not interactable"};
  button->Click();
  return {Status::Clicked, ""};
}

void UISystem::CollectDrawList(std::vector<UIDrawItem>& out) {
  Refresh();
  // The caller may reuse one vector. Its items point at live objects and components, so they must
  // not outlast them.
  out.clear();
  for (Canvas* c : canvases_) CollectBelow(c->transform(), CanvasFrame(*c), out);
}

void UISystem::AddAtlas(const SpriteAtlas& atlas) {
  // An atlas added twice is held once and keeps its first place, which decides whose sprite
  // FindSprite returns for a shared name.
  if (std::find(atlases_.begin(), atlases_.end(), &atlas) == atlases_.end())
    atlases_.push_back(&atlas);
}

void UISystem::RemoveAtlas(const SpriteAtlas& atlas) { std::erase(atlases_, &atlas); }

const Sprite* UISystem::FindSprite(std::string_view name) const {
  for (const SpriteAtlas* atlas : atlases_)
    if (const Sprite* s = atlas->Find(name)) return s;
  return nullptr;
}

// ---- facades -------------------------------------------------------------------------------

namespace Screen {
int Width() {
  return Engine::HasCurrent() ? Engine::Current().GetUI().ScreenWidth()
                              : UISystem::kDefaultScreenWidth;
}
int Height() {
  return Engine::HasCurrent() ? Engine::Current().GetUI().ScreenHeight()
                              : UISystem::kDefaultScreenHeight;
}
// Needs a current engine, unlike Width and Height, which fall back to the defaults.
void SetSize(int width, int height) { Engine::Current().GetUI().SetScreenSize(width, height); }
}  // namespace Screen

namespace UI {
GameObject* Find(std::string_view path) { return Engine::Current().GetUI().Find(path); }
ClickResult Click(std::string_view path) { return Engine::Current().GetUI().Click(path); }
}  // namespace UI

}  // namespace engine
