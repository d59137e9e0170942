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

}  // namespace Norvane::Testing
