#include "kernel/json/json_system.h"
#include "rules/records/progress_records.h"
#include "server_client/model/dynamic_records.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

using RecordFillingTest = EngineTest;

// The server sends a record's arrays whole, and a live record is filled with every reply that carries it: filling it
// again with the same reply must leave it as it was.
TEST_F(RecordFillingTest, ALiveRecordFilledTwiceWithOneReplyHoldsItsArraysOnce) {
    const JsonSystem json;
    const auto twice = [&json]<class T>(T record, std::string_view reply) {
        json.PopulateObject(reply, record);
        const std::string once = json.SerializeObject(record);
        json.PopulateObject(reply, record);
        EXPECT_EQ(json.SerializeObject(record), once);
        return Json::Parse(once);
    };
    EXPECT_EQ(twice(PlayerDynamicModel(),
                    R"({"ownedCharactersId":["a"],"ownedItemsId":["i"],"ownedBuildingsId":["b"]})")["ownedItemsId"],
              Json(Json::Array{"i"}));
    twice(CharacterDynamicModel(), R"({"equipped_items":["sword"],"inventories":["bag"]})");
    twice(ItemDynamicModel(), R"({"stats_modified":["ATTACK"],"stats_modified_values":["%5"]})");
    twice(QuestGroupDynamicModel(), R"({"quests":["q1","q2"]})");
    EXPECT_EQ(twice(QuestDynamicModel(), R"({"progress":[1.5,2],"visual_progress":["1"],"goal_start_amount":[3],
                                            "goal_completed":[true]})")["progress"],
              Json::Parse("[1.5,2]"));
}

}  // namespace
}  // namespace Norvane::Testing
