/*
 * Declares the header with money, gems, level, level progress and world name, the model it reads
 * and the service that makes that model. The widget hands the model's nested models to its inner
 * widgets when data is set, and reads the level and world name from the model again at each
 * refresh. Through IKestroHeader, other code can refresh one value alone, move the header in the
 * sorting order, or ask where flying rewards should land.
 */
#pragma once

#include "game/contracts/ui_system.h"
#include "game/ui/genre/header.h"
#include "platform/canvas/canvas.h"
#include "ui_framework/utils/rect_utils.h"
#include "ui_framework/widgets/progress_bars.h"

namespace Norvane::Kestro {

class IKestroHeaderWidgetModel {
public:
    virtual ~IKestroHeaderWidgetModel() = default;
    /// Money, then gems.
    virtual std::shared_ptr<Zandor::IHeaderModel> ZandorHeaderModel() const = 0;
    /// As it is shown: from 1.
    virtual int Level() const = 0;
    // At the highest level the widget writes "MAX" in place of the number from Level.
    virtual bool IsAtMax() const = 0;
    virtual std::string WorldName() const = 0;
    virtual std::shared_ptr<UI::IProgressBarLabelModel> LevelProgressBarModel() const = 0;
};

class IKestroHeaderService {
public:
    virtual ~IKestroHeaderService() = default;
    virtual std::shared_ptr<IKestroHeaderWidgetModel> GetHeaderModel() = 0;
};

class KestroHeaderService : public IKestroHeaderService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    // Creates a new model at each call, so two callers do not share one.
    std::shared_ptr<IKestroHeaderWidgetModel> GetHeaderModel() override;

private:
    Container* _container{};
};

/// Stands outside the menu stack. Every refresh is ignored until it has a model.
/// The header reports nothing; no listener is ever set.
class IKestroHeaderWidgetEventsListener {
public:
    virtual ~IKestroHeaderWidgetEventsListener() = default;
};

class KestroHeaderWidget : public UI::BaseWidget<IKestroHeaderWidgetModel, IKestroHeaderWidgetEventsListener>,
                           public IKestroHeader {
public:
    void Fields(FieldList& field) override;

    Tween Show();
    Tween Hide();
    void HideInstantly();

    bool IsVisible() const override { return _isVisible; }
    void RefreshCurrency(std::string_view currencyType) override;
    void RefreshLevel() override;
    void RefreshWorldName() override;
    void RefreshLevelProgressBar() override { _levelProgressBar->Refresh(); }
    // Changes the canvas alone and leaves the initial order untouched, so ReserSortingOrder
    // returns to the same value however many changes came between.
    void ChangeSortingOrder(int value) override { _canvas->SetSortingOrder(value); }
    void ReserSortingOrder() override { ChangeSortingOrder(_initialSortingOrder); }
    // Null while the scene object is not assigned; experience then goes to the bar without
    // particles.
    SceneObject* XpTarget() const override { return _xpTarget.Get(); }
    SceneObject* MoneyTarget() const override { return _moneyTarget.Get(); }
    SceneObject* GemsTarget() const override { return _gemsTarget.Get(); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void TickInternal(float deltaTime) override { _barPattern->Tick(deltaTime); }
    void SetDataInternal(const std::shared_ptr<IKestroHeaderWidgetModel>& model) override;
    void RefreshInternal() override;

private:
    Tween BeginFade(float fromAlpha);
    Tween FadeTo(float alpha);
    void SetVisible(bool visible);

    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Zandor::HeaderWidget> _innerHeader;
    Ref<Label> _levelLabel, _worldNameLabel;
    Ref<UI::ProgressBarLabelWidget> _levelProgressBar;
    Ref<UI::ParallaxEffect> _barPattern;
    Ref<SceneObject> _xpTarget, _moneyTarget, _gemsTarget;

    // The fade begun last, shared by Show and Hide so that either can end the other's.
    Tween _sequence;
    int _initialSortingOrder = 0;
    // Taken from the object's active state at initialisation, and from then on changed by
    // SetVisible alone.
    bool _isVisible = false;
};

/// Binds `IExperienceParticlesUseCases`, and the way round the HUD that every reward flying to the header takes.
struct UIUseCasesInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
