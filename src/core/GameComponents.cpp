/*
 * Ties each behaviour class of the game to the text name that scene and template files know it by.
 * One function makes one call per class, handing the registry the type as a template argument and
 * the name as a plain string. It keeps no state of its own. The calls have to be done before the
 * first scene is loaded, because GameManager is itself one of the registered behaviours and its
 * Awake goes on to load the templates. The includes above the function bring in the types named
 * there, so a new behaviour needs both an include and a line.
 */
#include "core/GameComponents.h"

#include "characters/Billboard.h"
#include "characters/CharacterManager.h"
#include "characters/FPSDisplay.h"
#include "characters/FixScale.h"
#include "characters/FollowPath.h"
#include "characters/FontSpacing.h"
#include "characters/FuDongEff.h"
#include "characters/PathDefine.h"
#include "characters/ProgressBar.h"
#include "characters/Rotate.h"
#include "characters/ScreenMessageCtr.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "economy/PlayerCapacityBuy.h"
#include "economy/PlayerPriceBuy.h"
#include "economy/PlayerSpeedBuy.h"
#include "economy/StaffCapacityBuy.h"
#include "economy/StaffCovnt.h"
#include "economy/StaffSpeedBuy.h"
#include "economy/TaskData.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/ComponentRegistry.h"
#include "props/BalanceCar.h"
#include "props/BossOffice.h"
#include "props/CineraryCasket.h"
#include "props/CineraryCasketManager.h"
#include "props/CineraryCasketMoney.h"
#include "props/Coffin.h"
#include "props/CoffinBuff.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/Corpse.h"
#include "props/DoktorAdd.h"
#include "props/Dollars.h"
#include "props/Door.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/GravePitStaff.h"
#include "props/Hearse.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "props/LineEffet.h"
#include "props/Money.h"
#include "props/PiggyBank.h"
#include "props/StaffOffice.h"
#include "props/Tombstone.h"
#include "props/WitchHat.h"
#include "services/AdvertisingManager.h"
#include "services/AudioManager.h"
#include "ui/Panel_BossOffice.h"
#include "ui/Panel_ConveyorBeltPurchase.h"
#include "ui/Panel_Game.h"
#include "ui/Panel_GraveyardPurchase.h"
#include "ui/Panel_StaffOffice.h"
#include "ui/SaveNotice.h"
#include "ui/TaskButton.h"
#include "ui/TaskItem.h"
#include "ui/UIManager.h"

// The compiler checks the type in each line but not the string, so a misspelt name still builds.
// The strings belong to the data files: if a class is renamed in C++, its string has to stay as it
// is unless the scenes and templates change with it.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  // GameData stores a list of the Task type nested in this class, so a change to that type reaches
  // the saved record as well.
  registry.Register<TaskData>("TaskData");
  registry.Register<TaskManager>("TaskManager");
  registry.Register<TaskItem>("TaskItem");
  registry.Register<TaskButton>("TaskButton");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<AdvertisingManager>("AdvertisingManager");
  registry.Register<PointManager>("PointManager");
  registry.Register<PathManager>("PathManager");
  registry.Register<PathDefine>("PathDefine");
  registry.Register<CharacterManager>("CharacterManager");
  registry.Register<FollowPath>("FollowPath");
  registry.Register<ProgressBar>("ProgressBar");
  registry.Register<ScreenMessageCtr>("ScreenMessageCtr");
  registry.Register<FontSpacing>("FontSpacing");
  registry.Register<FuDongEff>("FuDongEff");
  registry.Register<Rotate>("Rotate");
  // The registered name leaves out the namespace: UtilsComponents::Billboard is known to the data
  // as "Billboard", and FixScale below follows the same rule.
  registry.Register<UtilsComponents::Billboard>("Billboard");
  registry.Register<UtilsComponents::FixScale>("FixScale");
  registry.Register<FPSDisplay>("FPSDisplay");
  registry.Register<UIManager>("UIManager");
  // This name and those of the four purchase and office panels below are also template keys in
  // GameFactory. The two sets are separate: the key picks a template, while the name here picks a
  // behaviour.
  registry.Register<Panel_Game>("Panel_Game");
  registry.Register<Panel_GraveyardPurchase>("Panel_GraveyardPurchase");
  registry.Register<Panel_ConveyorBeltPurchase>("Panel_ConveyorBeltPurchase");
  registry.Register<Panel_StaffOffice>("Panel_StaffOffice");
  registry.Register<Panel_BossOffice>("Panel_BossOffice");
  registry.Register<SaveNotice>("SaveNotice");
  registry.Register<GravePit>("GravePit");
  registry.Register<GravePitCoffinManager>("GravePitCoffinManager");
  registry.Register<GravePitStaff>("GravePitStaff");
  // Not every template key has a behaviour of the same name. "VIPTombstone", "VIPCoffin" and
  // "Grass" are keys in GameFactory's table but are not registered here.
  registry.Register<Tombstone>("Tombstone");
  registry.Register<Money>("Money");
  registry.Register<CineraryCasketMoney>("CineraryCasketMoney");
  registry.Register<PiggyBank>("PiggyBank");
  registry.Register<Dollars>("Dollars");
  registry.Register<Unlock>("Unlock");
  // The spelling is part of the data: GameFactory uses the same "LineEffet" as template key and in
  // its path.
  registry.Register<LineEffet>("LineEffet");
  registry.Register<Corpse>("Corpse");
  registry.Register<Coffin>("Coffin");
  registry.Register<Hearse>("Hearse");
  registry.Register<ConveyorBelt>("ConveyorBelt");
  registry.Register<CoffinController>("CoffinController");
  registry.Register<Incinerator>("Incinerator");
  registry.Register<IncineratorCoffinManager>("IncineratorCoffinManager");
  registry.Register<CineraryCasketManager>("CineraryCasketManager");
  registry.Register<CineraryCasket>("CineraryCasket");
  registry.Register<StaffOffice>("StaffOffice");
  registry.Register<BossOffice>("BossOffice");
  registry.Register<Door>("Door");
  registry.Register<BalanceCar>("BalanceCar");
  registry.Register<CoffinBuff>("CoffinBuff");
  registry.Register<WitchHat>("WitchHat");
  registry.Register<DoktorAdd>("DoktorAdd");
  // None of the six names from here to the end is a key in GameFactory's table, so CreateCharacter
  // cannot make an object by them.
  registry.Register<PlayerSpeedBuy>("PlayerSpeedBuy");
  registry.Register<PlayerCapacityBuy>("PlayerCapacityBuy");
  registry.Register<PlayerPriceBuy>("PlayerPriceBuy");
  registry.Register<StaffSpeedBuy>("StaffSpeedBuy");
  registry.Register<StaffCovnt>("StaffCovnt");
  registry.Register<StaffCapacityBuy>("StaffCapacityBuy");
}
