// The server restyles a menu through game variables named "Menu.Child.Grandchild+CustomizerId".
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {
class GameVariableModel;
class IGameDynamicModel;
}  // namespace Norvane::Core

namespace Norvane::Core::UI {

class ICustomizer {
public:
    virtual ~ICustomizer() = default;
    /// An element that lacks the component, or a value that makes no sense, is left as it is.
    virtual void ApplyVariableTo(Transform& transform, const GameVariableModel& variable) = 0;
};

class CustomizerBase : public ICustomizer {
public:
    /// "RRGGBBAA"; anything else gives the default.
    static Color GetColorFromString(std::string_view newColor, Color defaultColor);
    static void ShowError(std::string_view objectName, std::string_view componentName, std::string_view propertyName);
};

class CustomizerImageColor : public CustomizerBase {
public:
    void ApplyVariableTo(Transform& transform, const GameVariableModel& variable) override;
};

class CustomizerImageSprite : public CustomizerBase {
public:
    void ApplyVariableTo(Transform& transform, const GameVariableModel& variable) override;
};

class CustomizerLabelColor : public CustomizerBase {
public:
    void ApplyVariableTo(Transform& transform, const GameVariableModel& variable) override;
};

/// Takes "EN::Hello;;ES::Hola", and shows the device's language or else the English text.
class CustomizerLabelText : public CustomizerBase {
public:
    void ApplyVariableTo(Transform& transform, const GameVariableModel& variable) override;
};

/// Binds the four as `ICustomizer`, under "ImageColor", "ImageSprite", "TMPText" and "TMPColor".
void BindCustomizers(Container& container);

/// Applies the variables that are aimed at the descendants of `menu`, with the customizers bound in the container.
void Customize(const SceneObject& menu, const IGameDynamicModel& variables, Container& container);

}  // namespace Norvane::Core::UI
