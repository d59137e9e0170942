// The chain that answers for an asset: downloaded bundles, sprite atlases, the sprite table, and last the content.
#pragma once

#include "kernel/messaging/message_bus.h"
#include "services/assets/asset_bundle.h"
#include "services/assets/atlases.h"

namespace Norvane::Core {

class IGameStaticModel;

/// Releases the bundles of the assets that were asked for with `CleanType::ON_EXIT_SCENE`.
struct ExitSceneEvent : IMessageBusEvent {};

/// A link of the chain. By itself it passes everything on.
class AssetProvider : public IAssetProvider {
public:
    explicit AssetProvider(AssetProvider* nextProvider = nullptr) : _nextProvider(nextProvider) {}

    void SetNextProvider(AssetProvider* nextProvider) { _nextProvider = nextProvider; }
    virtual void Dispose() {}
    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;
    bool UnloadResource(std::string_view name) override { return _nextProvider && _nextProvider->UnloadResource(name); }

private:
    AssetProvider* _nextProvider;
};

/// An asset is in a bundle when the preferences hold that bundle's name under the asset's, in lower case. A bundle
/// stays open until every asset that it gave has been released. Opening one holds up the frame while it downloads.
class FromBundleProvider : public AssetProvider {
public:
    static constexpr double kDownloadSeconds = 10;

    FromBundleProvider(IMessageBus& bus, IGameStaticModel& gameModel);

    void Dispose() override;
    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;
    bool UnloadResource(std::string_view name) override;

private:
    struct BundleData {
        std::shared_ptr<AssetBundle> bundle;
        int assetsCount = 0;
    };

    AnyAsset TryResolveResource(const std::string& key, const AssetType& type, bool closeBundle);
    std::shared_ptr<AssetBundle> OpenBundle(const std::string& bundleName);
    void OnExitScene();

    IGameStaticModel& _gameModel;
    Connection _sceneExits;
    OrderedMap<std::string, BundleData> _openedBundles;
    std::vector<std::string> _toCleanOnExitSceneBundles;
};

// For these two, a sprite of the name ends the search, whatever type was asked for.
class FromSpriteAtlasesProvider : public AssetProvider {
public:
    FromSpriteAtlasesProvider(std::vector<std::shared_ptr<SpriteAtlas>> atlases, AssetProvider* nextProvider)
        : AssetProvider(nextProvider), _atlases(std::move(atlases)) {}
    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;

private:
    std::vector<std::shared_ptr<SpriteAtlas>> _atlases;
};

class FromAtlasProvider : public AssetProvider {
public:
    FromAtlasProvider(Atlas& atlas, AssetProvider* nextProvider) : AssetProvider(nextProvider), _atlas(atlas) {}
    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;

private:
    Ref<Atlas> _atlas;
};

class FromResourcesFolderProvider : public AssetProvider {
public:
    using AssetProvider::AssetProvider;
    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;
};

class AssetManager : public IAssetProvider, public IProvideFromAtlas, public IContainerDisposable, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;
    void Dispose() override;

    AnyAsset Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) override;
    bool UnloadResource(std::string_view name) override { return Head().UnloadResource(name); }
    /// From the sprite table, or else the content.
    std::shared_ptr<Sprite> ProvideSpriteFromAtlasByName(std::string_view name) override;

private:
    /// Builds the chain when someone who was injected earlier asks first.
    AssetProvider& Head();
    std::vector<std::shared_ptr<SpriteAtlas>> CreateAtlases();

    IMessageBus* _bus{};
    IGameStaticModel* _staticModel{};
    CustomAtlasSettings* _atlasSettings{};
    FromResourcesFolderProvider _resourcesProvider;
    std::unique_ptr<AssetProvider> _bundleProvider, _atlasProvider, _newSystemAtlasProvider;
};

class DIBundleInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<AssetManager, IAssetProvider>().Eager(); }
};

}  // namespace Norvane::Core
