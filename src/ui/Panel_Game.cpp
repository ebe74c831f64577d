/*
 * Drives the main panel: it changes and displays the wallet, opens and closes the sub-panels and
 * the world map, and passes joystick events to the player. Init subscribes to the joystick and
 * sets the first display, and OnDisable removes the subscriptions. Money and unlock state live in
 * the shared game data, which is read afresh by each operation, so the panel keeps no copy that
 * could go stale. Scene-set references may be null, in which case the matching control is skipped.
 */
#include "ui/Panel_Game.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "economy/BuyButBase.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"
#include "services/AudioManager.h"
#include "ui/MoneyText.h"

namespace {

// Takes null so that callers need not check each optional scene reference themselves.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetButtonEnabled(engine::UIButton* button, bool enabled) {
  if (button) button->SetEnabled(enabled);
}

}  // namespace

// Binds names to member calls. The strings have to match the names used by the template's
// controls, so renaming a method here does not require touching the template, but changing a
// string does.
Panel_Game::Panel_Game() {
  // Operations the template's controls are bound to.
  DefineOperation("PlayButtonAudio", [this] { PlayButtonAudio(); });
  DefineOperation("CloseBalancePanel", [this] { CloseBalancePanel(); });
  DefineOperation("OpenPanelBossOffice", [this] { OpenPanelBossOffice(); });
  DefineOperation("OpenPanelStaffOffice", [this] { OpenPanelStaffOffice(); });
  DefineOperation("OpenWorldMap", [this] { OpenWorldMap(); });
  DefineOperation("CloseWorldMap", [this] { CloseWorldMap(); });
  DefineOperation("CloseTaskList", [this] { CloseTaskList(); });
  DefineOfferOperations();
}

void Panel_Game::Reflect(engine::FieldVisitor& v) {
  v("floatingJoystick", floatingJoystick);
  v("gold_Text", gold_Text);
  v("BalancePanel", BalancePanel);
  v("panel_Gold_Text", panel_Gold_Text);
  v("Image_Transform", Image_Transform);
  v("m_BalanceCarUI", m_BalanceCarUI);
  v("m_CoffinBuffUI", m_CoffinBuffUI);
  v("m_WitchHatUI", m_WitchHatUI);
  v("m_WorldButton", m_WorldButton);
  v("m_Button_0", m_Button_0);
  v("m_Button_1", m_Button_1);
  v("m_Unlock", m_Unlock);
  v("m_Arrow_0", m_Arrow_0);
  v("m_Arrow_1", m_Arrow_1);
  v("PanelBossOffice", PanelBossOffice);
  v("PanelBossOfficeList", PanelBossOfficeList);
  v("PanelStaffOffice", PanelStaffOffice);
  v("PanelStaffOfficeList", PanelStaffOfficeList);
  v("Task_Transform", Task_Transform);
  v("TaskButton_Transform", TaskButton_Transform);
  v("m_WorldMap", m_WorldMap);
}

// Needs a live GameManager; Instance is not checked here, so callers must not run before it
// exists.
GameData& Panel_Game::Data() { return GameManager::Instance->M_GameData(); }

void Panel_Game::Init() {
  Subscribe();
  // A stored game that can already buy (or has bought) the second scene finds the way to
  // the world map at once; afterwards the control follows the wallet.
  const GameData& data = Data();
  SetShown(m_WorldButton, data.isWorldMap || data.currencyData.gold >= kWorldMapPrice);
  UpdateUI();
}

// The handlers capture this, so they must not stay on the joystick once the panel is out of use.
void Panel_Game::OnDisable() { Unsubscribe(); }

// ---- wallet ------------------------------------------------------------------------------

void Panel_Game::UpdateAddGold(float num) {
  GameData& data = Data();
  data.currencyData.gold += num;
  // The limit is inclusive: 34900 plus a deposit of 100 gives 35000 and shows the control.
  if (data.currencyData.gold >= kWorldMapPrice && !data.isWorldMap) SetShown(m_WorldButton, true);
  UpdateUI();
}

void Panel_Game::UpdateReduceGold(float num) {
  GameData& data = Data();
  data.currencyData.gold -= num;
  if (data.currencyData.gold < kWorldMapPrice) SetShown(m_WorldButton, false);
  UpdateUI();
}

void Panel_Game::UpdateUI() {
  if (gold_Text) gold_Text->SetText(MoneyText::Wallet(Data().currencyData.gold));
}

// ---- offline reward ----------------------------------------------------------------------

void Panel_Game::ShowBalancePanel(float reward) {
  SetShown(BalancePanel, true);
  // Uses the wallet's own format, so a reward of 1500 reads "$1.5K" and one of 999 reads "$999".
  if (panel_Gold_Text) panel_Gold_Text->SetText(MoneyText::Wallet(reward));
}

void Panel_Game::CloseBalancePanel() {
  PlayButtonAudio();
  SetShown(BalancePanel, false);
}

// ---- office sub-panels -------------------------------------------------------------------

void Panel_Game::OpenPanelBossOffice() { OpenOffice(PanelBossOffice, PanelBossOfficeList); }

