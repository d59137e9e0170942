// Bundles that a scene downloads by itself, without holding up any frame.
#pragma once

#include "services/assets/asset_bundle.h"
#include "services/assets/micro_tasks.h"

namespace Norvane::Core {

struct RepositoryConfig {
    /// Runs the download.
    Ref<Component> host;
    std::string bundleName;
    std::string url;
    std::array<std::uint8_t, 16> hash{};
    std::uint32_t version = 0;
    std::uint32_t crc = 0;
    ErrorAction taskOnError;
};

/// One bundle. Until it has been downloaded, and after it has been freed, it has no assets.
class BundleRepository : public Tracked {
public:
    explicit BundleRepository(RepositoryConfig config) : _config(std::move(config)) {}

    const std::string& Name() const { return _config.bundleName; }
    std::uint32_t Version() const { return _config.version; }
    bool Initialized() const { return !_error; }
    /// Of the download under way; 0 when there is none.
    float Progress() const { return _www.Progress(); }

    /// The caller runs it; what it chains with `Then` runs after a success.
    std::shared_ptr<RoutineMicroTask> InitializeRepositoryTask();
    Routine DownloadBundle(ErrorAction taskOnError);
    void FreeResources();

    std::vector<std::string> GetAssetNames() const;
    SceneObject* GetResourceByName(std::string_view name) const { return GetResourceByType<SceneObject>(name).get(); }
    template <class T>
    std::shared_ptr<T> GetResourceByType(std::string_view name) const {
        return _assetBundle ? _assetBundle->LoadAsset(name, AssetType::Of<T>()).template As<T>() : nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetResourcesByType() const {
        return _assetBundle ? _assetBundle->LoadAllAssets<T>() : std::vector<std::shared_ptr<T>>();
    }

private:
    RepositoryConfig _config;
    HttpRequest _www;
    std::shared_ptr<AssetBundle> _assetBundle;
    bool _error = true;
};

/// The repositories by bundle name. A name that is not registered has no assets and no progress.
class BundleRepositories {
public:
    /// Null when the name is taken.
    std::shared_ptr<BundleRepository> CreateNewBundleRepositoryWithConfig(RepositoryConfig config);
    bool IsRepositoryInitializated(std::string_view name) const { return !name.empty() && Named(name).Initialized(); }
    /// Forgets the repository, without freeing its bundle.
    bool UnloadRepository(const std::string& name) { return _bundles.Remove(name); }
    float GetBundleProgress(std::string_view bundleName) const { return Named(bundleName).Progress(); }
    void FreeBundleResourcesByName(std::string_view bundleName);
    void FreeBundlesResources();

    SceneObject* GetResourceFromBundle(std::string_view bundleName, std::string_view resourceName) const {
        return Named(bundleName).GetResourceByName(resourceName);
    }
    template <class T>
    std::shared_ptr<T> GetResourceFromBundle(std::string_view bundleName, std::string_view resourceName) const {
        return Named(bundleName).GetResourceByType<T>(resourceName);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetResourcesFromBundle(std::string_view bundleName) const {
        return Named(bundleName).GetResourcesByType<T>();
    }
    template <class T>
    std::vector<SceneObject*> GetResourcesFromBundleWithComponent(std::string_view bundleName) const {
        std::vector<SceneObject*> found;
        for (const auto& object : GetResourcesFromBundle<SceneObject>(bundleName)) {
            if (object->template GetComponent<T>()) found.push_back(object.get());
        }
        return found;
    }

private:
    const BundleRepository& Named(std::string_view name) const;

    OrderedMap<std::string, std::shared_ptr<BundleRepository>> _bundles;
    BundleRepository _none{RepositoryConfig{}};
};

}  // namespace Norvane::Core
