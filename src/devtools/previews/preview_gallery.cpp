#include "devtools/previews/preview_gallery.h"

#include "devtools/previews/game_preview_models.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "game/progression/guidance/targetables.h"

namespace Norvane::Samples {
namespace {

// Common part of menu and widget previews: it owns the model, exposes it to content as "model" and
// passes ticks to the view. Derived classes add Feed, which differs in the calls a view needs.
template <class VIEW, class MODEL>
class Preview : public Component, public IPreview {
public:
    void Fields(FieldList& field) override { field("model", _model); }
    void Tick(float deltaTime) override { View().Tick(deltaTime); }

protected:
    // Looks the view up on the preview's own object at each call, so both components have to sit
    // on the same object.
    VIEW& View() const { return GetObject().template RequireComponent<VIEW>(); }

    // Created up front, so a preview for which content sets nothing still hands its view a model
    // with default values, not null.
    std::shared_ptr<MODEL> _model = std::make_shared<MODEL>();
};

template <class VIEW, class MODEL>
class MenuPreview : public Preview<VIEW, MODEL> {
public:
    // The order matters: the view is initialized and active before it gets the model, and Refresh
    // comes after SetModel so that it draws the new data. ShowInstantly comes last, when the
    // content is in place.
    void Feed() override {
        VIEW& view = this->View();
        view.Initialize();
        view.SetActive(true);
        view.SetModel(this->_model);
        view.Refresh();
        view.ShowInstantly();
    }
};

template <class WIDGET, class MODEL>
class WidgetPreview : public Preview<WIDGET, MODEL> {
public:
    void Feed() override {
        WIDGET& widget = this->View();
        widget.Initialize();
        widget.SetData(this->_model);
        widget.Refresh();
        // The check is made at compile time, so widgets without ShowInstantly still compile: the
        // branch is dropped for them. It matches the exact type; a class derived from VIPWidget
        // would not take it.
        if constexpr (std::same_as<WIDGET, Zandor::VIPWidget>) widget.ShowInstantly();
        if constexpr (std::same_as<WIDGET, Kestro::OrderWidget>) widget.VisibilityAnimation().ShowAsStarted();
    }
};

/// The model does not store its state, so the preview chooses the layout.
class VipCardPreview : public WidgetPreview<Kestro::VipCardWidget, TestVipCardWidgetModel> {
public:
    void Fields(FieldList& field) override {
        WidgetPreview::Fields(field);
        field("state", _state);
    }
    void Feed() override {
        // Has to come before the base Feed, which passes the model to the card and refreshes it.
        // Set later, the state would miss that refresh.
        _model->state = _state;
        WidgetPreview::Feed();
    }

private:
    Kestro::eVipCardState _state{};
};

/// What the views ask to be injected with. No game stands behind it, so it has only a video button's model to give.
class PreviewServices : public Kestro::IVideosService,
                        public Kestro::IDepositsService,
                        public Kestro::IPriceAreaService {
public:
    // Makes a new model for each caller, so views do not share one. The flag is set because
    // content has no way to reach this model.
    std::shared_ptr<UI::IVideoWidgetModel> GetVideoButtonModel() override {
        const auto model = std::make_shared<UI::TestVideoWidgetModel>();
        model->isVideoAvailable = true;
        return model;
    }
    // Neither callback is called, so pressing a video button gives no reward and reports no
    // failure.
    void WatchVideo(const std::string&, Action, Action) override {}

    // The pointer results here and below are null and the product list is empty, so a view gets
    // its data from its preview's Feed, not from these services.
    std::shared_ptr<Kestro::IDepositInputWidgetModel> GetDepositInputModel(const std::string&) override { return {}; }
    std::shared_ptr<Kestro::IDepositOutputWidgetModel> GetDepositOutputModel(const std::string&) override { return {}; }
    std::shared_ptr<Kestro::IProductAdWidgetModel> GetProductAdModel(
        const std::shared_ptr<Zandor::IDepositController>&) override {
        return {};
    }
    Kestro::ProductWidgetModels GetPlayerDepositProductsModels() override { return {}; }
    std::shared_ptr<Kestro::IPriceAreaProductsWidgetModel> GetPriceAreaProductsModel(const std::string&) override {
        return {};
    }
};

/// The deposit's own model, shown by the widget over its entry.
class DepositProductsPreview : public WidgetPreview<Kestro::DepositInputWidget, TestDepositInputWidgetModel> {
public:
    // Replaces the base binding: "model" now fills _products, while the widget's own input model
    // is filled in Feed.
    void Fields(FieldList& field) override { field("model", _products); }
    void Feed() override {
        // The list is copied but its pointers are shared, so both models show the same product
        // objects. The copy has to precede the base Feed, which hands _model to the widget.
        _model->productWidgets = _products->productWidgets;
        _model->currentAmount = _products->currentAmount;
        _model->maxAmount = _products->maxAmount;
        WidgetPreview::Feed();
    }

private:
    std::shared_ptr<TestDepositProductsWidgetModel> _products = std::make_shared<TestDepositProductsWidgetModel>();
};

class PreviewsInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override {
        container.Single<TestSoundService, UI::ISoundService>();
        container.Single<TestNumberFormatService, UI::INumberFormatService>();
        // One class is bound to three interfaces, since the views ask for each service separately.
        container
            .Single<PreviewServices, Kestro::IVideosService, Kestro::IDepositsService, Kestro::IPriceAreaService>();
        container.Single<Kestro::TargetableSystem, Kestro::ITargetableSystem>();
    }
};

/// Content names a preview after its model: "TestOfferMenuModel".
template <template <class, class> class PREVIEW, class VIEW, class MODEL>
void AddPreview(TypeRegistry& types) {
    // The name comes from the model's type, so renaming a model also changes the name content must
    // use, and one model can name just one preview.
    types.AddAs<PREVIEW<VIEW, MODEL>>(ShortTypeName(typeid(MODEL)));
}

}  // namespace

