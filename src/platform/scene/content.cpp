/*
 * Turns relative paths into bytes, parsed JSON, shared records and template objects, and caches
 * the last three. Memory files are tried before the disk, and on disk the roots are searched from
 * the newest. `ReadJson` feeds both `FindAsset` and the template expansion, so `Put` has to drop
 * what was cached from a path before new bytes can show. Records and template objects enter their
 * cache before their fields are read, which lets files refer to each other in a circle.
 */
#include "platform/scene/content.h"

#include <fmt/core.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/scene/expansion.h"
#include "platform/scene/scene_loader.h"

namespace Norvane::Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPaletteFile = "palette.jsonc";

// Judges the text alone, without touching the disk: "a/../b" is refused although it would end
// inside.
bool StaysInside(std::string_view path) {
    const fs::path parsed(path);
    return parsed.is_relative() && path.find('\0') == std::string_view::npos &&
           std::ranges::none_of(parsed, [](const fs::path& step) { return step == ".."; });
}

std::string AssetFile(std::string_view name) {
    std::string file = fmt::format("{}.jsonc", name);
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so nothing is lowered.
    const auto folderEnd = file.begin() + static_cast<std::ptrdiff_t>(file.rfind('/') + 1);
    std::transform(file.begin(), folderEnd, file.begin(), [](unsigned char c) { return std::tolower(c); });
    return file;
}

}  // namespace

// The newest root goes first because `Locate` stops at its first hit. Documents already cached
// stay as they are.
void Content::AddRoot(fs::path root) {
    _roots.insert(_roots.begin(), std::move(root));
}

void Content::Put(std::string path, std::string bytes) {
    _documents.Remove(path);
    _assets.Remove(path);
    // Keys hold a name and its parameters, and templates can be merged into others, so the entries
    // built from one file can't be picked out by path.
    if (path.starts_with("templates/")) _templates.Clear();
    _memoryFiles.Set(path, std::move(bytes));
}

std::optional<fs::path> Content::Locate(std::string_view path) const {
    if (!StaysInside(path)) return std::nullopt;
    for (const fs::path& root : _roots) {
        std::error_code ignored;
        if (fs::is_regular_file(root / path, ignored)) return root / path;
    }
    return std::nullopt;
}

bool Content::Exists(std::string_view path) const {
    return _documents.Contains(path) || _memoryFiles.Contains(path) || Locate(path);
}

std::optional<std::string> Content::TryRead(std::string_view path) const {
    // An empty file gives an empty string; nullopt means that the file is missing or can't be
    // opened.
    if (const std::string* bytes = _memoryFiles.Find(path)) return *bytes;
    const std::optional<fs::path> file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

std::string Content::Read(std::string_view path) const {
    std::optional<std::string> bytes = TryRead(path);
    if (!bytes) throw ContentError(fmt::format("{}: there is no such file", path));
    return std::move(*bytes);
}

// The reference points into the cache, so a later `Put` of the same path ends it. A `ContentError`
// from `Read` is no `JsonError` and passes through, already naming the path.
const Json& Content::ReadJson(std::string_view path) {
    if (const Json* document = _documents.Find(path)) return *document;
    try {
        return _documents.Set(path, Json::ParseWithComments(Read(path)));
    } catch (const JsonError& error) {
        throw ContentError(fmt::format("{}: {}", path, error.what()));
    }
}

std::vector<std::string> Content::List(std::string_view folder) const {
    if (!StaysInside(folder)) return {};
    // Appending "" adds the closing slash: "levels" becomes "levels/", which keeps
    // "levels2/a.jsonc" out.
    const std::string prefix = (fs::path(folder) / "").string();
    std::set<std::string> paths;
    for (const auto& [path, bytes] : _memoryFiles) {
        if (path.starts_with(prefix)) paths.insert(path);
    }
    for (const fs::path& root : _roots) {
        std::error_code absent;
        // With the error code, a root that lacks the folder gives an empty range instead of
        // throwing.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, absent)) {
            if (entry.is_regular_file()) paths.insert(entry.path().lexically_relative(root).string());
        }
    }
    return {paths.begin(), paths.end()};
}

void Content::ReadWith(std::string_view path, const std::function<void(FieldReader&, const Json&)>& read) {
    SceneLoader(*this, std::string(path)).Read([&](FieldReader& reader) { read(reader, ReadJson(path)); });
}

std::shared_ptr<Record> Content::FindAsset(std::string_view name, std::unique_ptr<Record> (*create)()) {
    const std::string file = AssetFile(name);
    if (const auto* loaded = _assets.Find(file)) return *loaded;
    if (!Exists(file)) return nullptr;
    try {
        ReadWith(file, [&](FieldReader& reader, const Json& json) {
            std::shared_ptr<Record> record = reader.CreateTagged(json);
            if (!record && !create) reader.Fail("it needs a \"$type\"");
            if (!record) record = create();
            // The name is kept as first asked for: "UI/Shop" and "ui/Shop" lead to the same file
            // and so to one record.
            if (auto* asset = dynamic_cast<Asset*>(record.get())) asset->_assetName = name;
            _assets.Set(file, record);  // before its fields, which may lead back to it
            reader.Read(*record, json);
        });
    } catch (...) {
        // A half-filled record must not stay, or the next call would return it as loaded.
        _assets.Remove(file);
        throw;
    }
    return _assets.At(file);
}

SceneObject* Content::FindTemplate(std::string_view name, const Json& parameters) {
    // Each set of parameters gets an object of its own.
    const std::string key = fmt::format("{} {}", name, parameters.Dump());
    if (SceneObject* loaded = _templates.Get(key).Get()) return loaded;
    if (!Exists(TemplateFile(name))) return nullptr;

    constexpr int kDeepestChain = 32;
    // The cache ends a circle that repeats the same parameters. This limit ends one whose
    // parameters change at each step, where every key is new.
    if (_templateDepth == kDeepestChain) throw ContentError(TemplateFile(name) + ": it refers to itself without end");
    const Json description = ExpandTemplate(*this, name, parameters);
    SceneLoader loader(*this, TemplateFile(name));
    SceneObject& object = loader.Build(description, GetScenes()._templates);
    _templates.Set(key, object);  // before its fields, which may lead back to it
    ++_templateDepth;
    try {
        loader.ReadFields();
    } catch (...) {
        // The count must also fall on a throw, or later calls would start closer to the limit.
        --_templateDepth;
        throw;
    }
    --_templateDepth;
    return &object;
}

// Gives nullopt when the file or the name is missing or the entry is no string; a palette that
// can't be parsed still throws.
std::optional<Color> Content::PaletteColor(std::string_view name) {
    const Json* text = Exists(kPaletteFile) ? ReadJson(kPaletteFile).Find(name) : nullptr;
    return text && text->IsString() ? Color::Parse(text->AsString()) : std::nullopt;
}

fs::path ShippedContentFolder() {
    const fs::path program = fs::read_symlink("/proc/self/exe");
    // Climbs from the program's folder: for /srv/game/bin/app it tries /srv/game/bin/content, then
    // /srv/game/content, and stops before the root itself. The palette file is the mark that tells
    // the right folder from another one called "content".
    for (fs::path folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "content" / kPaletteFile)) return folder / "content";
    }
    throw ContentError(fmt::format("there is no content folder above {}", program.string()));
}

}  // namespace Norvane::Engine