void Panel_Game::OpenPanelStaffOffice() { OpenOffice(PanelStaffOffice, PanelStaffOfficeList); }

// Shared by both offices. The buttons are initialised at each opening, after the panel is active,
// and null entries in the list are passed over. The game is saved last, after the buttons' Init
// has run.
void Panel_Game::OpenOffice(engine::GameObject* panel, const std::vector<BuyButBase*>& buttons) {
  PlayButtonAudio();
  SetShown(panel, true);
  for (BuyButBase* button : buttons)
    if (button) button->Init();
  Data().SaveData();
}

// ---- world map ---------------------------------------------------------------------------

// Scene buttons are switched off, not hidden: the map always shows both scenes.
void Panel_Game::OpenWorldMap() {
  PlayButtonAudio();
  SetShown(m_WorldMap, true);
  const GameData& data = Data();
  if (data.isWorldMap) {
    // The arrow marks the current scene, and only the other scene's button is enabled. In scene
    // ONE that means m_Arrow_0 is shown, m_Button_0 is off and m_Button_1 is on.
    const bool inOne = GameManager::Instance->sceneType == SceneType::ONE;
    // The null check has to come before gameObject(), since SetShown only guards against a null
    // object.
    SetShown(m_Unlock ? &m_Unlock->gameObject() : nullptr, false);
    SetShown(m_Arrow_0, inOne);
    SetShown(m_Arrow_1, !inOne);
    SetButtonEnabled(m_Button_0, !inOne);
    SetButtonEnabled(m_Button_1, inOne);
    return;
  }
  // Until the second scene is bought the player can only be in the first, so the arrow is fixed
  // there and neither scene button works.
  SetShown(m_Arrow_0, true);
  SetShown(m_Arrow_1, false);
  SetButtonEnabled(m_Button_0, false);
  SetButtonEnabled(m_Button_1, false);
  if (m_Unlock) {
    m_Unlock->gameObject().SetActive(true);
    // The buy button stays visible when gold is short and merely cannot be pressed. This is worked
    // out at opening, from the gold held at that moment.
    m_Unlock->interactable = data.currencyData.gold >= kWorldMapPrice;
  }
}

void Panel_Game::CloseWorldMap() {
  PlayButtonAudio();
  SetShown(m_WorldMap, false);
}

// ---- task list -------------------------------------------------------------------------

void Panel_Game::CloseTaskList() {
  PlayButtonAudio();
  // The list is looked up by name at each closing, and a missing child is simply ignored.
  SetShown(gameObject().FindChild("TaskListPanel"), false);
}

// ---- sound -------------------------------------------------------------------------------

void Panel_Game::PlayButtonAudio() {
  if (AudioManager::Instance) AudioManager::Instance->PlayMultipleSound("Button");
}

// ---- joystick ----------------------------------------------------------------------------

void Panel_Game::Subscribe() {
  // Clears earlier handlers first, so running Init again does not make each joystick event reach
  // the player twice.
  Unsubscribe();
  if (!floatingJoystick) return;
  // Remembers which joystick holds the handlers, so that Unsubscribe removes them from that one
  // even if floatingJoystick has since been changed.
  subscribed_ = floatingJoystick;
  moveStart_ = floatingJoystick->MoveStart.Add([this] { OnMoveStart(); });
  moving_ = floatingJoystick->Moving.Add([this](engine::Vector2 d) { OnMoving(d); });
  rotate_ = floatingJoystick->Rotate.Add([this](float angle) { OnRotat(angle); });
  moveEnd_ = floatingJoystick->MoveEnd.Add([this] { OnMoveEnd(); });
}

void Panel_Game::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_->MoveStart.Remove(moveStart_);
  subscribed_->Moving.Remove(moving_);
  subscribed_->Rotate.Remove(rotate_);
  subscribed_->MoveEnd.Remove(moveEnd_);
  // Marks the handlers as gone, which turns a repeated Unsubscribe into a no-op.
  subscribed_ = nullptr;
}

// The joystick steers the player only: CharacterManager.CharacterDictionary[0].
Character* Panel_Game::Player() {
  if (!CharacterManager::Instance) return nullptr;
  // Find yields a pointer to the stored entry, or null when key 0 is absent, so it is checked
  // before being dereferenced. The entry itself may also be null, which is why callers test the
  // result.
  Character** player = CharacterManager::Instance->CharacterDictionary.Find(0);
  return player ? *player : nullptr;
}

// Like the other three handlers, looks the player up anew for each event, so no pointer to a
// replaced player is kept, and events arriving while there is no player are dropped.
void Panel_Game::OnMoveStart() {
  if (Character* player = Player()) player->OnMoveStart();
}

void Panel_Game::OnMoving(engine::Vector2 direction) {
  if (Character* player = Player()) player->OnMoving(direction);
}

void Panel_Game::OnRotat(float angle) {
  if (Character* player = Player()) player->OnRotat(angle);
}

void Panel_Game::OnMoveEnd() {
  if (Character* player = Player()) player->OnMoveEnd();
}
