#pragma once
// The heads-up display shown throughout play: the floating joystick that steers the player,
// the wallet and its money text, the offline-reward panel, the three boost offers, the two
// office sub-panels, the task rows and shortcuts and the world-map control. It shows the
// wallet (the game's Wallet) and follows its changes; UpdateAddGold / UpdateReduceGold pass
// a deposit or payment on to it. Made once per scene by UIManager; never hidden by the game.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Signal.h"
#include "platform/engine/Vector3.h"
#include "ui/PanelBase.h"

class BuyButBase;
class Character;
class GameData;
class SaveNotice;
class Wallet;

namespace engine {
class FloatingJoystick;
class GameObject;
class Transform;
class UIButton;
class UIText;
}  // namespace engine

class Panel_Game : public PanelBase {
 public:
  // Gold from which the second scene can be bought on the world map.
  static constexpr float kWorldMapPrice = 35000.0f;
  // Seconds from the end of a boost offer until its pickup is back in the yard.
  static constexpr float kOfferCooldown = 30.0f;

  // Scene-set (child paths of the template).
  engine::FloatingJoystick* floatingJoystick = nullptr;  // the on-screen stick
  engine::UIText* gold_Text = nullptr;                   // the wallet
  engine::GameObject* BalancePanel = nullptr;            // the offline-reward panel
  engine::UIText* panel_Gold_Text = nullptr;             // its amount
  engine::Transform* Image_Transform = nullptr;          // money icon; flying coins head here
  engine::GameObject* m_BalanceCarUI = nullptr;          // the three boost offers
  engine::GameObject* m_CoffinBuffUI = nullptr;
  engine::GameObject* m_WitchHatUI = nullptr;
  engine::GameObject* m_WorldButton = nullptr;  // opens the world map (see WorldButtonShown)
  engine::UIButton* m_Button_0 = nullptr;       // world map: go to scene ONE
  engine::UIButton* m_Button_1 = nullptr;       // world map: go to scene TWO
  engine::UIButton* m_Unlock = nullptr;         // world map: buy scene TWO
  engine::GameObject* m_Arrow_0 = nullptr;      // world map: "you are here" in ONE
  engine::GameObject* m_Arrow_1 = nullptr;      // ... in TWO
  engine::GameObject* PanelBossOffice = nullptr;
  std::vector<BuyButBase*> PanelBossOfficeList;  // its upgrade buttons
  engine::GameObject* PanelStaffOffice = nullptr;
  std::vector<BuyButBase*> PanelStaffOfficeList;
  engine::Transform* Task_Transform = nullptr;        // parent of the task rows
  engine::Transform* TaskButton_Transform = nullptr;  // parent of the task and office shortcuts
  engine::GameObject* m_WorldMap = nullptr;           // the world-map panel that OpenWorldMap shows
  SaveNotice* m_SaveNotice = nullptr;                 // news about the saved game

  Panel_Game();

  // Subscribes to the joystick and the wallet, then shows the wallet.
  void Init() override;
  // Per frame while the game is in play (UIManager); nothing to do yet.
  void MyUpdate() {}

  // The wallet (Wallet::Add / Spend). Neither saves: the callers' save points do.
  void UpdateAddGold(float num);
  void UpdateReduceGold(float num);
  void UpdateUI();
  // The world-map control stands once the other scene is unlocked (in scene TWO always), and
  // before that while the wallet holds the map's price.
  static bool WorldButtonShown(const GameData& data);

  // The offline-reward panel: shown with its amount, closed by its own control.
  void ShowBalancePanel(float reward);
  void CloseBalancePanel();

  // Office sub-panels: show, initialise their upgrade buttons, save.
  void OpenPanelBossOffice();
  void OpenPanelStaffOffice();

  // The boost offers (a pickup opened one and holds the player): accept asks for an ad; the
  // cooldowns close the offer, free the player and bring the pickup back after 30 s.
  void BalanceCarAdvertising();
  void CoffinBuffAdvertising();
  void WitchHatAdvertising();
  void BalanceCarCD();
  void CoffinBuffCD();
  void WitchHatCD();
  // Whether an ad asked for by an offer is still unanswered.
  bool OfferAdPending() const {
    return offerRequests_[0] || offerRequests_[1] || offerRequests_[2];
  }

  // The world map: m_WorldButton opens it, its own control closes it; the second scene is
  // bought for 35000 and the player switches between the two scenes there.
  void OpenWorldMap();
  void CloseWorldMap();
  void UnlockNewScene();
  void SceneSwitch(int id);

  // A short notice about the saved game (seconds <= 0: until HideSaveNotice).
  void ShowSaveNotice(std::string_view message, float seconds);
  void HideSaveNotice();

  // The task list (the child "TaskListPanel", opened by the task shortcuts) closes here.
  void CloseTaskList();

  // The sound "Button", for controls bound in the scene.
  void PlayButtonAudio();

  // The joystick's events, passed on to the player in this order and rhythm: move start on
  // touch; at every physics step off centre, moving then rotate; move end on release.
  void OnMoveStart();
  void OnMoving(engine::Vector2 direction);
  void OnRotate(float angle);
  void OnMoveEnd();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static GameData& Data();
  static Character* Player();
  void Subscribe();
  void Unsubscribe();
  void OpenOffice(engine::GameObject* panel, const std::vector<BuyButBase*>& buttons);
  void FollowWallet();
  void StopFollowingWallet();
  void OnWalletChanged();

  enum class Offer { BalanceCar, CoffinBuff, WitchHat };
  void DefineOfferOperations();
  void AskForOffer(Offer offer, std::string_view placement,
                   const std::function<void(bool)>& answer);
  void EndOffer(Offer offer, engine::GameObject* panel, std::function<void()> again);
  std::array<std::shared_ptr<int>, 3> offerRequests_;  // each offer's pending ad answer

  engine::FloatingJoystick* subscribed_ = nullptr;
  engine::SignalHandle moveStart_ = 0;
  engine::SignalHandle moving_ = 0;
  engine::SignalHandle rotate_ = 0;
  engine::SignalHandle moveEnd_ = 0;
  Wallet* followed_ = nullptr;
  engine::SignalHandle walletChanged_ = 0;
};
