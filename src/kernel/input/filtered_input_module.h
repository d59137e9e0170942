#pragma once

#include "platform/engine.h"
#include "platform/input/event_system.h"

namespace Norvane::Core {

namespace InputConstants {
inline constexpr std::nullopt_t kNoFilter = std::nullopt;
/// A name that no object may bear.
inline constexpr std::string_view kLockAllFilter = "PERRITO_BONITO_123";
inline constexpr std::string_view kBackButtonName = "BackButton";
}  // namespace InputConstants

/// While a filter is set, only the handlers that it names get presses, releases, clicks and drags. Hovering,
/// scrolling and key navigation are never filtered.
class FilteredInputModule : public StandardInputModule {
public:
    enum class InputMode { Mouse, Buttons };

    void Fields(FieldList& field) override;

    /// Whether there is any input for it in this frame. Once enabled it is used either way, so that a lock holds
    /// against the very first touch.
    bool ShouldActivateModule() const;
    /// There is always touch input: the mouse acts as a finger.
    bool IsModuleSupported() const { return true; }
    InputMode GetInputMode() const { return InputMode::Mouse; }

    /// Locks do not nest, and they replace or clear any other filter.
    void Lock() { clickableObject = InputConstants::kLockAllFilter; }
    void Unlock() { clickableObject = InputConstants::kNoFilter; }
    /// False for an empty name too, although that filters.
    bool IsFilterEnabled() const { return clickableObject && !clickableObject->empty(); }

    /// The filter: the name of the one object that may be pressed.
    std::optional<std::string> clickableObject;
    /// Names that may also be pressed, without calling `onTouchHandled`.
    std::vector<std::string> clickableWithoutCallbackObjects;
    Action onTouchHandled;
    /// After a tap that was swallowed, or that had no handler.
    Action onTouchUnhandled;
    bool forceModuleActive = false;

protected:
    bool Accepts(const SceneObject& handler) const override;
    void WhenTapped(SceneObject* clicked) override;

private:
    bool IsMain(const SceneObject& handler) const { return !clickableObject || *clickableObject == handler.Name(); }

    /// Of the handler tested last. A click's own listener may change the filter before the tap is reported.
    mutable bool _wasMain = false;
};

class DIEventSystemInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("inputModule", _inputModule); }
    void InstallBindings(Container& container) override { container.Instance<FilteredInputModule>(*_inputModule); }

private:
    Ref<FilteredInputModule> _inputModule;
};

}  // namespace Norvane::Core
