/*
 * Gathers the text identifiers that other code uses to name menus, upgrade types, localization
 * sheets and localization keys. Menu ids come in two layers, a base set and a derived struct that
 * adds more, so both are reached through the derived name. The two getters hand out chosen subsets
 * as freshly built strings, while the constants themselves are compile-time pointers to literals.
 * Sheets and keys are separate constants, and a lookup needs a matching pair of them.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

struct ZandorMenus {
    static constexpr const char* MAIN_MENU = "MAIN_MENU";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* SETTINGS = "SETTINGS";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* VIDEO_MULTIPLIER = "VIDEO_MULTIPLIER";
    static constexpr const char* GENERIC = "GENERIC";
    static constexpr const char* LOADING = "LOADING";
    static constexpr const char* TEST = "TEST";
};

}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

// Inheriting makes the base ids usable from here, as in `MenuConstants::VIP`. These are `const
// char*`, so `==` between two of them compares addresses; compare through `std::string` to compare
// the text.
struct MenuConstants : Zandor::ZandorMenus {
    static constexpr const char* UPGRADES = "UPGRADES";
    static constexpr const char* FORMULA = "FORMULA";
    static constexpr const char* OFFER = "OFFER";
    static constexpr const char* GOLDEN_TOOL_OFFER = "GOLDEN_TOOL_OFFER";
    static constexpr const char* CLOSEST_RESOURCE_OFFER = "CLOSEST_RESOURCE_OFFER";
    static constexpr const char* BUY_MONEY_CONFIRMATION = "BUY_MONEY_CONFIRMATION";

    // The value drops the prefix of the constant's name: the text to match is "CONVERTER", not
    // "UPGRADES_TYPE_CONVERTER".
    static constexpr const char* UPGRADES_TYPE_CONVERTER = "CONVERTER";
    static constexpr const char* UPGRADES_TYPE_FARMING_TOOLS = "FARMING_TOOLS";
    static constexpr const char* UPGRADES_TYPE_CHARACTER_STATS = "CHARACTER_STATS";
    static constexpr const char* UPGRADES_TYPE_DEPOSIT = "DEPOSIT";
    static constexpr const char* UPGRADES_TYPE_BONUS = "BONUS";

    /// The types that a scene may name.
    static std::vector<std::string> GetUpgradeTypes() {
        // `UPGRADES_TYPE_BONUS` is not in this list, so a new type becomes available to scenes
        // only when it is added here as well.
        return {UPGRADES_TYPE_CONVERTER, UPGRADES_TYPE_FARMING_TOOLS, UPGRADES_TYPE_CHARACTER_STATS,
                UPGRADES_TYPE_DEPOSIT};
    }
    /// The menus that a sensor in the world may open.
    static std::vector<std::string> GetWorldMenus() { return {UPGRADES, VIP}; }
};

struct LanguageConstants {
    static constexpr const char* SHEET_COMMON = "COMMON";
    static constexpr const char* SHEET_UI = "UI";
    static constexpr const char* SHEET_CITIES = "CITIES";
    static constexpr const char* SHEET_ZONES = "ZONES";
    static constexpr const char* SHEET_BONUSES = "BONUSES";
    static constexpr const char* SHEET_TOOLS = "TOOLS";
    static constexpr const char* SHEET_SHOP = "SHOP";
    static constexpr const char* SHEET_PRODUCTS = "PRODUCTS";

    static constexpr const char* KEY_MISSING_MONEY_TITLE = "UI_MISSING_MONEY_TITLE";
    static constexpr const char* KEY_MISSING_GEMS_TITLE = "UI_MISSING_GEMS_TITLE";
    static constexpr const char* KEY_MISSING_MONEY_INFO = "UI_MISSING_MONEY_INFO";
    static constexpr const char* KEY_MISSING_GEMS_INFO = "UI_MISSING_GEMS_INFO";
    static constexpr const char* KEY_LEVEL_UP_CUSTOMER_MESSAGE = "UI_LEVEL_UP_CUSTOMER_MESSAGE";
    // The "{0}" is a slot inside the key itself, so this is a pattern for several keys rather than
    // one finished key.
    static constexpr const char* KEY_LEVEL_MAX_CUSTOMER_MESSAGE = "UI_LEVEL_MAX_CUSTOMER_MESSAGE_{0}";
    static constexpr const char* KEY_INITIAL_CUSTOMER_MESSAGE = "UI_INITIAL_CUSTOMER_MESSAGE_{0}";
    // `NumberUtils::ToReadableLevel` looks this up in `SHEET_COMMON`, while the short format below
    // is looked up in `SHEET_UI`.
    static constexpr const char* KEY_LEVEL_FORMAT = "CM_LEVEL_FORMAT";
    static constexpr const char* KEY_LEVEL_SHORT_FORMAT = "UI_LEVEL_SHORT_FORMAT";
    static constexpr const char* KEY_WORKBENCH = "UI_WORKBENCH";
    static constexpr const char* KEY_DEPOSIT = "UI_DEPOSIT";
    static constexpr const char* KEY_OFFER_DISCOUNT_OFF_FORMAT = "UI_DISCOUNT_OFF_FORMAT";
    static constexpr const char* KEY_OFFER_REWARD_FORMAT = "OFFER_REWARD_{0}_DESC";
};

}  // namespace Norvane::Kestro
