/*
 * Packs files into one deflated archive behind a signature line, opens such an archive again, and
 * makes sprites, templates and records from its files on request. Open copies the file bytes into
 * memory, and LoadAsset then picks a file by name and extension. Decoded sprites stay in the
 * bundle, while template and record text goes into the shared content, which does the loading.
 * Kept copies and fresh downloads pass the same check before they become a bundle.
 */
#include "services/assets/asset_bundle.h"

#include "platform/io/compression.h"
#include "platform/io/crypto.h"
#include "platform/io/files.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace Norvane::Core {

namespace {

constexpr std::string_view kSignature = "KESTRO-BUNDLE 1\n";
constexpr std::string_view kPicture = ".png", kTemplate = ".template", kRecord = ".jsonc";

// Without a newline the text is left as it was, which Open relies on.
std::optional<std::string_view> TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    return std::exchange(text, text.substr(end + 1)).substr(0, end);
}

std::optional<std::filesystem::path> CacheFile(const BundleSource& source) {
    if (source.hash == decltype(source.hash){}) return std::nullopt;
    return Runtime::Current().DataFolder() / "bundles" / ToHex(std::string(source.hash.begin(), source.hash.end()));
}

BundleSource::Result Check(std::string_view archive, std::uint32_t crc) {
    if (crc != 0 && Crc32(archive) != crc) return {.error = "CRC mismatch"};
    auto bundle = AssetBundle::Open(archive);
    return {bundle, bundle ? "" : "Not an asset bundle"};
}

}  // namespace

AnyAsset AssetType::Load(std::string_view name) const {
    AnyAsset asset;
    if (kind == Kind::Sprite) asset.record = FindSprite(name);
    if (kind == Kind::Template) asset.object = GetContent().FindTemplate(name);
    if (kind == Kind::Record) asset.record = GetContent().FindAsset(name, create);
    return matches(asset) ? asset : AnyAsset{};
}

std::string AssetBundle::Pack(const Files& files) {
    std::string entries;
    // The byte count in front lets the bytes hold newlines of their own. A path can't, as Open
    // reads it up to the first one.
    for (const auto& [path, bytes] : files) entries += fmt::format("{}\n{}\n{}", path, bytes.size(), bytes);
    return std::string(kSignature) + Deflate(entries);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::string_view archive) {
    const auto entries = archive.starts_with(kSignature) ? Inflate(archive.substr(kSignature.size())) : std::nullopt;
    if (!entries) return nullptr;

    auto bundle = std::make_shared<AssetBundle>();
    // Taken from the packed archive, so the same archive opened twice uses the same place in the
    // content.
    bundle->_digest = ToHex(Md5(archive));
    for (std::string_view rest = *entries; !rest.empty();) {
        const auto path = TakeLine(rest), sizeText = TakeLine(rest);
        const int size = sizeText ? TryParseInt(*sizeText).value_or(-1) : -1;
        // A missing or unreadable size counts as -1. A missing path line ends here too, because it
        // leaves no size line either, so the path below is present. A size of 5 with 3 bytes left
        // means a cut archive, and the whole bundle is refused.
        if (size < 0 || size > std::ssize(rest)) return nullptr;
        bundle->_files.Set(ToLower(*path), std::string(rest.substr(0, size)));
        rest.remove_prefix(size);
    }
    return bundle;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const std::string& path : _files.Keys()) {
        // ui/a.png and ui/a.jsonc both give ui/a, which is listed once.
        std::string name = path.substr(0, path.rfind('.'));
        if (std::ranges::count(names, name) == 0) names.push_back(std::move(name));
    }
    return names;
}

AnyAsset AssetBundle::LoadAsset(std::string_view name, const AssetType& type) {
    try {
        const AnyAsset asset = Make(ToLower(name), type);
        if (type.matches(asset)) return asset;
    } catch (const ContentError&) {
        Log::CurrentException("#AssetManager# A bundle has a broken asset");
    }
    return {};
}

AnyAsset AssetBundle::Make(const std::string& name, const AssetType& type) {
    if (type.kind == AssetType::Kind::Sprite) {
        const std::string* bytes = _files.Find(name + std::string(kPicture));
        // Decoded once, then shared by later requests. The sprite is named after the last part of
        // the path: ui/icon gives icon, and a name without a slash stays whole, as npos + 1 is 0.
        if (bytes && !_sprites.Contains(name))
            _sprites.Set(name, SpriteFromPng(name.substr(name.rfind('/') + 1), *bytes));
        return {.record = _sprites.Get(name)};
    }
    if (type.create == &TypeRegistry::Create<SpriteAtlas>) return {.record = MakeAtlas(name + "/")};

    const bool isTemplate = type.kind == AssetType::Kind::Template;
    const std::string* text = _files.Find(name + std::string(isTemplate ? kTemplate : kRecord));
    // This comes before the content is asked, so nothing is given after Unload even though the
    // content may still have the text.
    if (!text) return {};
    const std::string contentName = fmt::format("bundles/{}/{}", _digest, name);
    const std::string file = fmt::format("{}{}.jsonc", isTemplate ? "templates/" : "", contentName);
    if (!GetContent().Exists(file)) GetContent().Put(file, *text);
    return type.Load(contentName);
}

std::shared_ptr<SpriteAtlas> AssetBundle::MakeAtlas(const std::string& folder) {
    const auto atlas = std::make_shared<SpriteAtlas>();
    auto& sprites = Require(FieldList::Of(*atlas).Find<std::vector<std::shared_ptr<Sprite>>>("sprites"));
    for (const std::string& name : AssetNames()) {
        if (!name.starts_with(folder)) continue;
        // A ContentError is not caught before LoadAsset, so one broken picture costs the whole
        // atlas.
        if (auto sprite = Make(name, AssetType::Of<Sprite>()).As<Sprite>()) sprites.push_back(std::move(sprite));
    }
    return sprites.empty() ? nullptr : atlas;
}

void AssetBundle::Unload() {
    _files.Clear();
    _sprites.Clear();
}

std::shared_ptr<AssetBundle> BundleSource::FromCache() const {
    const auto file = CacheFile(*this);
    std::optional<std::string> archive;
    if (file) CallAndLog([&] { archive = TryReadFile(*file); });
    return archive ? Check(*archive, crc).bundle : nullptr;
}

BundleSource::Result BundleSource::FromDownload(const HttpResponse& response) const {
    if (response.IsError()) return {.error = response.error};
    const Result result = Check(response.body, crc);
    const auto file = CacheFile(*this);
    // Written after the check, so a bad reply can't replace a kept copy. A failed write is logged
    // and the bundle is still returned.
    if (result.bundle && file) CallAndLog([&] { WriteFileAtomically(*file, response.body); });
    return result;
}

}  // namespace Norvane::Core
