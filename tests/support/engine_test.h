#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace Norvane::Testing {

/// A new empty folder, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The project's tests/ folder.
std::filesystem::path TestsFolder();

/// A runtime without a window, on a simulated clock, with a data folder of its own. It sees content/, with
/// tests/content/ over it. The test fails on any logged error that it does not take with `TakeErrors`.
class EngineTest : public testing::Test {
protected:
    static constexpr std::int64_t kStartTime = 1'800'000'000;

    EngineTest();
    ~EngineTest() override;

    /// Drops the runtime and starts another on the same data folder, as the next start of the program would.
    /// Register types and put content again afterwards.
    void Restart(const std::function<void(RuntimeOptions&)>& adjust = nullptr);

    /// Loads a scene from the text of its list of objects: `Load(R"([{"name": "A", "components": {...}}])")`.
    Scene& Load(std::string_view objects, LoadMode mode = LoadMode::Single);
    /// The object of that name, active or not; throws when there is none.
    static SceneObject& Object(std::string_view name);
    template <class T>
    static T& Get(std::string_view objectName) {
        return Object(objectName).RequireComponent<T>();
    }

    void Frames(int count = 1);
    void Run(double seconds);
    /// Runs frames until the condition holds; false when that many simulated seconds pass first.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

    /// The error lines logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

    TempFolder dataFolder;
    /// Every line logged, of any level.
    std::vector<std::string> logLines;
    std::unique_ptr<Runtime> runtime;

private:
    std::vector<std::string> _errors;
    int _sceneCount = 0;
};

}  // namespace Norvane::Testing
