// The catalogue of products, and the pools of their 3D instances.
#pragma once

#include "framework/core/shared/pool_behaviour.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Engine {
// A declaration is enough, as this header only stores and returns handles to the two classes.
class Image;
class Sprite;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {

class ProductNotFound : public std::runtime_error {
public:
    explicit ProductNotFound(std::string_view productId);
    const std::string& MissingProductId() const { return _productId; }

private:
    // A copy, since the view given to the constructor may be gone by the time the exception is
    // caught.
    std::string _productId;
};

// A read-only view of a product, so that callers needn't know that it comes from the settings.
class IProductStaticModel {
public:
    virtual ~IProductStaticModel() = default;
    virtual std::string GetID() const = 0;
    virtual std::string GetLozalizationKey() const = 0;
    virtual Ref<Transform> GetTemplate3d() const = 0;
    virtual std::shared_ptr<Sprite> GetSprite() const = 0;
    // A borrowed pointer, unlike the sprite, which is shared with the caller.
    virtual Image* GetImage() const = 0;
    /// Whether a unit of it stands for a currency, and so never joins a character's stack.
    virtual bool HasCurrencyAssociated() const = 0;
    // Check HasCurrencyAssociated first: the settings model returns its text whatever the flag
    // says.
    virtual std::string GetCurrencyAssociated() const = 0;
    virtual float GetBasePrice() const = 0;
};

using ProductsById = OrderedMap<std::string, std::shared_ptr<IProductStaticModel>>;

// Serves both as the row edited in the settings and as the model handed out, so GetProducts has
// only to copy it.
struct ProductSettingsStaticModel : IProductStaticModel {
    void Fields(FieldList& field);

    std::string GetID() const override { return Id; }
    std::string GetLozalizationKey() const override { return LocalizationKey; }
    Ref<Transform> GetTemplate3d() const override { return Template3D; }
    std::shared_ptr<Sprite> GetSprite() const override { return ProductSprite; }
    Image* GetImage() const override { return ProductImage.Get(); }
    bool HasCurrencyAssociated() const override { return _hasCurrencyAssociated; }
    std::string GetCurrencyAssociated() const override { return _currencyAssociated; }
    float GetBasePrice() const override { return ProductPrice; }

    // The key of the catalogue and of the pools. The _id on the template has to equal it, or the
    // instances can't find their pool again.
    std::string Id;
    std::string LocalizationKey;
    Ref<Transform> Template3D;
    std::shared_ptr<Sprite> ProductSprite;
    Ref<Image> ProductImage;
    float ProductPrice = 0;

private:
    // Private, so other code reads the two values through the getters, and Fields is what fills
    // them.
    bool _hasCurrencyAssociated = false;
    std::string _currencyAssociated;
};

class ProductSettings : public Core::ProjectWideSettings<ProductSettings> {
public:
    void Fields(FieldList& field) override { field("Products", Products); }
    void SetupFirstTime() override { Products.clear(); }

    std::vector<std::shared_ptr<IProductStaticModel>> GetProducts() const;
    /// Null, with an error in the log, when there is no such row.
    const ProductSettingsStaticModel* GetProductSettings(std::string_view productId) const;

    std::vector<ProductSettingsStaticModel> Products;
};

// Separates the catalogue from its source: ProductsSystem needs only the finished map.
class IProductsRepository {
public:
    virtual ~IProductsRepository() = default;
    virtual ProductsById GetAllProducts() = 0;
};

class ProductsSettingsRepository : public IProductsRepository {
public:
    ProductsById GetAllProducts() override;
};

class IProductsSystem {
public:
    virtual ~IProductsSystem() = default;
    /// Throws `ProductNotFound`.
    virtual IProductStaticModel& GetProduct(std::string_view id) = 0;
    virtual std::vector<std::shared_ptr<IProductStaticModel>> GetAllProducts() = 0;
    virtual float GetProductSellPrice(std::string_view id) = 0;
};

/// Reads its repository once, when it is injected.
class ProductsSystem : public IProductsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository); }
    // By now injection has set _repository, so the system is ready without a further call.
    void WhenInjected() override { Initialize(*_repository); }
    void Initialize(IProductsRepository& repository);

    // The reference leads into the stored catalogue, so don't keep it across another Initialize.
    IProductStaticModel& GetProduct(std::string_view id) override;
    std::vector<std::shared_ptr<IProductStaticModel>> GetAllProducts() override { return _products.Values(); }
    // The sell price is the base price unchanged, and an unknown id throws just as in GetProduct.
    float GetProductSellPrice(std::string_view id) override { return GetProduct(id).GetBasePrice(); }

private:
    IProductsRepository* _repository{};
    ProductsById _products;
};

// A pooled object that can name its product, which is why DespawnProduct needs no id beside it.
class IProductPooleable : public IBehaviourPooleable {
public:
    virtual const std::string& Id() const = 0;
};

/// Sits on every product's 3D template, and names the pool that its instances return to.
class ProductPooleable : public Component, public IProductPooleable {
public:
    void Fields(FieldList& field) override { field("_id", _id); }

    const std::string& Id() const override { return _id; }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnCreated() override {}
    void OnTaken() override {}
    void OnReturned() override {}
    void OnDestroyed() override {}

private:
    // Comes from the template's own field; SpawnProduct doesn't set it.
    std::string _id;
};

class IProductPoolService {
public:
    virtual ~IProductPoolService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Throws `ProductNotFound`.
    virtual IProductPooleable& SpawnProduct(std::string_view productId) = 0;
    /// An instance without a pool stays where it is.
    virtual void DespawnProduct(IProductPooleable& product) = 0;
};

/// One pool for each row of `ProductSettings`. The module's installer leaves binding it to the game.
class ProductPoolService : public IProductPoolService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // Has to be called before the first SpawnProduct: unlike ProductsSystem, this class doesn't
    // prepare itself when injected.
    void Initialize() override;
    // Afterwards SpawnProduct throws and DespawnProduct does nothing, until Initialize is called
    // again.
    void Dispose() override;
    IProductPooleable& SpawnProduct(std::string_view productId) override;
    void DespawnProduct(IProductPooleable& product) override;

private:
    IComponentsSystem* _componentsSystem{};
    Container* _container{};
    Ref<Transform> _poolParent;
    // Keyed by the Id of the settings row, as is the map of parents below.
    OrderedMap<std::string, std::shared_ptr<PoolBehaviour<IProductPooleable>>> _internalPools;
    // Kept apart from the pools because DespawnProduct needs the parent itself, to hang a returned
    // instance under it.
    OrderedMap<std::string, Ref<Transform>> _poolParents;
};

struct ProductsDomainInstaller {
    static void Install(Container& container);
};
struct ProductsServicesInstaller {
    static void Install(Container& container);
};
using ProductsUseCasesInstaller = BindsNothing;
// InstallLayers is given a domain, a services and a use-cases layer. This module has no use cases,
// so the last one binds nothing.
struct ProductsModuleInstaller {
    static void Install(Container& container);
};

// The rows have no entry of their own; ProductSettings lists them as a field.
void RegisterProductsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
