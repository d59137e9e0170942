/*
 * Gets a bundle from the kept copy or by a download that is awaited, and then answers asset
 * requests from it. The task from InitializeRepositoryTask runs DownloadBundle, which sets the
 * bundle and the error flag that the other methods read.
 */
#include "services/assets/bundle_repositories.h"

namespace Norvane::Core {

std::shared_ptr<RoutineMicroTask> BundleRepository::InitializeRepositoryTask() {
    const auto download = [self = Ref(this)](ErrorAction onError) { return self->DownloadBundle(std::move(onError)); };
    return std::make_shared<RoutineMicroTask>(_config.host, download, _config.taskOnError);
}

// The handler is taken by value because it has to outlast the wait below.
Routine BundleRepository::DownloadBundle(ErrorAction taskOnError) {
    const BundleSource source{_config.url, _config.hash, _config.crc};
    BundleSource::Result result{source.FromCache()};
    if (!result.bundle) {
        // Held in a member so that Progress can read it during the wait; the exchange below resets
        // it.
        _www = GetModule<HttpClient>().Get(source.url);
        co_await Until([this] { return _www.IsDone(); });
        result = source.FromDownload(std::exchange(_www, {}).Response());
    }

    // After a failed repeat, Initialized is false, but a bundle from an earlier run stays in use.
    _error = !result.bundle;
    if (result.bundle) {
        _assetBundle = result.bundle;
    } else if (taskOnError) {
        const std::string message = fmt::format("WWW download had an error:{} (url:{})", result.error, source.url);
        taskOnError(std::make_exception_ptr(std::runtime_error(message)));
    }
}

void BundleRepository::FreeResources() {
    // The emptied bundle stays set, so Initialized doesn't change.
    if (_assetBundle) _assetBundle->Unload();
}

std::vector<std::string> BundleRepository::GetAssetNames() const {
    return _assetBundle ? _assetBundle->AssetNames() : std::vector<std::string>();
}

std::shared_ptr<BundleRepository> BundleRepositories::CreateNewBundleRepositoryWithConfig(RepositoryConfig config) {
    if (_bundles.Contains(config.bundleName)) return nullptr;
    const auto repository = std::make_shared<BundleRepository>(std::move(config));
    // The config has been moved from, so the name is read from the repository.
    _bundles.Add(repository->Name(), repository);
    return repository;
}

void BundleRepositories::FreeBundleResourcesByName(std::string_view bundleName) {
    if (const auto repository = _bundles.Get(bundleName)) repository->FreeResources();
}

void BundleRepositories::FreeBundlesResources() {
    for (const auto& [name, repository] : _bundles) repository->FreeResources();
}

const BundleRepository& BundleRepositories::Named(std::string_view name) const {
    const auto repository = _bundles.Get(name);
    // _none is never downloaded, so it stays uninitialized and empty, and callers need no null
    // check.
    return repository ? *repository : _none;
}

}  // namespace Norvane::Core
