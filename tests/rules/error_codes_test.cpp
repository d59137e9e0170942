/*
 * Looks up names by error code, first for chosen codes and then across the whole range, where
 * names must be unique and their number fixed.
 */
#include "rules/error_codes.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

TEST(ErrorCodesTest, NamesAreFoundForEveryCodeButTwo) {
    const std::pair<int, const char*> rows[] = {{101, "ResultSessionAnotherDevice"},
                                                {1200, "InBoxOk"},
                                                {215, "BuildingUsedId"},
                                                {2201, "VantrelInvalidCampaignId"},
                                                {7, "Unknown"},
                                                {-1, "Unknown"},
                                                {20000, "Unknown"},
                                                {30100, "Unknown"},
                                                {8, "Unknown"}};
    // The second argument comes back for a code without a name, whether it is negative, in a gap
    // or far too large.
    for (const auto& [code, name] : rows)
        EXPECT_EQ(ErrorCodesInverse::GetStringFromCode(code, "Unknown"), name) << code;

    // All the codes lie below 2300; each of the 136 named has a name of its own.
    std::set<std::string> names;
    for (int code = -1; code < 2300; ++code) {
        const std::string name = ErrorCodesInverse::GetStringFromCode(code, "");
        // insert reports false for a name already seen, so two codes sharing one fail here.
        if (!name.empty()) EXPECT_TRUE(names.insert(name).second) << name;
    }
    // Must change whenever a named code is added or removed.
    EXPECT_EQ(names.size(), 136);
}

}  // namespace
}  // namespace Norvane::Testing
