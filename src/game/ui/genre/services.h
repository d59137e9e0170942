// What the UI framework and the world need of a UI layer.
#pragma once

#include "framework/world/world_to_ui_service.h"
#include "kernel/audio/audio_services.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/camera/camera.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Zandor {

// Forwards to the input module, so the filter's state lives there and this adapter holds none.
class FilterInputService : public UI::IFilterInputService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_inputModule); }

    void Lock() override { _inputModule->Lock(); }
    void Unlock() override { _inputModule->Unlock(); }
    bool IsFilterEnabled() const override { return _inputModule->IsFilterEnabled(); }
    // Gives a plain string even when no object is set; IsFilterEnabled tells whether a filter
    // applies at all.
    std::string GetClickableObject() const override { return _inputModule->clickableObject.value_or(""); }
    bool IsBackButtonAllowed() const override {
        // With the filter off, back is allowed. With it on, back passes only while the clickable
        // object is the back button itself.
        return !IsFilterEnabled() || GetClickableObject() == Core::InputConstants::kBackButtonName;
    }

private:
    Ref<Core::FilteredInputModule> _inputModule;
};

/// Looks through the camera bound as "World", or else the main one.
class WorldToUIService : public IWorldToUIService, public Injectable {
public:
    // Optional, so a missing binding leaves _worldCamera empty and the conversion falls back to
    // the main camera.
    void InjectDependencies(Injector& inject) override { inject.OptionalById("World", _worldCamera); }
    Vec2 ConvertToScreenSpaceUiPosition(Vec3 worldPosition) override {
        // The camera is picked at each call, so a changed main camera takes effect. The cast to
        // Vec2 drops depth: (320, 200, 15) becomes (320, 200).
        return Vec2(Require(_worldCamera ? _worldCamera.Get() : Camera::Main()).WorldToScreenPoint(worldPosition));
    }

private:
    Ref<Camera> _worldCamera;
};

class SoundService : public UI::ISoundService, public Injectable {
public:
    static constexpr const char* DEFAULT_CLICK = "ui_button_click";

    void InjectDependencies(Injector& inject) override { inject(_soundService); }
    void Play(const std::string& soundName) override { _soundService->PlaySound(soundName); }
    void PlayDefaultClick() override { Play(DEFAULT_CLICK); }

private:
    Core::ISoundService* _soundService{};
};

}  // namespace Norvane::Zandor
