/*
 * Starts, drives and takes apart one running game. Construction stores it in a thread-local
 * pointer, through which the accessors at the end reach its clock, content and scenes. A frame
 * then calls scenes, routines and phase signals in a fixed order, and destruction releases the
 * parts by hand, as they ask for one another until the end.
 */
#include "platform/scene/runtime.h"

#include "platform/platform_types.h"
#include "platform/scene/frame_callbacks.h"

#include <atomic>

namespace Norvane::Engine {
namespace {

thread_local Runtime* current = nullptr;

/// Apart from the look for the runtime, which is asked for many times a frame, so that the look keeps to a few
/// instructions.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNoRuntime() {
    throw std::logic_error("There is no runtime on this thread");
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)),
      _clock(_options.simulatedStart),
      _random(_options.seed),
      _appContainer(std::make_unique<Container>()),
      _scenes(std::make_unique<Scenes>(*_appContainer)) {
    // A throw here skips the destructor, so `current` stays on the runtime that already holds the
    // thread.
    if (current) throw std::logic_error("There is a runtime already");
    RegisterPlatformTypes(_types);
    current = this;
}

// From the top down, so that whatever is being released still finds what it stands on.
Runtime::~Runtime() {
    _scenes->UnloadAll();
    _routines.StopAll();
    _posted.clear();
    // The scenes' own containers were made with the app container as their parent, so they go
    // before it.
    _scenes->_finishedScenes.clear();
    _appContainer.reset();
    _scenes->DestroyPending();
    _content = Content();
    while (!_modules.empty()) {
        // A destructor that asks for a module again makes a new one at the back of the list, and
        // the loop then takes that one too.
        const auto last = std::move(_modules.back());
        _modules.pop_back();
        // Gone before it ends, as it is from the list, for what its destructor asks for.
        _byIndex[last.first] = nullptr;
    }
    _scenes.reset();
    // Cleared last, as the destructors above may still ask for `Current()`.
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) [[unlikely]]
        ThrowNoRuntime();
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

std::size_t Runtime::NextModuleIndex() {
    // Shared by the runtimes of all threads, hence atomic.
    static std::atomic<std::size_t> next = 0;
    return next++;
}

Connection Runtime::EveryFrame(FramePhase phase, Action work) {
    return _phases[static_cast<std::size_t>(phase)].Connect([work = std::move(work)] { CallAndLog(work); });
}

void Runtime::Post(Action work) {
    _posted.push_back(std::move(work));
}

void Runtime::Frame(double seconds) {
    FrameCallbacks& components = *_scenes->_callbacks;
    // Taken before anything runs, so that work posted during this frame, even by other posted
    // work, waits for the next one.
    const std::vector<Action> posted = std::exchange(_posted, {});
    _clock.BeginFrame(seconds);
    _scenes->RunQueuedOperations();
    Run(FramePhase::Input);
    while (_clock.TakeFixedStep()) {
        components.RunFixedUpdates();
        Run(FramePhase::Physics);
    }
    for (const Action& work : posted) CallAndLog(work);
    Run(FramePhase::Completions);
    _scenes->TickContainers();
    components.RunUpdates();
    _routines.ResumeAfterUpdate();
    Run(FramePhase::Tweens);
    Run(FramePhase::Animators);
    components.RunLateUpdates();
    Run(FramePhase::Camera);
    Run(FramePhase::Layout);
    Run(FramePhase::Particles);
    _routines.ResumeAtEndOfFrame();
    _scenes->DestroyPending();
    Run(FramePhase::EndOfFrame);
}

void Runtime::SetFocused(bool focused) {
    // The new value is stored before the notices go out, so listeners that ask `IsFocused()` see
    // it. A repeated value notifies nobody.
    if (std::exchange(_focused, focused) == focused) return;
    _scenes->NotifyComponents([focused](Component& component) { component.WhenFocusChanged(focused); });
    CallAndLog([&] { focusChanged(focused); });
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) return;
    _scenes->NotifyComponents([paused](Component& component) { component.WhenPauseChanged(paused); });
    CallAndLog([&] { pauseChanged(paused); });
}

void Runtime::NotifyQuit() {
    // Set before the notices, so that a listener that calls this again returns here.
    if (std::exchange(_quitNotified, true)) return;
    _scenes->NotifyComponents([](Component& component) { component.WhenQuitting(); });
    CallAndLog(quitting);
}

Clock& GetClock() {
    return Runtime::Current().GetClock();
}

Random& GetRandom() {
    return Runtime::Current().GetRandom();
}

TypeRegistry& GetTypes() {
    return Runtime::Current().GetTypes();
}

Content& GetContent() {
    return Runtime::Current().GetContent();
}

Scenes& GetScenes() {
    return Runtime::Current().GetScenes();
}

}  // namespace Norvane::Engine
