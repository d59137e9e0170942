/*
 * Pairs each row of the game data's `products` table with the looks that `ProductSettings` keeps
 * under the row's id, and hands the pairs out as the framework's product models. The tables reach
 * the repository by injection, so that has to happen before `GetAllProducts` is called. The
 * installers bind the repository to the framework's interface, so callers need not know the game's
 * row type.
 */
#include "game/shell/production/products.h"

#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {
namespace {

class ProductStaticModel : public Zandor::IProductStaticModel {
public:
    explicit ProductStaticModel(std::shared_ptr<ProductGameStaticModel> row) : _row(std::move(row)) {
        // A product with no entry in the settings keeps default-made looks, and still answers with
        // its id, price and currency.
        const auto* looks = Require(Zandor::ProductSettings::GetSettings()).GetProductSettings(_row->id);
        if (looks) _looks = *looks;
    }

    std::string GetID() const override { return _row->id; }
    float GetBasePrice() const override { return _row->price; }
    bool HasCurrencyAssociated() const override { return !_row->currency_associated.empty(); }
    std::string GetCurrencyAssociated() const override { return _row->currency_associated; }
    std::string GetLozalizationKey() const override { return _looks.GetLozalizationKey(); }
    Ref<Transform> GetTemplate3d() const override { return _looks.GetTemplate3d(); }
    std::shared_ptr<Sprite> GetSprite() const override { return _looks.GetSprite(); }
    Image* GetImage() const override { return _looks.GetImage(); }

private:
    std::shared_ptr<ProductGameStaticModel> _row;
    Zandor::ProductSettingsStaticModel _looks;
};

}  // namespace

void ProductsRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

Zandor::ProductsById ProductsRepository::GetAllProducts() {
    Zandor::ProductsById products;
    // The map takes the table's key, while the looks are found by the row's own id. Each call
    // makes new models that share the table's rows.
    for (const auto& [key, row] : _gameStaticModel->products)
        products.Add(key, std::make_shared<ProductStaticModel>(row));
    return products;
}

void ProductsServicesInstaller::Install(Container& container) {
    container.Single<ProductsRepository, Zandor::IProductsRepository>();
    container.Single<Zandor::ProductPoolService, Zandor::IProductPoolService>();
}

void ProductsModuleInstaller::Install(Container& container) {
    InstallLayers<Zandor::ProductsDomainInstaller, Zandor::ProductsUseCasesInstaller, ProductsDomainInstaller,
                  ProductsServicesInstaller, ProductsUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
