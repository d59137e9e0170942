#include <fmt/ranges.h>

#include "devtools/samples/samples_types.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/consequences/consequences.h"
#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/characters.h"
#include "framework/world/queues/queue_behaviours.h"
#include "framework/world/slots/slots.h"
#include "platform/canvas/label.h"
#include "platform/tween/tween.h"

namespace Norvane::Samples {

using namespace Zandor;

/// Stands in for the files of content/settings/ that it names, until the program ends. Place it before every other
/// installer, since some of those read their settings at once.
class SampleSettings : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("_settings", _settings); }
    void InstallBindings(Container&) override {
        for (const auto& [name, settings] : _settings.Members()) {
            GetContent().Put(fmt::format("settings/{}.jsonc", name), settings.Dump());
        }
    }

private:
    Json _settings;
};

/// Stays where it was placed, for a scene without a player to follow.
class FixedCameraBehaviour : public Component, public IMainCameraBehaviour {
public:
    void Initialize() override {}
    void Dispose() override {}
    void Tick(float) override {}
};

/// Place it before a system that shows the header without initialising the currencies itself.
class CurrenciesInitializer : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_currenciesSystem); }
    void WhenInjected() override { _currenciesSystem->Initialize(); }

private:
    ICurrenciesSystem* _currenciesSystem{};
};

/// Once initialised, keeps `_count` characters of a kind alive, creating one at a time where it stands.
class CharacterSpawner : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override {
        field("_characterType", _characterType);
        field("_count", _count);
        field("_interval", _interval);
    }
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem); }
    void InitializeComponent() override {
        StopAllRoutines();
        StartRoutine(KeepSpawning());
    }

private:
    Routine KeepSpawning() {
        while (true) {
            co_await Seconds(_interval);
            if (std::ssize(_charactersSystem->GetCharactersByType(_characterType)) >= _count) continue;
            Require(_charactersSystem->Create(_characterType))
                .Navigator()
                ->PlaceAt(GetTransform().Position(), GetTransform().Rotation());
        }
    }

    std::string _characterType;
    int _count = 1;
    float _interval = 1;
    ICharactersSystem* _charactersSystem{};
};

/// Lets whoever arrives at the slot beside it use it for a while.
class TimedSlotDriver : public Component,
                        public IComponentInitializable,
                        public ITimeoutSlotBehaviourRepository,
                        public ITimeoutSlotBehaviourEventsListener {
public:
    void Fields(FieldList& field) override {
        field("_seconds", _seconds);
        field("_shownInUse", _shownInUse);
    }
    void InitializeComponent() override {
        _timeout = GetObject().RequireComponent<TimeoutSlotBehaviour>();
        _timeout->SetRepository(this);
        _timeout->SetListener(this);
    }

    float GetTimeoutDuration() override { return _seconds; }
    void OnSlotReady(TimeoutSlotBehaviour& behaviour) override { behaviour.Slot().StartUsing(); }
    void OnSlotTimeoutStarted(TimeoutSlotBehaviour&) override { ShowInUse(true); }
    void OnSlotTimeoutFinished(TimeoutSlotBehaviour& behaviour) override {
        ShowInUse(false);
        behaviour.Slot().StopUsing();
    }

private:
    void Update() override {
        if (_timeout) _timeout->Tick(GetClock().DeltaTime());
    }
    void ShowInUse(bool inUse) {
        if (_shownInUse) _shownInUse->SetActive(inUse);
    }

    float _seconds = 3;
    Ref<SceneObject> _shownInUse;
    Ref<TimeoutSlotBehaviour> _timeout;
};

/// Runs the service point beside it, and counts its customers.
class ServiceDeskDriver : public Component,
                          public IComponentInitializable,
                          public IProcessQueueCustomerBehaviourRepository,
                          public IProcessQueueCustomerBehaviourEventsListener {
public:
    void Fields(FieldList& field) override {
        field("_seconds", _seconds);
        field("_servedLabel", _servedLabel);
    }
    void InitializeComponent() override {
        _desk = GetObject().RequireComponent<ProcessQueueCustomersBehaviour>();
        _desk->SetRepository(this);
        _desk->SetListener(this);
        _desk->Enable();
    }

    float GetProcessTime() override { return _seconds; }
    void OnCustomerProcessed(ProcessQueueCustomersBehaviour&) override {
        _servedLabel->SetText(fmt::format("Served: {}", ++_served));
    }

private:
    void Update() override {
        if (_desk) _desk->Tick(GetClock().DeltaTime());
    }

    float _seconds = 2;
    Ref<Label> _servedLabel;
    Ref<ProcessQueueCustomersBehaviour> _desk;
    int _served = 0;
};

/// Lets a button run the consequences of this object, by calling "Run".
class ConsequencesTrigger : public Component {
public:
    void Methods(MethodList& method) override {
        method("Run", [this] { _runner->RunAllConsequencesOn(GetTransform()); });
    }
    void InjectDependencies(Injector& inject) override { inject(_runner); }

private:
    std::shared_ptr<IConsequenceRunner> _runner;
};

/// "Move" slides its object to a random place within `_reach` of its parent, and turns it.
class RandomMover : public Component {
public:
    void Fields(FieldList& field) override { field("_reach", _reach); }
    void Methods(MethodList& method) override {
        method("Move", [this] { Move(); });
    }

private:
    void Move() {
        constexpr float kSeconds = 0.3f;
        Random& random = GetRandom();
        const Vec3 place{random.Range(-_reach, _reach), 0, random.Range(-_reach, _reach)};
        Tween::KillAll(GetTransform());
        Tween::MoveLocal(GetTransform(), place, kSeconds);
        Tween::Rotate(GetTransform(), kUp * random.Range(0.0f, 360.0f), kSeconds);
    }

    float _reach = 1;
};

/// Shows the latest log lines that begin with `_tag` on the label beside it. It listens from the installation on, so
/// that it hears what systems log while they are injected.
class LogView : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override {
        field("_tag", _tag);
        field("_maxLines", _maxLines);
    }
    void InstallBindings(Container&) override {
        _logged =
            Runtime::Current().GetLogger().written.Connect([this](LogLevel, std::string_view line) { Add(line); });
    }
    void WhenDestroyed() override { _logged = {}; }

private:
    void Add(std::string_view line) {
        if (!line.starts_with(_tag)) return;
        _lines.push_back(fmt::format("{}. {}", ++_count, line.substr(_tag.size())));
        if (std::ssize(_lines) > _maxLines) _lines.pop_front();
        GetObject().RequireComponent<Label>().SetText(fmt::format("{}", fmt::join(_lines, "\n")));
    }

    std::string _tag;
    int _maxLines = 10, _count = 0;
    std::deque<std::string> _lines;
    Connection _logged;
};

void RegisterSceneDriverTypes(TypeRegistry& types) {
    types.Add<SampleSettings, FixedCameraBehaviour, CurrenciesInitializer, CharacterSpawner, TimedSlotDriver,
              ServiceDeskDriver, ConsequencesTrigger, RandomMover, LogView>();
}

}  // namespace Norvane::Samples
