// A rewarded-video button whose face tells whether a video can be watched. Its holder refreshes it.
#pragma once

#include "ui_framework/buttons/buttons.h"
#include "ui_framework/widgets/state_widgets.h"

namespace Norvane::Core {
class VideoAdSystem;
}

namespace Norvane::Zandor {

using ZandorVideoState =
    UI::VideoWidgetBaseState<UI::eVideoWidgetBaseStates, UI::IVideoWidgetModel, UI::IVideoWidgetEventsListener>;

// Shared by the faces that can be pressed. It leaves State() to its subclasses and has no refresh
// of its own, as nothing it holds depends on the model.
class ZandorVideoButtonState : public ZandorVideoState {
public:
    void Fields(FieldList& field) override { field("_button", _button); }

protected:
    void InitializeInternal() override { _button->Initialize(); }
    void DisposeInternal() override { _button->Dispose(); }
    void SubscribeToEventsInternal() override;

private:
    Ref<UI::BaseButton> _button;
};

class ZandorVideoAdsState : public ZandorVideoButtonState {
public:
    UI::eVideoWidgetBaseStates State() const override { return UI::eVideoWidgetBaseStates::ADS; }
};

// Keeps the button, so a press here makes the same listener call as in the ADS state.
class ZandorVideoNoAdsState : public ZandorVideoButtonState {
public:
    UI::eVideoWidgetBaseStates State() const override { return UI::eVideoWidgetBaseStates::NO_ADS; }
};

// Derives from the plain state and not from the button one, so while a video loads there is no
// button and no click to pass on.
class ZandorVideoLoadingState : public ZandorVideoState {
public:
    UI::eVideoWidgetBaseStates State() const override { return UI::eVideoWidgetBaseStates::LOADING; }
};

class ZandorVideoWidget : public UI::VideoWidgetBase<UI::eVideoWidgetBaseStates, ZandorVideoState,
                                                     UI::IVideoWidgetModel, UI::IVideoWidgetEventsListener> {
protected:
    UI::eVideoWidgetBaseStates GetCurrentState() override;
};

class ZandorVideoWidgetModel : public UI::IVideoWidgetModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    // Constant, so with this model ZandorVideoWidget shows either ADS or LOADING.
    bool HasNoAds() const override { return false; }
    bool IsVideoAvailable() const override;

private:
    // Null until injected; IsVideoAvailable uses it unchecked.
    Core::VideoAdSystem* _videoAdSystem{};
};

}  // namespace Norvane::Zandor
