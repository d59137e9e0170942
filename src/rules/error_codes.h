/*
 * Gives each result of the game one distinct integer, so that a plain `int` can carry it. Codes
 * are grouped mostly by the hundred, one group for a feature, and the gaps within a group are
 * unassigned. General success is `ResultOK`, which is 1, while 0 is a fatal error, so a result has
 * to be compared with a named constant and not tested for truth. `GetStringFromCode` turns a code
 * into a name.
 */
#pragma once

#include "platform/engine.h"

/// The failures that the server, the client and the rules report. A block's `…None` code is its neutral value.
namespace Norvane::Core::ErrorCodes {

// General
inline constexpr int None = 99;
// The one negative code, so a test for values below 0 finds nothing else.
inline constexpr int NotImplemented = -1;
// Zero is a failure here, so a zero-initialised result reads as a fatal error and not as success.
inline constexpr int ResultFatalError = 0;
inline constexpr int ResultOK = 1;
inline constexpr int ResultCallError = 2;
inline constexpr int UnexpectedException = 3;
inline constexpr int ConnectionError = 4;
inline constexpr int ErrorDownloadingGameData = 5;
inline constexpr int UserBanned = 6;
inline constexpr int ProxyError = 7;
inline constexpr int BadSign = 10;
inline constexpr int BadParameters = 11;
inline constexpr int ClientVersionRequireUpdate = 12;
inline constexpr int ServerUnderMaintenance = 13;
// The session codes are general ones too, though they start at 100, just past `None` at 99.
inline constexpr int ResultSessionNotFound = 100;
inline constexpr int ResultSessionAnotherDevice = 101;

// Buildings
inline constexpr int BuildingsNone = 200;
inline constexpr int BuildingsNoResources = 201;
inline constexpr int BuildingsInvalidOperation = 202;
inline constexpr int BuildingsInvalidDefinition = 203;
inline constexpr int BuildingsMainBuildingMissing = 204;
inline constexpr int BuildingsInvalidMainBuildingLevel = 205;
inline constexpr int BuildingsMaxQuantityReached = 206;
inline constexpr int BuildingsMaxLevelReached = 207;
// The ending 11 marks an invalid template id in the item, inventory, character, chest and skin
// groups as well: 311, 511, 611, 1811 and 2011.
inline constexpr int BuildingsInvalidTemplateId = 211;
inline constexpr int BuildingsNoProduction = 212;
// The ending 13 recurs likewise for an invalid instance id, in 313, 513, 613 and 1813.
inline constexpr int BuildingsInvalidInstanceId = 213;
inline constexpr int BuildingsInvalidId = 214;
inline constexpr int BuildingUsedId = 215;
inline constexpr int BuildingStateInvalid = 216;
inline constexpr int BuildingsWorkerNotAvailable = 217;
inline constexpr int BuildingsMaxWorkersUsed = 218;
// An ending of 50 stands for an invalid time in several groups, as in 350, 550, 650, 1850 and
// 2050.
inline constexpr int BuildingsInvalidTime = 250;

// Items and skills
inline constexpr int ItemsNone = 300;
inline constexpr int ItemsNotStackable = 301;
inline constexpr int ItemsInvalidOperation = 302;
inline constexpr int ItemsNoQuantity = 304;
inline constexpr int ItemsUnknownError = 310;
inline constexpr int ItemsInvalidTemplateId = 311;
inline constexpr int ItemsInvalidInstanceId = 313;
inline constexpr int ItemsInvalidTime = 350;
// The item failures go on past the time code, so 350 doesn't close this group.
inline constexpr int ItemsCraftingInsufficientItems = 351;
inline constexpr int ItemsSourceItemNotFound = 352;
inline constexpr int ItemsCraftingNotEnoughResources = 353;
inline constexpr int ItemsNotUpgradable = 354;
// Neutral for skills although it lies inside the 300s, so a range test on the hundred can't tell
// skills from items.
inline constexpr int SkillsNone = 355;
inline constexpr int SkillsNotUpgradable = 356;
inline constexpr int SkillsSourceItemNotFound = 357;
inline constexpr int SkillResourceNoQuantity = 358;
// Stands alone in the 400s, outside the numbers of the items and skills above it.
inline constexpr int UnableToLoadUser = 400;

// Inventory
inline constexpr int InventoryNone = 500;
inline constexpr int InventoryInvalidItem = 501;
inline constexpr int InventoryFull = 507;
inline constexpr int InventoryInvalidTemplateId = 511;
inline constexpr int InventoryInvalidSlot = 512;
inline constexpr int InventoryInvalidInstanceId = 513;
inline constexpr int InventoryInvalidTime = 550;

// Characters
inline constexpr int CharacterNone = 600;
inline constexpr int CharacterNoResources = 601;
inline constexpr int CharacterNoFragments = 602;
inline constexpr int CharacterInvalidDefinition = 603;
inline constexpr int CharacterMaxLevelNeeded = 605;
inline constexpr int CharacterMaxRarityReached = 607;
inline constexpr int CharacterUnknownError = 610;
inline constexpr int CharacterInvalidTemplateId = 611;
inline constexpr int CharacterInvalidInstanceId = 613;
inline constexpr int CharacterInvalidTime = 650;

// Gacha and spins
inline constexpr int GachaNotFound = 700;
// This group has no neutral code: its 700 is already a failure. A multiple of 100 is therefore not
// neutral in general; 800, 900, 1100 and 1500 are failures as well.
inline constexpr int GachaConfigurationNotFound = 701;
inline constexpr int SpinsConfigurationNotFound = 702;
inline constexpr int SpinNotFound = 703;
inline constexpr int SpinNotEnoughResources = 704;
inline constexpr int SpinNotActive = 705;
inline constexpr int SpinInvalidDate = 706;

// Purchases
inline constexpr int InAppNotFound = 800;
inline constexpr int InGameNotFound = 801;
inline constexpr int InGameInsufficientResources = 802;
inline constexpr int InAppInvalidReceipt = 803;

// User
inline constexpr int UsedOrInvalidNick = 900;
inline constexpr int UserAlreadyHasNick = 901;
inline constexpr int UserUnknownResource = 902;
inline constexpr int UserResourcePremiumNotFound = 903;
inline constexpr int UserFillWarehouseInsufficientPremium = 904;
inline constexpr int UserFillAlreadyMax = 905;
// Listed with the user codes but numbered 1000, outside their 900s.
inline constexpr int ResultBIErrorCreatePlayerError = 1000;

// Quests and inbox
inline constexpr int QuestsNotFound = 1100;
inline constexpr int QuestsNotComplete = 1101;
inline constexpr int QuestsUnableToClaimUnknown = 1102;
inline constexpr int QuestsAlreadyClaimed = 1103;
// A success inside the list of failures, and different from `ResultOK`; a test for 1 alone would
// miss it.
inline constexpr int InBoxOk = 1200;
inline constexpr int InBoxMessageNotFound = 1201;
inline constexpr int InBoxMessageHasNoRewards = 1202;

// Sales
inline constexpr int SaleTierNotFound = 1301;
// Sales and incremental sales take the 1300s and 1400s, and both start at 01 with no neutral code.
inline constexpr int SaleNotFound = 1302;
inline constexpr int SaleIndexInvalid = 1303;
inline constexpr int IncrementalSaleNotFound = 1401;
inline constexpr int IncrementalSaleNotEnoughtResources = 1402;
inline constexpr int IncrementalSalePurchaseLimitReached = 1403;

// Friends
inline constexpr int FriendsInvalidUser = 1500;
inline constexpr int FriendsMaxFriendsReached = 1501;
inline constexpr int FriendsUserAlreadyFriend = 1502;
inline constexpr int FriendsUserAlreadyPending = 1503;
inline constexpr int FriendsUserNotPending = 1504;
// Distinct from 1501 and 1507: three separate limits have their own codes, so callers can tell
// which one was hit.
inline constexpr int FriendsOtherMaxFriendsReached = 1505;
inline constexpr int FriendsNotFriends = 1506;
inline constexpr int FriendsTodayMaxFriendsReached = 1507;

// Combat log
inline constexpr int CombatLogNone = 1600;
inline constexpr int CombatLogInvalidRevengeId = 1601;
inline constexpr int CombatLogCombatCannotBeAvenged = 1602;
inline constexpr int CombatLogRevengeInvalidOpponent = 1603;

// Clans
inline constexpr int ClanNone = 1700;
inline constexpr int ClanCreateInvalidName = 1701;
inline constexpr int ClanCreateNameAlreadyUsed = 1702;
inline constexpr int ClanCreateNotEnoughLevel = 1703;
inline constexpr int ClanCreateNotEnoughResources = 1704;
inline constexpr int ClanUserAlreadyBelongsToAClan = 1705;
inline constexpr int ClanUserMustWaitAfterJoinOrBeExpelled = 1706;
inline constexpr int ClanNotInClan = 1707;
inline constexpr int ClanNotEnoughtPermissions = 1708;
inline constexpr int ClanDoesNotExists = 1709;
inline constexpr int ClanJoinMemberLimitReached = 1710;

// Chests
inline constexpr int ChestsNone = 1800;
inline constexpr int ChestsNotEnoughResources = 1801;
inline constexpr int ChestsInvalidTemplateId = 1811;
inline constexpr int ChestsInvalidInstanceId = 1813;
inline constexpr int ChestsInvalidState = 1816;
inline constexpr int ChestsInvalidTime = 1850;

// Social-network links
inline constexpr int SocialNetworkLinkNone = 1900;
inline constexpr int SocialNetworkLinkAlreadyExists = 1901;
inline constexpr int SocialNetworkLinkDoesNotExist = 1902;

// Skins
inline constexpr int SkinNone = 2000;
inline constexpr int SkinInvalidOperation = 2002;
inline constexpr int SkinInvalidTemplateId = 2011;
inline constexpr int SkinInvalidTime = 2050;

// Flash sales and cross-promotion
inline constexpr int FlashSalesNone = 2100;
inline constexpr int FlashSalesInvalidId = 2101;
inline constexpr int FlashSalesInvalidStaticId = 2102;
// The only code of the 2200s, which have no neutral value.
inline constexpr int VantrelInvalidCampaignId = 2201;

}  // namespace Norvane::Core::ErrorCodes

namespace Norvane::Core::ErrorCodesInverse {

/// The name under which analytics knows a code. `NotImplemented` and `ProxyError` have none.
std::string GetStringFromCode(int code, std::string_view defaultString);

}  // namespace Norvane::Core::ErrorCodesInverse
