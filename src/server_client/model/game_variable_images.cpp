/*
 * Turns the value of an image variable into a sprite, from a PNG file in the data folder if there
 * is one and by a download otherwise. `Download` tries the file first, while `DownloadImage` goes
 * straight to the network and then writes the file. On both paths the bytes must decode as a PNG
 * before they are used, so a damaged cache file leads to a new download.
 */
#include "server_client/model/game_variable_images.h"

#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/io/png.h"
#include "server_client/security/core_server_settings.h"

namespace Norvane::Core {
namespace {

/// Nothing when the server's text does not end in a name that stays inside the cache.
std::optional<std::filesystem::path> CacheFileOf(const GameVariableModel& model) {
    // Without a slash, `find_last_of` gives npos, and npos + 1 wraps to 0, so the whole value is
    // the name; "events/a.png" gives "a.png".
    const std::string name = model.Value.substr(model.Value.find_last_of("/\\") + 1);
    if (!IsPlainFileName(name)) return std::nullopt;
    return Runtime::Current().DataFolder() / "pictures" / name;
}

std::optional<std::string> ReadCachedPicture(const GameVariableModel& model) {
    const auto file = CacheFileOf(model);
    try {
        if (auto bytes = file ? TryReadFile(*file) : std::nullopt; bytes && DecodePng(*bytes)) return bytes;
    } catch (const FileError&) {
        Log::CurrentException("Unable to read cached image");
    }
    return std::nullopt;
}

}  // namespace

void GameVariableImageHelper::InjectDependencies(Injector& inject) {
    inject(_serverSettings);
}

Routine GameVariableImageHelper::Download(std::shared_ptr<GameVariableModel> model) {
    if (auto cached = ReadCachedPicture(*model)) {
        model->SetFinalImage(SpriteFromPng(model->Value, std::move(*cached)));
    } else {
        co_await DownloadImage(model);
    }
}

// The pointer is taken by value, so the coroutine keeps the model alive while it waits.
Routine GameVariableImageHelper::DownloadImage(std::shared_ptr<GameVariableModel> model) {
    const auto file = CacheFileOf(*model);
    if (!file) co_return Log::Error("Unable to download image \"{}\": not a file name", model->Value);

    const HttpResponse response = co_await HttpGet(_serverSettings->S3URL() + model->Value);
    if (response.IsError()) co_return Log::Error("Unable to download image {}", response.error);
    if (!DecodePng(response.body)) co_return Log::Error("Unable to download image \"{}\": not a PNG", model->Value);

    model->SetFinalImage(SpriteFromPng(model->Value, response.body));
    try {
        // Comes after the sprite is set, so a failed write costs only another download later.
        WriteFileAtomically(*file, response.body);
    } catch (const FileError&) {
        Log::CurrentException("Unable to cache image");
    }
}

}  // namespace Norvane::Core
