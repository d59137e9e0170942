/*
 * Supplies the game's price areas to the framework and draws them in the world. The repository
 * turns a table row into a static model with its icon, requirements and rewards. The visual reads
 * that model when an area is shown, fills the products widget and refreshes it on progress. Hiding
 * is a routine that starts an animation and then waits on a flag or on the end of the visual.
 */
#include "game/shell/production/price_areas.h"

#include "framework/core/price_areas/price_area_settings.h"
#include "game/contracts/world_widgets.h"
#include "game/shell/game/audio_constants.h"
#include "game/shell/game/static_tables.h"
#include "kernel/audio/audio_services.h"
#include "platform/animation/animator.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/sprite.h"
#include "services/assets/asset_provider.h"

namespace Norvane::Kestro {
namespace {

class PriceAreaStaticModel : public IKestroPriceAreaStaticModel {
public:
    explicit PriceAreaStaticModel(const PriceAreaGameStaticModel& row)
        : _id(row.id), _areaIcon(row.area_icon), _rewards(PairUp(row.reward_types, row.reward_amounts)) {
        // Prices become a list of requirement structs, the form the framework's interface asks
        // for, while rewards stay a map from product to amount.
        for (const auto& [product, amount] : PairUp(row.products_price, row.amount_price)) {
            _requirements.push_back({product, amount});
        }
    }

    std::string ID() const override { return _id; }
    const std::vector<Zandor::PriceAreaProductRequirement>& Requirements() const override { return _requirements; }
    const std::string& AreaIcon() const override { return _areaIcon; }
    const OrderedMap<std::string, int>& Rewards() const override { return _rewards; }

private:
    std::string _id, _areaIcon;
    OrderedMap<std::string, int> _rewards;
    std::vector<Zandor::PriceAreaProductRequirement> _requirements;
};

}  // namespace

void PriceAreasRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

std::shared_ptr<Zandor::IPriceAreaStaticModel> PriceAreasRepository::GetStaticModel(std::string_view id) {
    // Matches the id in the row rather than the table's key, hence the scan instead of a lookup.
    // Each hit builds a new model, and a miss is logged and returns null, which callers have to
    // check.
    for (const auto& [key, row] : _gameStaticModel->priceAreas) {
        if (row->id == id) return std::make_shared<PriceAreaStaticModel>(*row);
    }
    Log::Error("Static model not found for price area id {}", id);
    return nullptr;
}

void KestroPriceAreaVisual::Fields(FieldList& field) {
    field("_areaImage", _areaImage);
    field("_priceAreaProductsWidget", _priceAreaProductsWidget);
    field("_shownTrigger", _shownTrigger);
    field("_hideTrigger", _hideTrigger);
    field("_animator", _animator);
    field("_xpOrigin", _xpOrigin);
}

void KestroPriceAreaVisual::InjectDependencies(Injector& inject) {
    inject(_assetProvider, _soundService);
}

void KestroPriceAreaVisual::WhenLoaded() {
    // An animator assigned in the fields wins; only an empty field falls back to the one on the
    // same object.
    if (!_animator) _animator = GetComponent<Animator>();
}

void KestroPriceAreaVisual::InitializeComponent() {
    _priceAreaProductsWidget->Initialize();
}

void KestroPriceAreaVisual::OnShow(std::shared_ptr<Zandor::IPriceAreaModel> model) {
    _animator->SetTrigger(_shownTrigger);
    // The cast is to a reference, so a static model that is not the game's kind throws
    // `std::bad_cast`. PriceAreasRepository builds the right kind.
    const auto& area = dynamic_cast<const IKestroPriceAreaStaticModel&>(*model->StaticModel());
    _areaImage->SetSprite(_assetProvider->ProvideResourceByName<Sprite>(area.AreaIcon()));
    _priceAreaProductsWidget->SetData(model->Id());
    // Has to follow SetData, so that the widget refreshes with this area's data. It also means
    // that showing an area plays the product sound.
    OnProgress();
}

void KestroPriceAreaVisual::OnProgress() {
    _priceAreaProductsWidget->Refresh();
    _soundService->PlaySound(AudioConstants::kProduct);
}

Routine KestroPriceAreaVisual::OnHide() {
    // Not a routine of the visual's own, so that it ends, rather than fails its awaiter, when the visual goes.
    return RoutineFrom([self = Ref(this)]() -> Routine {
        // Set before the trigger, so that a clear arriving as soon as the animation starts is not
        // overwritten.
        self->_isHiding = true;
        self->_animator->SetTrigger(self->_hideTrigger);
        // This routine never clears the flag itself. `self` is tested first because the visual may
        // be gone by the next check, and its flag can then no longer be read.
        co_await While([self] { return self && self->_isHiding; });
    });
}

void PriceAreasServicesInstaller::Install(Container& container) {
    container.Single<PriceAreasRepository, Zandor::IPriceAreaRepository>();
}

void PriceAreasModuleInstaller::Install(Container& container) {
    InstallLayers<Zandor::PriceAreaDomainInstaller, PriceAreasDomainInstaller, PriceAreasServicesInstaller,
                  PriceAreasUseCasesInstaller, Zandor::PriceAreaUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
