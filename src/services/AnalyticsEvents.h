#pragma once
// Every analytics event the game sends, with its fixed keys and values, in one place. Senders
// build the map with the helpers below and pass it to AdvertisingManager::LogReporting:
//
//     ads.LogReporting(AnalyticsEvents::kCoinGain,
//                      AnalyticsEvents::CoinGain(gm.m_TaskName, AnalyticsEvents::Number(piles
//                      * 10.0f),
//                                                AnalyticsEvents::kSourceIncome));
//
// Every value is text; numbers are written as decimal text (Number).
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "platform/engine/EventTracker.h"

namespace AnalyticsEvents {

using Values = engine::EventValues;

// --- event names -----------------------------------------------------------------------------
inline constexpr std::string_view kStartTutorial = "start_tutorial";
inline constexpr std::string_view kCompleteTutorial = "complete_tutorial";
inline constexpr std::string_view kLevelStart = "level_start";
inline constexpr std::string_view kCoinSpend = "coin_spend";
inline constexpr std::string_view kCoinGain = "coin_gain";
inline constexpr std::string_view kCompleteMission = "complete_mission";
inline constexpr std::string_view kLevelPass = "level_pass";
inline constexpr std::string_view kAdReward = "ad_reward";
inline constexpr std::string_view kAdPorter = "ad_porter";
inline constexpr std::string_view kAdInterstitial = "ad_interstitial";

// --- keys ------------------------------------------------------------------------------------
inline constexpr std::string_view kLevelMode = "level_mode";
inline constexpr std::string_view kLevelUnlock = "level_unlock";
inline constexpr std::string_view kLevelMission = "level_mission";
inline constexpr std::string_view kLevelTime = "level_time";
inline constexpr std::string_view kCoinSpendValue = "coin_spend_value";
inline constexpr std::string_view kCoinGainValue = "coin_gain_value";
inline constexpr std::string_view kCoinGainSource = "coin_gain_source";  // also of coin_spend
inline constexpr std::string_view kAdScene = "ad_scene";

// --- "level_unlock" values: the built facility (ids are appended) -----------------------------
inline constexpr std::string_view kUnlockCoffin = "coffin_";           // + cemetery id
inline constexpr std::string_view kUnlockConveyor = "conveyor";        // + belt id
inline constexpr std::string_view kUnlockIncinerator = "incinerator";  // + incinerator id
inline constexpr std::string_view kUnlockStaff = "staff";
inline constexpr std::string_view kUnlockBoss = "boss";
inline constexpr std::string_view kUnlockCash = "cash";  // the piggy bank

// --- "coin_gain_source" values ---------------------------------------------------------------
inline constexpr std::string_view kSourceConstruction = "construction";
inline constexpr std::string_view kSourceIncome = "income";
inline constexpr std::string_view kSourceMission = "mission";
inline constexpr std::string_view kUpgradePlayerSpeed = "upgrade_player_speed";
inline constexpr std::string_view kUpgradePlayerCapacity = "upgrade_player_capacity";
inline constexpr std::string_view kUpgradePlayerPrice = "upgrade_player_price";
inline constexpr std::string_view kUpgradeStaffSpeed = "upgrade_staff_speed";
inline constexpr std::string_view kUpgradeStaffCount = "upgrade_staff_count";
inline constexpr std::string_view kUpgradeStaffCapacity = "upgrade_staff_capacity";

// --- "ad_scene" values -----------------------------------------------------------------------
inline constexpr std::string_view kAdFreeConstruction = "Free_construction";
inline constexpr std::string_view kAdPlayerSpeed = "player_speed";
inline constexpr std::string_view kAdPlayerCapacity = "player_capacity";
inline constexpr std::string_view kAdPlayerPrice = "player_price";
inline constexpr std::string_view kAdStaffSpeed = "staff_speed";
inline constexpr std::string_view kAdStaffCount = "staff_count";
inline constexpr std::string_view kAdStaffCapacity = "staff_capacity";
inline constexpr std::string_view kAdBalanceCar = "Speed+30%";
inline constexpr std::string_view kAdCoffinBuff = "Money+50%";
inline constexpr std::string_view kAdWitchHat = "Quantity+2";

// --- numbers as text -------------------------------------------------------------------------
// The shortest decimal text that reads back as the same float, never in exponent form:
// 35000 -> "35000", -1 -> "-1", 12.5 -> "12.5", 0.1 -> "0.1".
std::string Number(float value);
std::string Number(int value);
// A task's award as reported: its last digit set to 0 (1234 -> 1230).
int AwardTens(int award);
// A task as reported: its name followed by its goal ("Bury coffins" + 10 -> "Bury coffins10").
std::string TaskLabel(std::string_view taskName, int maxValue);
// "1" in scene ONE, "2" in scene TWO.
std::string LevelMode(SceneType scene);

// --- maps ------------------------------------------------------------------------------------
// start_tutorial, complete_tutorial, ad_interstitial: one entry, empty key and value.
Values Empty();
Values LevelStart(SceneType scene, std::string_view unlock);
Values CoinSpend(std::string_view mission, std::string_view value, std::string_view source);
Values CoinGain(std::string_view mission, std::string_view value, std::string_view source);
// complete_mission: key = the task's name, value = its TaskLabel.
Values CompleteMission(std::string_view taskName, int maxValue);
Values LevelPass(SceneType scene, float levelTime);
// ad_reward and ad_porter.
Values AdScene(std::string_view scene);

}  // namespace AnalyticsEvents
