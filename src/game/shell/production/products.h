#pragma once

#include "framework/world/products/products.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class KestroGameStaticModel;

/// Joins each product's values, from the game data, with its looks, from `ProductSettings`.
class ProductsRepository : public Zandor::IProductsRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    Zandor::ProductsById GetAllProducts() override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

class ProductsShortcuts : public Component {};

using ProductsDomainInstaller = BindsNothing;  // the framework's
/// In place of the framework's services.
struct ProductsServicesInstaller {
    static void Install(Container& container);
};
using ProductsUseCasesInstaller = BindsNothing;
/// The framework's products domain and use cases, then the game's layers.
struct ProductsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
