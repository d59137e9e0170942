// What the sample menus of the older stack share.
#pragma once

#include "services/legacy_ui/menu.h"
#include "services/legacy_ui/ui_animations.h"

namespace Norvane::Core {

/// Comes and goes without animation, and has nothing to set up.
class SampleMenu : public UI::Menu {
protected:
    void InitializeInternal() override {}
    void DisposeInternal() override {}
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}
    Tween ShowInternal() override { return Tween::Sequence(); }
    Tween HideInternal() override { return Tween::Sequence(); }
    void ShowInstantlyInternal() override {}
    void HideInstantlyInternal() override {}
};

class AnimatedSampleMenu : public SampleMenu {
public:
    static constexpr float ANIMATIONS_DURATION = 0.2f;

protected:
    void ShowInstantlyInternal() override { _canvasGroup->SetAlpha(1); }
    void HideInstantlyInternal() override { _canvasGroup->SetAlpha(0); }
};

/// Rises from below as it fades in.
class RisingSampleMenu : public AnimatedSampleMenu {
protected:
    Tween ShowInternal() override {
        return UI::UIAnimations::AppearVertical(*_canvasGroup, -kRise, 0, ANIMATIONS_DURATION);
    }
    Tween HideInternal() override {
        return UI::UIAnimations::DisappearVertical(*_canvasGroup, 0, -kRise, ANIMATIONS_DURATION);
    }

private:
    static constexpr float kRise = 200;
};

}  // namespace Norvane::Core
