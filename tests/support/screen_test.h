#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "support/game_test.h"

namespace Norvane::Testing {

/// A window as a player has it: its language and size in pixels.
struct Screen {
    std::string language;
    Vec2 size;
};

/// A game started in the parameter's language and window size.
class ScreenTest : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = GetParam().language;
            options.screenSize = GetParam().size;
        });
    }
};

inline void PrintTo(const Screen& screen, std::ostream* out) {
    *out << fmt::format("{} at {}x{}", screen.language, screen.size.x, screen.size.y);
}

/// Names a case by its screen, as "en_540x960".
inline std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
    return fmt::format("{}_{}x{}", info.param.language, info.param.size.x, info.param.size.y);
}

/// A window in a city, by its level: 0 for the first.
struct ScreenInCity {
    Screen screen;
    int city;
};

inline void PrintTo(const ScreenInCity& tried, std::ostream* out) {
    *out << fmt::format("city {}, {} at {}x{}", tried.city, tried.screen.language, tried.screen.size.x,
                        tried.screen.size.y);
}

/// Names a case by its city and screen, as "City1_es_1200x1600".
inline std::string ScreenInCityName(const testing::TestParamInfo<ScreenInCity>& info) {
    return fmt::format("City{}_{}_{}x{}", info.param.city, info.param.screen.language, info.param.screen.size.x,
                       info.param.screen.size.y);
}

}  // namespace Norvane::Testing
