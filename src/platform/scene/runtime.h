#pragma once

#include <array>
#include <filesystem>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/content.h"
#include "platform/scene/scene.h"

namespace Norvane::Engine {

struct RuntimeOptions {
    /// The persistent-data folder.
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
    /// When set, the clocks start at this date and move only with the frames.
    std::optional<DateTime> simulatedStart;
    bool debugBuild = false;
    /// The device language, as a two-letter code.
    std::string language = "en";
    /// In pixels.
    Vec2 screenSize{540, 960};
};

/// The places in a frame where the engine's modules do their work, in order. Components' callbacks and routines
/// run where the comments say.
enum class FramePhase {
    Input,
    // Zero or more times: FixedUpdate, then
    Physics,
    Completions,  ///< of HTTP requests and SDK calls
    // Update, then routines
    Tweens,
    Animators,
    // LateUpdate
    Camera,
    Layout,
    Particles,
    // routines that wait for the end of the frame, then destruction
    EndOfFrame,
    Count,
};

/// One running game: its clocks, content, scenes and the engine's modules. There is one at a time, and it is the only
/// mutable global, so a test can start and drop a whole game.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    ~Runtime();

    /// Throws when there is none.
    static Runtime& Current();
    /// Null when there is none, and on every thread but its own.
    static Runtime* TryCurrent();

    const RuntimeOptions& Options() const { return _options; }
    bool IsDebugBuild() const { return _options.debugBuild; }
    const std::filesystem::path& DataFolder() const { return _options.dataFolder; }
    Vec2 ScreenSize() const { return _options.screenSize; }
    void SetScreenSize(Vec2 size) { _options.screenSize = size; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

    Logger& GetLogger() { return _logger; }
    Clock& GetClock() { return _clock; }
    Random& GetRandom() { return _random; }
    TypeRegistry& GetTypes() { return _types; }
    Content& GetContent() { return _content; }
    Scenes& GetScenes() { return *_scenes; }
    RoutineScheduler& GetRoutines() { return _routines; }
    Container& AppContainer() { return *_appContainer; }

    /// The one instance of an engine module (the tween runner, the physics world...), made at first use from
    /// `T(Runtime&)` or `T()`. Modules outlive the scenes, and are destroyed last made first.
    template <class T>
    T& Module() {
        const std::size_t index = ModuleIndex<T>();
        if (index < _byIndex.size() && _byIndex[index]) return *static_cast<T*>(_byIndex[index]);
        return MakeModule<T>(index);
    }
    /// What `work` throws is logged.
    Connection EveryFrame(FramePhase phase, Action work);
    /// Runs `work` in the `Completions` phase of the next frame.
    void Post(Action work);

    /// Runs one frame that took this long, without drawing it.
    void Frame(double seconds = Clock::kFixedStep);

    // The window, or whatever stands in for it, reports these. Active components hear of a change first, then
    // the signals below.
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    /// Sends the quit notice, once.
    void NotifyQuit();
    bool IsFocused() const { return _focused; }
    bool IsPaused() const { return _paused; }
    Signal<bool> focusChanged;
    Signal<bool> pauseChanged;
    Signal<> quitting;

    /// Asks the program to quit as if its window had been closed.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    /// Each kind of module is numbered once, in the order that kinds are first asked for, by any runtime: its place in
    /// `_byIndex`, so that a module is found without a search, whatever the kinds' addresses.
    static std::size_t NextModuleIndex();
    template <class T>
    static std::size_t ModuleIndex() {
        static const std::size_t index = NextModuleIndex();
        return index;
    }
    /// Makes the module of the kind numbered `index`: kept apart from the look, which nearly every call takes, so that
    /// the look stays short enough to be written out where it is asked.
    template <class T>
    [[gnu::noinline]] T& MakeModule(std::size_t index) {
        std::shared_ptr<T> module;
        if constexpr (std::is_constructible_v<T, Runtime&>) {
            module = std::make_shared<T>(*this);
        } else {
            module = std::make_shared<T>();
        }
        if (index >= _byIndex.size()) _byIndex.resize(index + 1);
        _byIndex[index] = module.get();
        _modules.emplace_back(index, module);
        return *module;
    }
    void Run(FramePhase phase) { _phases[static_cast<std::size_t>(phase)](); }

    RuntimeOptions _options;
    Logger _logger;
    Clock _clock;
    Random _random;
    TypeRegistry _types;
    Content _content;
    RoutineScheduler _routines;
    std::array<Signal<>, static_cast<std::size_t>(FramePhase::Count)> _phases;
    /// The modules in the order made, each with the number of its kind.
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> _modules;
    /// The modules by the number of their kind; null for a kind that this runtime has not made.
    std::vector<void*> _byIndex;
    std::vector<Action> _posted;
    std::unique_ptr<Container> _appContainer;
    std::unique_ptr<Scenes> _scenes;
    int _targetFrameRate = 60;
    bool _focused = true, _paused = false, _quitRequested = false, _quitNotified = false;
};

/// `GetModule<Preferences>()`
template <class T>
T& GetModule() {
    return Runtime::Current().Module<T>();
}

}  // namespace Norvane::Engine
