#include "ui_framework/ui_framework_types.h"

#include "ui_framework/buttons/buy_buttons.h"
#include "ui_framework/joystick/joystick.h"
#include "ui_framework/menus/ui_system.h"
#include "ui_framework/utils/rect_utils.h"
#include "ui_framework/widgets/paginator.h"
#include "ui_framework/widgets/progress_bars.h"

namespace Norvane::UI {

void RegisterUIFrameworkTypes(TypeRegistry& types) {
    types.Add<UIModuleInstaller, ParallaxEffect, JoystickHandle, JoystickPositionBehaviour>();
    types.Add<FadeUIAnimation, ShowUpUIAnimation, SlideFromTopUIAnimation, SlideFromTopAndBottomUIAnimation,
              CinematicUIAnimation>();
    types.Add<BaseButton, ToggleButton, TabButtonsGroup, BaseBuyButton, BuyButton, BuyButtonRepeatable,
              ResourceWidget>();
    types.Add<PaginatorWidget, PageIndicatorWidget, PageIndicatorWidgetPool, PageIndicatorScaleAnimation>();
    types.Add<ProgressBarWidget, ProgressBarLabelWidget>();
}

}  // namespace Norvane::UI
