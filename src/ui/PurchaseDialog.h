#pragma once
// What the four purchase dialogs share (the cemetery, belt, staff-office and boss-office
// panels): the short tip, the cancel control, and buying through the area's unlock pad.
//
// A dialog never builds on its own: it pays what the pad still lacks into the pad's progress
// record and lets the pad complete, so the progress record, the task counter, the reports,
// the pad's retirement, world construction and the save all happen exactly as when the player
// fills the pad by standing on it, and what the pad built cannot be bought again. An ad-paid
// pad (price -1) is paid by its ad, asked for as the pad asks for it: the dialog never takes
// -1 as a price (deducting it would add gold).
//
// BuyingTips shows a text for a second; every call starts its own one-second timer, and the
// first timer to end hides whatever tip is shown then.
#include <memory>
#include <string>
#include <string_view>

#include "core/EventType.h"
#include "economy/TaskEnums.h"
#include "ui/PanelBase.h"

class Unlock;

namespace engine {
class UIText;
}

class PurchaseDialog : public PanelBase {
 public:
  static constexpr float kTipSeconds = 1.0f;
  static constexpr const char* kQuestion = "是否要解锁";
  static constexpr const char* kNoGold = "金币不足!";

  engine::UIText* buyingTips = nullptr;  // scene-set: the short message

  // The confirm control.
  virtual void BuyBut() = 0;
  // The cancel control: the dialog hides and the player may move.
  virtual void NoBuyBut();
  // Shows text for a second.
  void BuyingTips(const std::string& text);
  // The tip shown now; empty when none is.
  std::string ShownTip() const;

  // "是否要解锁" + the catalogue entry's name + "?" (是否要解锁3号墓地? for cemetery 2).
  static std::string Question(Area area, int entry);
  // The open pad that builds that kind's otherId, or null.
  static Unlock* OpenPad(EventType kind, int otherId);

 protected:
  PurchaseDialog();

  // How a purchase through a pad went.
  enum class Outcome {
    Refused,  // not enough gold or not available yet: the tip says which; nothing changed
    Built,    // it already stands: nothing to buy
    Paid,     // the pad holds its whole price now; Complete builds
    AdAsked,  // an ad-paid pad asked for its ad; a watched ad builds
  };
  // The purchase of the catalogue entry `entry` of area, built by the pad of kind for
  // otherId; tablePrice is what the thing costs when no pad is open for it.
  Outcome BuyThroughPad(Area area, int entry, EventType kind, int otherId, float tablePrice,
                        bool built);
  // Completes the pad of kind for otherId if it is still open (a fully paid pad builds).
  static void Complete(EventType kind, int otherId);
  static void FreePlayer();

 private:
  void HideTip();
  // Dropped with the dialog: a tip timer that ends after the dialog is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
