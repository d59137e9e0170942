// The game's side of price areas: what each asks and gives, and how it looks.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/shared/animator_scripts.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Image;
}
namespace Norvane::Core {
class IAssetProvider;
class ISoundService;
}  // namespace Norvane::Core

namespace Norvane::Kestro {

class IPriceAreaProductsWidget;
class KestroGameStaticModel;

class IKestroPriceAreaStaticModel : public Zandor::IPriceAreaStaticModel {
public:
    /// A sprite's name.
    virtual const std::string& AreaIcon() const = 0;
    /// Amounts by product id.
    virtual const OrderedMap<std::string, int>& Rewards() const = 0;
};

class PriceAreasRepository : public Zandor::IPriceAreaRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// An `IKestroPriceAreaStaticModel` of the first row with that `id`; null, with an error in the log, without one.
    std::shared_ptr<Zandor::IPriceAreaStaticModel> GetStaticModel(std::string_view id) override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

/// Its hide is over when an animator state with an `AnimationFinishedInformer` is left.
class KestroPriceAreaVisual : public Component,
                              public Zandor::IPriceAreaVisual,
                              public Zandor::IAnimationFinishedListener,
                              public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenLoaded() override;
    void InitializeComponent() override;

    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnShow(std::shared_ptr<Zandor::IPriceAreaModel> model) override;
    void OnProgress() override;
    Routine OnHide() override;
    void OnAnimationFinished(const AnimatorStateInfo&) override { _isHiding = false; }

    /// Where the experience particles start.
    SceneObject& XpOrigin() const { return _xpOrigin ? *_xpOrigin : GetObject(); }

private:
    Ref<Image> _areaImage;
    Ref<IPriceAreaProductsWidget> _priceAreaProductsWidget;
    std::string _shownTrigger = "Show";
    std::string _hideTrigger = "Hide";
    Ref<Animator> _animator;  // its own object's when none is named
    Ref<SceneObject> _xpOrigin;

    Core::IAssetProvider* _assetProvider{};
    Core::ISoundService* _soundService{};
    bool _isHiding = false;
};

using PriceAreasDomainInstaller = BindsNothing;  // the framework's
/// In place of the framework's services.
struct PriceAreasServicesInstaller {
    static void Install(Container& container);
};
using PriceAreasUseCasesInstaller = BindsNothing;
/// The framework's price-area domain, the game's layers, then the framework's use cases.
struct PriceAreasModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
