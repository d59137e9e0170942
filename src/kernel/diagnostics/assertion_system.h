/*
 * Offers checks that a caller makes through `IAssertionSystem`. Objects are wrapped in
 * `AssertedObject`, while numbers and text are passed directly, and `EErrorMode` picks which
 * outcome gets reported. `AssertionSystem` takes its settings and analytics by injection, and
 * listens to the logger between `Initialize` and `Dispose`. The installer binds it to the
 * interface.
 */
#pragma once

#include "kernel/analytics/analytics.h"
#include "kernel/settings/game_settings.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// When a check counts as failed.
enum class EErrorMode { OnTrue, OnFalse };

/// An object that a check compares by identity; the default one is absent.
struct AssertedObject {
    AssertedObject() = default;
    // Explicit, so a character pointer given to a check goes to the text overload instead of being
    // ambiguous. Wrap both objects from pointers of the same type: under multiple inheritance, two
    // base pointers to one object can hold different addresses.
    template <class T>
    explicit AssertedObject(const T* object) : address(object) {
        if (!object) return;
        // Only a `ToString` that can be called on a const object is found; otherwise the type name
        // stands in, for a polymorphic object that of its dynamic type. The text is made here,
        // even if the check then passes.
        if constexpr (requires { object->ToString(); }) {
            text = object->ToString();
        } else {
            text = FullTypeName(typeid(*object));
        }
    }

    const void* address = nullptr;
    std::string text = "null";
};

/// Checks that report to analytics instead of stopping the program. Each returns its condition, whatever the mode.
class IAssertionSystem {
public:
    virtual ~IAssertionSystem() = default;
    virtual bool IsEqual(const AssertedObject& expected, const AssertedObject& received, std::string_view errorMessage,
                         EErrorMode errorMode) = 0;
    // The result does not mean "passed": comparing 5 with 5 under `OnTrue` returns true and counts
    // as a failure.
    virtual bool IsEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) = 0;
    // A double converts equally well to int and to float, so two double arguments make the call
    // ambiguous and it does not compile. Pass floats.
    virtual bool IsEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) = 0;
    virtual bool IsEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                         EErrorMode errorMode) = 0;
    virtual bool IsNotEqual(const AssertedObject& expected, const AssertedObject& received,
                            std::string_view errorMessage, EErrorMode errorMode) = 0;
    virtual bool IsNotEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) = 0;
    virtual bool IsNotEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) = 0;
    virtual bool IsNotEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                            EErrorMode errorMode) = 0;
    // For a true value, `IsTrue` with `OnTrue` and `IsFalse` with `OnFalse` both count as failed,
    // but the first returns true and the second false.
    virtual bool IsTrue(bool received, std::string_view errorMessage, EErrorMode errorMode) = 0;
    virtual bool IsFalse(bool received, std::string_view errorMessage, EErrorMode errorMode) = 0;
};

class AssertionSystem : public IAssertionSystem,
                        public Injectable,
                        public IContainerInitializable,
                        public IContainerDisposable {
public:
    void InjectDependencies(Injector& inject) override { inject(_settings, _analytics); }
    void Initialize() override;
    // The handler connected in `Initialize` captures `this`, so the connection must not outlive
    // the object.
    void Dispose() override { _logSubscription.Disconnect(); }

    bool IsEqual(const AssertedObject& expected, const AssertedObject& received, std::string_view errorMessage,
                 EErrorMode errorMode) override;
    bool IsEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) override;
    bool IsEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) override;
    bool IsEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                 EErrorMode errorMode) override;
    bool IsNotEqual(const AssertedObject& expected, const AssertedObject& received, std::string_view errorMessage,
                    EErrorMode errorMode) override;
    bool IsNotEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) override;
    bool IsNotEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) override;
    bool IsNotEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                    EErrorMode errorMode) override;
    bool IsTrue(bool received, std::string_view errorMessage, EErrorMode errorMode) override;
    bool IsFalse(bool received, std::string_view errorMessage, EErrorMode errorMode) override;

    /// In a debug build, the last error logged and where it came from, for a look in the debugger.
    const std::string& LastLoggedError() const { return _lastLoggedError; }

private:
    bool SendAnalyticIfFailed(bool condition, std::string_view expected, std::string_view received,
                              std::string_view errorMessage, EErrorMode errorMode);

    AssertionSystemSettings* _settings{};
    IAnalyticsProvider* _analytics{};
    Connection _logSubscription;
    std::string _lastLoggedError;
};

class DiAssertionSystemInstaller : public Component, public IInstaller {
public:
    // Static, so that another installer can make the same binding without a component of this
    // type.
    static void Install(Container& container) { container.Single<AssertionSystem, IAssertionSystem>(); }
    void InstallBindings(Container& container) override { Install(container); }
};

}  // namespace Norvane::Core
