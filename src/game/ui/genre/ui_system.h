// The UI system of a scene that is built on the genre alone.
#pragma once

#include "framework/core/ui_event_listener.h"
#include "game/ui/genre/base_ui_system.h"
#include "game/ui/genre/header.h"

namespace Norvane::Zandor {

// A menu controller that also derives from this receives currency events; it needs no
// registration, as Propagate finds it by a cast.
class ICurrencyListener {
public:
    virtual ~ICurrencyListener() = default;
    // Copy the text to keep it: a string_view doesn't own its characters.
    virtual void CurrencySpent(std::string_view currencyType, double amount) = 0;
    virtual void CurrencyAdded(std::string_view currencyType, double amount) = 0;
};

// Works like ICurrencyListener, for menu controllers that follow VIP events.
class IVipsListener {
public:
    virtual ~IVipsListener() = default;
    virtual void VipActivated(std::string_view vipId) = 0;
    virtual void VipDismissed(std::string_view vipId) = 0;
    virtual void VipTimedOut(std::string_view vipId) = 0;
};

class IZandorUISystem : public virtual UI::IUISystem<IZandorMenuController> {
public:
    virtual HeaderWidget& GetHeaderWidget() const = 0;
    virtual void ShowHeader() = 0;
    virtual void HideHeader() = 0;
};

/// Shows its main menu as soon as it is initialised.
class ZandorUISystem : public ZandorBaseUISystem<IZandorMenuController>, public IZandorUISystem {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    HeaderWidget& GetHeaderWidget() const override { return *_headerWidget; }
    void ShowHeader() override;
    // Only deactivates the header, without disposing it, so ShowHeader can bring it back.
    void HideHeader() override { _headerWidget->GetObject().SetActive(false); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override { _headerWidget->Dispose(); }

private:
    Ref<HeaderWidget> _headerWidget;
    IHeaderService* _headerService{};
};

/// Passes each event to the open menus that listen for it, top first, whether they are visible yet or not.
class ZandorUIEventListener : public IZandorUIEventListener, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }

    void CurrencySpent(std::string_view currencyType, double amount) override;
    void CurrencyAdded(std::string_view currencyType, double amount) override;
    // Unlike currency events, these three go to the menus alone and don't refresh the header.
    void VipActivated(std::string_view vipId) override { Propagate(&IVipsListener::VipActivated, vipId); }
    void VipDismissed(std::string_view vipId) override { Propagate(&IVipsListener::VipDismissed, vipId); }
    void VipTimedOut(std::string_view vipId) override { Propagate(&IVipsListener::VipTimedOut, vipId); }

private:
    // Arguments is deduced both from the member pointer and from the values, and the two must
    // agree: CurrencySpent takes a string_view and a double, so passing an int amount wouldn't
    // compile.
    template <class Listener, class... Arguments>
    void Propagate(void (Listener::*event)(Arguments...), Arguments... arguments) {
        for (IZandorMenuController* menu : _uiSystem->MenusInStack()) {
            // The cast goes from the controller's menu interface to another of its bases, and
            // gives null for a menu that doesn't implement Listener, which is then skipped.
            if (auto* listener = dynamic_cast<Listener*>(menu)) (listener->*event)(arguments...);
        }
    }

    Ref<IZandorUISystem> _uiSystem;
};

}  // namespace Norvane::Zandor
