// A bundle is a file of assets that is downloaded after the app was installed; docs/assets.md has its format.
#pragma once

#include "platform/io/http.h"
#include "services/assets/asset_provider.h"

namespace Norvane::Core {

/// Its assets are made when they are first asked for. Their names are their paths in lower case, without extension.
class AssetBundle {
public:
    /// The bytes of each file by its path.
    using Files = OrderedMap<std::string, std::string>;

    static std::string Pack(const Files& files);
    /// Null for anything but a whole archive.
    static std::shared_ptr<AssetBundle> Open(std::string_view archive);

    std::vector<std::string> AssetNames() const;
    /// None when it is missing, of another type, or broken, which is logged.
    AnyAsset LoadAsset(std::string_view name, const AssetType& type);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> all;
        for (const std::string& name : AssetNames()) {
            if (auto asset = LoadAsset(name, AssetType::Of<T>()).template As<T>()) all.push_back(std::move(asset));
        }
        return all;
    }
    /// It then has nothing more to give. An asset that was handed out lasts for as long as it is held.
    void Unload();

private:
    AnyAsset Make(const std::string& name, const AssetType& type);
    std::shared_ptr<SpriteAtlas> MakeAtlas(const std::string& folder);

    Files _files;
    /// Names its corner of the content, where its templates and records are read from.
    std::string _digest;
    OrderedMap<std::string, std::shared_ptr<Sprite>> _sprites;
};

/// Where one version of a bundle is. A download is kept in the data folder under its hash, unless that is all zero.
struct BundleSource {
    struct Result {
        std::shared_ptr<AssetBundle> bundle;
        /// Empty when there is a bundle.
        std::string error;
    };

    /// Null unless a sound copy was kept.
    std::shared_ptr<AssetBundle> FromCache() const;
    /// Checks the reply to a request for `url`, and keeps it.
    Result FromDownload(const HttpResponse& response) const;

    std::string url;
    std::array<std::uint8_t, 16> hash{};
    /// Of the whole archive; 0 leaves it unchecked.
    std::uint32_t crc = 0;
};

}  // namespace Norvane::Core
