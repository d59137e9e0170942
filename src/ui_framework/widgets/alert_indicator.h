#pragma once

#include "platform/engine.h"

namespace Norvane::UI {

class IAlertIndicatorCondition {
public:
    virtual ~IAlertIndicatorCondition() = default;
    virtual bool ShouldIndicatorBeVisible() = 0;
    virtual int GetAlertAmount() = 0;
};

class IAlertIndicatorWidget {
public:
    virtual ~IAlertIndicatorWidget() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Refresh() = 0;
};

/// A badge that shows while its condition holds. It changes only when its owner refreshes it.
template <std::derived_from<IAlertIndicatorCondition> CONDITION>
class AlertIndicatorWidget : public Component, public IAlertIndicatorWidget {
public:
    void InjectDependencies(Injector& inject) override { inject(_diContainer); }

    /// Makes and injects a new condition.
    void Initialize() override { _condition = Require(_diContainer).template Create<CONDITION>(); }
    void Dispose() override {}
    void Refresh() override { GetObject().SetActive(Condition().ShouldIndicatorBeVisible()); }

    CONDITION& Condition() const { return Require(_condition); }
    void SetCondition(std::shared_ptr<CONDITION> condition) { _condition = std::move(condition); }

private:
    Container* _diContainer{};
    std::shared_ptr<CONDITION> _condition;
};

}  // namespace Norvane::UI
