#pragma once

#include "devtools/samples/launcher.h"
#include "support/game_test.h"

namespace Norvane::Testing {

/// Starts a sample scene as `kestro --scene` does.
class SampleTest : public GameTest {
protected:
    /// Returns in the frame in which the scene has been loaded.
    void StartSample(std::string_view name) {
        PrepareBoot();
        GetScenes().Load(Samples::SelectSample(name));
        const std::string scene = fmt::format("samples/{}", name);
        ASSERT_TRUE(RunUntil([&] { return GetScenes().Find(scene) != nullptr; })) << scene;
    }
    /// Quits as closing the window does, and starts it again on the same data folder.
    void QuitAndStartSample(std::string_view name) {
        QuitGracefully(*runtime);
        GetClock().Skip(1);
        Restart();
        StartSample(name);
    }
};

}  // namespace Norvane::Testing
