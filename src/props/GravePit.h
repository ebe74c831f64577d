#pragma once
// One cemetery plot (ids 0-13; 5-8 are the VIP plots). It buries the coffins of its queue one
// at a time, last laid first: the coffin arcs into the grave while the digger digs, then a
// tombstone drops onto the plot and calls its mourners; when they have mourned the tombstone
// leaves money piles here and frees the pit. The piles lie on a grid of 5 across and 3 deep,
// in layers of 15, and their count is saved in GameData::MoneyDic under the plot id.
#include <vector>

#include "props/PropsBase.h"

class Character;
class Coffin;
class GravePitCoffinManager;
class GravePitStaff;
class Money;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GravePit : public PropsBase {
 public:
  static constexpr int kFirstVipPlot = 5;
  static constexpr int kLastVipPlot = 8;
  static constexpr float kCoffinArcHeight = 1.0f;  // metres
  static constexpr float kCoffinArcSeconds = 0.5f;
  static constexpr float kCoffinRemoveSeconds = 1.0f;  // after landing
  static constexpr float kFillSeconds = 2.0f;          // burial object rising
  static constexpr float kFillHeight = 0.5f;           // its local y at the top
  static constexpr float kTombstoneDropHeight = 6.0f;  // metres above tombstonePos
  static constexpr float kTombstoneDropSeconds = 0.5f;
  // The pile grid, local metres per step.
  static constexpr float kPileAcross = -0.43f;  // x, 5 across
  static constexpr float kPileDeep = -0.69f;    // z, 3 deep
  static constexpr float kPileLayer = 0.15f;    // y, per 15 piles

  static bool IsVip(int plot) { return plot >= kFirstVipPlot && plot <= kLastVipPlot; }
  // Local position of pile m on the grid.
  static engine::Vector3 PileSlot(int m);

  // Scene-set (template).
  engine::Transform* tombstonePos = nullptr;
  engine::Transform* coffinPos = nullptr;
  engine::Transform* obj_Transform = nullptr;  // the burial object shown while filling
  engine::Transform* my0 = nullptr;            // pile grid of the ordinary plot
  engine::Transform* my1 = nullptr;            // pile grid of the VIP plot
  engine::GameObject* Lv0 = nullptr;
  engine::GameObject* Lv1 = nullptr;
  engine::GameObject* m_Scene0 = nullptr;
  engine::GameObject* m_Scene1 = nullptr;

  int id = 0;
  bool isBury = false;            // from taking a coffin until its tombstone has paid out
  int moneyNum = 0;               // piles owed here, shown or not
  std::vector<Money*> MoneyList;  // the piles shown, at most MoneyCollection::kMaxShownPiles
  GravePitCoffinManager* m_GravePitCoffinManager = nullptr;  // found at Init
  GravePitStaff* m_GravePitStaff = nullptr;                  // found at Init

  void Init(int plotId);
  void MyUpdate() override;
  // One burial: the top coffin of the queue into the grave.
  void CompleteTheCall();
  // The tombstone drops onto the plot.
  void BuryCeremony();
  // count more piles on the plot; the count is saved.
  void RefreshMoney(int count);
  // Every pile of the plot flies to the character and pays 10.
  void AddMoney(Character& character);
  void MyReset() override {}

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void FillGrave(Coffin& coffin);
  void SaveMoney();
};
