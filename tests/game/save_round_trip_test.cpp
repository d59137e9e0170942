#include "framework/core/save/save_system.h"
#include "game/shell/game/game_system.h"
#include "services/save/save_service.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

using Zandor::ZandorPersistentData;

using SaveRoundTripTest = GameTest;

// Reading fills a new model, whose records start from their defaults: what a save holds must not come out twice.
TEST_F(SaveRoundTripTest, ASaveReadBackWritesTheSameText) {
    Boot();
    const auto isPlaying = [] {
        auto* game = GetScenes().FindComponent<Kestro::IGameSystem>();
        return game && game->IsPlaying();
    };
    ASSERT_TRUE(RunUntil(isPlaying, 30));
    Run(10);

    const auto& serializer = Resolve<Core::GameSaveSerializerService<ZandorPersistentData>>();
    const auto model =
        Resolve<Core::IPersistentModelGeneratorService<ZandorPersistentData>>().GeneratePersistentModel();
    const std::string saved = serializer.Serialize(*model);
    ASSERT_FALSE(saved.empty());
    const auto loaded = serializer.Deserialize(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(serializer.Serialize(*loaded), saved);
}

}  // namespace
}  // namespace Norvane::Testing
