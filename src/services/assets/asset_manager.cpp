/*
 * Looks an asset up by walking a chain of providers, each of which answers or hands the request to
 * the next. The bundle link comes first and counts the assets it gave from each open bundle, so
 * that releases by name or at a scene exit can close it. The manager owns the links and builds the
 * chain once, on injection or on the first request. The links point to each other without owning,
 * so they have to live as long as the manager uses them.
 */
#include "services/assets/asset_manager.h"

#include "platform/io/preferences.h"
#include "platform/text/strings.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {

namespace {
constexpr std::string_view kNoAtlas = "#AssetManager# Atlas is not created!";
}

AnyAsset AssetProvider::Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) {
    return _nextProvider ? _nextProvider->Provide(name, type, closeBundle, cleanType) : AnyAsset{};
}

FromBundleProvider::FromBundleProvider(IMessageBus& bus, IGameStaticModel& gameModel)
    : _gameModel(gameModel),
      _sceneExits(bus.Connect<ExitSceneEvent>([this](const ExitSceneEvent&) { OnExitScene(); })) {}

void FromBundleProvider::Dispose() {
    _sceneExits.Disconnect();
    // Drops the open bundles whatever their counts are.
    _openedBundles.Clear();
}

AnyAsset FromBundleProvider::Provide(std::string_view name, const AssetType& type, bool closeBundle,
                                     CleanType cleanType) {
    const std::string key = ToLower(name);
    AnyAsset asset = TryResolveResource(key, type, closeBundle);
    if (!asset) return AssetProvider::Provide(name, type, closeBundle, cleanType);
    // An asset whose bundle was closed again holds nothing, and must not release another's hold later.
    const bool holdsBundle = _openedBundles.Contains(GetPreferences().GetString(key));
    // A name asked for twice is listed twice, matching the two counts that its bundle got.
    if (cleanType == CleanType::ON_EXIT_SCENE && holdsBundle) _toCleanOnExitSceneBundles.push_back(key);
    return asset;
}

AnyAsset FromBundleProvider::TryResolveResource(const std::string& key, const AssetType& type, bool closeBundle) {
    const std::string bundleName = GetPreferences().GetString(key);
    if (BundleData* opened = _openedBundles.Find(bundleName)) {
        const AnyAsset asset = opened->bundle->LoadAsset(key, type);
        // Counted even with closeBundle, which matters only to the call that opens the bundle. A
        // miss adds nothing, and the request moves on to the next link.
        if (asset) ++opened->assetsCount;
        return asset;
    }
    const std::shared_ptr<AssetBundle> bundle = OpenBundle(bundleName);
    const AnyAsset asset = bundle ? bundle->LoadAsset(key, type) : AnyAsset{};
    // A bundle that isn't added here is let go on return. Otherwise its count starts at 1; a
    // second asset makes it 2, and it then takes two releases to close it.
    if (asset && !closeBundle) _openedBundles.Add(bundleName, {bundle, 1});
    return asset;
}

std::shared_ptr<AssetBundle> FromBundleProvider::OpenBundle(const std::string& bundleName) {
    const auto record = bundleName.empty() ? nullptr : _gameModel.GetBundleModel(bundleName);
    if (!record) return nullptr;
    const BundleSource source{record->URL(), record->HASH(), record->CRC()};
    // A failure is not remembered, so the next request for an asset of this bundle tries again,
    // and blocks again.
    if (auto kept = source.FromCache()) return kept;
    const auto [bundle, error] = source.FromDownload(GetModule<HttpClient>().GetBlocking(source.url, kDownloadSeconds));
    if (!bundle) Log::Error("#AssetManager# Unable to open the bundle {}: {}", bundleName, error);
    return bundle;
}

bool FromBundleProvider::UnloadResource(std::string_view name) {
    std::string key = ToLower(name);
    // Cut after lowering the case, so Door(Clone) becomes door, the key it was counted under.
    // Without the suffix, find gives npos and the name stays whole.
    key = key.substr(0, key.find("(clone)"));
    const std::string bundleName = GetPreferences().GetString(key);
    BundleData* opened = _openedBundles.Find(bundleName);
    if (!opened) return AssetProvider::UnloadResource(key);
    if (--opened->assetsCount <= 0) _openedBundles.Remove(bundleName);
    return true;
}

