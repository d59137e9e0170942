#pragma once

#include "platform/engine.h"

namespace Norvane::Core::UI {

/// The life of a widget of the older menus. Its owner initialises, ticks and disposes it.
class BaseWidget : public Component {
public:
    /// Also subscribes.
    void Initialize();
    virtual void Dispose();
    void SubscribeToEvents();
    void UnSubscribeToEvents();
    void Tick(float deltaTime);
    /// The seconds ticked since `Initialize`.
    float TimeElapsed() const { return _timeElapsed; }

protected:
    virtual void InitializeInternal() = 0;
    virtual void DisposeInternal() = 0;
    virtual void SubscribeToEventsInternal() = 0;
    virtual void UnSubscribeToEventsInternal() = 0;
    virtual void TickInternal(float deltaTime) {}

private:
    bool _isSubscribedToEvents = false;
    float _timeElapsed = 0;
};

/// Puts the text of its "key" into the label on its object, when it starts and when it is told to.
class TextLocalize : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenStarted() override { Localize(); }

    void Localize();
    void SwitchLanguage(std::string_view code) { Localize(); }

private:
    std::string _key, _sheet;
};

}  // namespace Norvane::Core::UI