void PreviewGallery::Fields(FieldList& field) {
    field("_pages", _pages);
    field("_nameLabel", _nameLabel);
    field("_numberLabel", _numberLabel);
}

void PreviewGallery::Methods(MethodList& method) {
    // Both may step outside the range; ShowPage wraps the index.
    method("Next", [this] { ShowPage(_index + 1); });
    method("Previous", [this] { ShowPage(_index - 1); });
}

void PreviewGallery::ShowPage(int index) {
    // Has to run before _index changes, because CurrentPage() depends on it; otherwise the old
    // page would stay visible.
    CurrentPage().SetActive(false);
    // Wraps both ways. With an int count of 5, -1 % 5 is -1 in C++, plus 5 is 4, so going back
    // from the first page lands on the last; 5 gives 0. The count must not be zero.
    _index = (index % PageCount() + PageCount()) % PageCount();
    CurrentPage().SetActive(true);
    _nameLabel->SetText(CurrentPage().Name());
    _numberLabel->SetText(fmt::format("{} / {}", _index + 1, PageCount()));
    // insert reports false for a page already fed, so a return visit keeps the views as they were.
    // The labels above are set first because they change on each visit.
    if (!_fedPages.insert(_index).second) return;
    // Inactive children are included because a menu's object may start switched off, and it is
    // Feed that activates it.
    for (IPreview* preview : CurrentPage().GetComponentsInChildren<IPreview>(Inactive::Include)) preview->Feed();
}

void PreviewGallery::Update() {
    for (IPreview* preview : CurrentPage().GetComponentsInChildren<IPreview>()) preview->Tick(GetClock().DeltaTime());
}

void RegisterPreviewsTypes(TypeRegistry& types) {
    types.Add<PreviewGallery, PreviewsInstaller>();

    AddPreview<WidgetPreview, Zandor::VIPWidget, TestVIPWidgetModel>(types);
    AddPreview<WidgetPreview, Zandor::VideoMultiplierWidget, TestVideoMultiplierWidgetModel>(types);
    AddPreview<MenuPreview, Zandor::ZandorVipMenuView, TestZandorVipMenuModel>(types);
    AddPreview<MenuPreview, Zandor::ZandorVideoMultiplierMenuView, TestZandorVideoMultiplierMenuModel>(types);
    AddPreview<MenuPreview, Zandor::ZandorSettingsMenuView, TestZandorSettingsMenuModel>(types);
    AddPreview<MenuPreview, Zandor::LoadingMenuView, TestLoadingMenuModel>(types);
    AddPreview<MenuPreview, Zandor::ZandorShopMenuView, TestZandorShopMenuModel>(types);
    AddPreview<MenuPreview, Zandor::GenericMenuView, TestGenericMenuModel>(types);

    // The models of cards and lines are shown inside those of their menus.
    types.AddAs<VipCardPreview>("TestVipCardWidgetModel");
    AddPreview<WidgetPreview, Kestro::ProductWidget, TestProductWidgetModel>(types);
    AddPreview<WidgetPreview, Kestro::ProductAdWidget, TestProductAdWidgetModel>(types);
    AddPreview<WidgetPreview, Kestro::PriceAreaProductsWidget, TestPriceAreaProductsWidgetModel>(types);
    AddPreview<WidgetPreview, Kestro::OrderWidget, TestOrderWidgetModel>(types);
    // Named by hand: this preview's model is the input model, whose type name is taken by the
    // generic preview registered two lines below.
    types.AddAs<DepositProductsPreview>("TestDepositProductsWidgetModel");
    AddPreview<WidgetPreview, Kestro::DepositOutputWidget, TestDepositOutputWidgetModel>(types);
    AddPreview<WidgetPreview, Kestro::DepositInputWidget, TestDepositInputWidgetModel>(types);
    AddPreview<WidgetPreview, Kestro::TemporalBonusWidget, TestTemporalBonusWidgetModel>(types);
    AddPreview<MenuPreview, Kestro::UpgradesMenuView, TestUpgradesMenuModel>(types);
    AddPreview<MenuPreview, Kestro::FormulaMenuView, TestFormulaMenuModel>(types);
    AddPreview<MenuPreview, Kestro::OfferMenuView, TestOfferMenuModel>(types);
    AddPreview<MenuPreview, Kestro::GoldenToolOfferMenuView, TestGoldenToolOfferMenuModel>(types);
    AddPreview<MenuPreview, Kestro::ClosestResourceOfferMenuView, TestClosestResourceOfferMenuModel>(types);
    AddPreview<MenuPreview, Kestro::BuyMoneyConfirmationMenuView, TestBuyMoneyConfirmationMenuModel>(types);
    AddPreview<MenuPreview, Kestro::KestroSettingsMenuView, TestKestroSettingsMenuModel>(types);
    AddPreview<MenuPreview, Kestro::KestroGenericMenuView, TestKestroGenericMenuModel>(types);
    AddPreview<MenuPreview, Kestro::KestroShopMenuView, TestKestroShopMenuModel>(types);
}

}  // namespace Norvane::Samples