void FromBundleProvider::OnExitScene() {
    // The list is emptied first, so the next scene exit doesn't release these holds again.
    for (const std::string& name : std::exchange(_toCleanOnExitSceneBundles, {})) UnloadResource(name);
}

AnyAsset FromSpriteAtlasesProvider::Provide(std::string_view name, const AssetType& type, bool closeBundle,
                                            CleanType cleanType) {
    for (const auto& atlas : _atlases) {
        if (auto sprite = Require(atlas).GetSprite(name)) return {.record = sprite};
    }
    return AssetProvider::Provide(name, type, closeBundle, cleanType);
}

AnyAsset FromAtlasProvider::Provide(std::string_view name, const AssetType& type, bool closeBundle,
                                    CleanType cleanType) {
    if (auto sprite = _atlas->GetSprite(name)) return {.record = sprite};
    return AssetProvider::Provide(name, type, closeBundle, cleanType);
}

AnyAsset FromResourcesFolderProvider::Provide(std::string_view name, const AssetType& type, bool closeBundle,
                                              CleanType cleanType) {
    // An empty name is passed on without asking the content.
    const AnyAsset asset = name.empty() ? AnyAsset{} : type.Load(name);
    return asset ? asset : AssetProvider::Provide(name, type, closeBundle, cleanType);
}

void AssetManager::InjectDependencies(Injector& inject) {
    inject(_bus, _staticModel, _atlasSettings);
}

void AssetManager::WhenInjected() {
    Head();
}

AssetProvider& AssetManager::Head() {
    if (_bundleProvider) return *_bundleProvider;
    // Set before the other links because CreateAtlases asks it for atlases. It has no next link
    // yet, so those come from bundles alone, and a call to Head in the meantime returns the
    // unfinished chain instead of building another.
    _bundleProvider = std::make_unique<FromBundleProvider>(*_bus, *_staticModel);
    if (const auto atlas = _resourcesProvider.ProvideResourceByName<Atlas>("SpriteAtlas", false, CleanType::MANUAL)) {
        // GetSprite searches the table that Setup fills, so this has to come before the first
        // lookup.
        atlas->Setup();
        _atlasProvider = std::make_unique<FromAtlasProvider>(*atlas, &_resourcesProvider);
    } else {
        Log::Error(kNoAtlas);
    }
    // Without the atlas, the chain goes from here straight to the resources.
    _newSystemAtlasProvider = std::make_unique<FromSpriteAtlasesProvider>(
        CreateAtlases(), _atlasProvider ? _atlasProvider.get() : &_resourcesProvider);
    _bundleProvider->SetNextProvider(_newSystemAtlasProvider.get());
    return *_bundleProvider;
}

std::vector<std::shared_ptr<SpriteAtlas>> AssetManager::CreateAtlases() {
    // A copy, so the atlases from bundles are not added to the settings themselves.
    auto atlases = _atlasSettings->Atlases.BuildAtlases;
    for (const std::string& name : _atlasSettings->Atlases.BundleAtlasesNames) {
        // MANUAL keeps the bundles of these atlases open across scene exits.
        auto atlas = _bundleProvider->ProvideResourceByName<SpriteAtlas>(name, false, CleanType::MANUAL);
        if (atlas) atlases.push_back(std::move(atlas));
    }
    return atlases;
}

void AssetManager::Dispose() {
    if (_bundleProvider) _bundleProvider->Dispose();
}

AnyAsset AssetManager::Provide(std::string_view name, const AssetType& type, bool closeBundle, CleanType cleanType) {
    return Head().Provide(name, type, closeBundle, cleanType);
}

std::shared_ptr<Sprite> AssetManager::ProvideSpriteFromAtlasByName(std::string_view name) {
    // Called to have _atlasProvider built. The search then starts at that link, so bundles and
    // sprite atlases are not asked.
    Head();
    if (_atlasProvider) return _atlasProvider->ProvideResourceByName<Sprite>(name, false, CleanType::MANUAL);
    Log::Error(kNoAtlas);
    return nullptr;
}

}  // namespace Norvane::Core
