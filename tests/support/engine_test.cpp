/*
 * Owns the life of the runtime that an engine test runs on, and drives it frame by frame.
 * `Restart` builds a runtime, lays the test content over the shipped and listens to its log; the
 * constructor calls it too, so a first start and a later one take the same path. Logged errors
 * gather in `_errors` across restarts, and the destructor turns those still there into test
 * failures.
 */
#include "support/engine_test.h"

#include <cstdlib>

// SDL opens the session bus along with a window, and never shuts its library down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}

namespace Norvane::Testing {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "kestro-test-XXXXXX";
    // `mkdtemp` writes the chosen name over the six X's in place, so `pattern` holds the real path
    // only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TestsFolder() {
    return ShippedContentFolder().parent_path() / "tests";
}

EngineTest::EngineTest() {
    Restart();
}

EngineTest::~EngineTest() {
    // The runtime goes first, while `_errors` still stands, so that errors logged during shutdown
    // are reported as well.
    runtime.reset();
    for (const std::string& line : _errors) ADD_FAILURE() << "logged error: " << line;
}

void EngineTest::Restart(const std::function<void(RuntimeOptions&)>& adjust) {
    RuntimeOptions options{.dataFolder = dataFolder.Path()};
    // Read before the old runtime is dropped: simulated time carries on over a restart and never
    // falls back to `kStartTime`.
    options.simulatedStart = runtime ? runtime->GetClock().UtcNow() : FromUnixSeconds(kStartTime);
    if (adjust) adjust(options);
    runtime.reset();
    runtime = std::make_unique<Runtime>(options);
    GetContent().AddRoot(ShippedContentFolder());
    GetContent().AddRoot(TestsFolder() / "content");
    runtime->GetLogger().written.Add([this](LogLevel level, std::string_view line) {
        logLines.emplace_back(line);
        if (level == LogLevel::Error) _errors.emplace_back(line);
    });
}

Scene& EngineTest::Load(std::string_view objects, LoadMode mode) {
    const std::string name = fmt::format("test{}", ++_sceneCount);
    GetContent().Put(Scenes::FileOf(name), fmt::format("{{\"objects\": {}}}", objects));
    return GetScenes().Load(name, mode);
}

SceneObject& EngineTest::Object(std::string_view name) {
    SceneObject* object = GetScenes().FindObject(name, Inactive::Include);
    if (!object) throw std::out_of_range(fmt::format("no object is named {}", name));
    return *object;
}

void EngineTest::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Frame();
}

void EngineTest::Run(double seconds) {
    Frames(RoundToInt(seconds / Clock::kFixedStep));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame and once more after the last, so zero seconds
    // still gives it one test.
    for (int left = RoundToInt(seconds / Clock::kFixedStep); !condition(); --left) {
        if (left == 0) return false;
        runtime->Frame();
    }
    return true;
}

}  // namespace Norvane::Testing

// The GL driver keeps a few blocks in its globals. Unloaded, it would leave them to the leak checker without an owner.
extern "C" int dlclose(void*) {
    return 0;
}
