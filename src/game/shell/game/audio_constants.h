/*
 * Builds the names of the collect sounds by adding a random number to a fixed prefix, while the
 * product sound is one whole name.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

struct AudioConstants {
    static constexpr std::string_view kMoneyPrefix = "sound_kestro_collect_money_";
    static constexpr std::string_view kGemsPrefix = "sound_kestro_collect_gems_";
    static constexpr std::string_view kProduct = "sound_kestro_pop";

    static std::string GetRandomMoneySound() { return AnyVariantOf(kMoneyPrefix); }
    static std::string GetRandomGemsSound() { return AnyVariantOf(kGemsPrefix); }

private:
    static std::string AnyVariantOf(std::string_view prefix) {
        // A draw of 2 on the money prefix gives "sound_kestro_collect_money_2".
        return fmt::format("{}{}", prefix, GetRandom().Range(1, 4));
    }
};

}  // namespace Norvane::Kestro
