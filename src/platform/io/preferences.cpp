/*
 * Holds a JSON object in memory and mirrors it to a file in the runtime's data folder. The
 * constructor loads the file and hooks saving to the end of each frame, to pause changes and to
 * quitting; the destructor saves once more. Setters and deletions only mark the object as changed,
 * and a successful write clears the mark.
 */
#include "platform/io/preferences.h"

#include "platform/io/files.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

constexpr double kSecondsBetweenTries = 5;

}  // namespace

Preferences::Preferences(Runtime& runtime) : _runtime(runtime), _file(runtime.DataFolder() / "preferences.json") {
    Load();
    _connections += runtime.EveryFrame(FramePhase::EndOfFrame, [this] { SaveWhenDue(); });
    // No frame may follow these two.
    _connections += runtime.pauseChanged.Connect([this](bool) { Save(); });
    _connections += runtime.quitting.Connect([this] { Save(); });
}

Preferences::~Preferences() {
    Save();
}

void Preferences::Load() {
    if (!_runtime.DataFolder().empty()) RemoveUnfinishedWrites(_file);
    const auto startEmpty = [this](std::string_view why) {
        Log::Warning("The preferences in {} are unreadable and start empty: {}", _file.string(), why);
    };
    std::optional<std::string> text;
    try {
        text = TryReadFile(_file);
    } catch (const FileError& error) {
        return startEmpty(error.what());
    }
    // No text leaves the initial empty object in place without a warning, unlike the failures
    // around it.
    if (!text) return;
    std::optional<Json> values = Json::TryParse(*text);
    if (values && values->IsObject()) {
        _values = std::move(*values);
    } else {
        startEmpty("they are no JSON object");
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json& value = _values[key];
    // An integer outside the range of `int`, such as 3000000000, gives the fallback instead of a
    // truncated value.
    return value.IsInteger() && std::in_range<int>(value.AsInteger()) ? static_cast<int>(value.AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json& value = _values[key];
    return value.Kind() == JsonKind::Float ? static_cast<float>(value.AsNumber()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json& value = _values[key];
    return value.IsString() ? value.AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, value);
}

void Preferences::Store(std::string_view key, Json value) {
    const Json& old = _values[key];
    // The kind is compared too, because the getters depend on it: an integer 1 replaced by a float
    // 1 must be stored. Storing an identical value causes no write.
    if (old.Kind() == value.Kind() && old == value) return;
    _values.Set(key, std::move(value));
    _changed = true;
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    // Or-ing keeps an earlier unsaved change marked when this call removes nothing.
    _changed |= _values.Remove(key);
}

void Preferences::DeleteAll() {
    _values = Json::Object();
    _changed = true;
}

void Preferences::SaveWhenDue() {
    // Only the end-of-frame save honours the retry time; pausing, quitting and direct calls to
    // `Save` try at once.
    if (!_retryTime || _runtime.GetClock().RealTime() >= *_retryTime) Save();
}

void Preferences::Save() {
    if (!_changed || _runtime.DataFolder().empty()) return;
    try {
        WriteFileAtomically(_file, _values.Dump(1), FileAccess::OwnerOnly);
        // Reached only if the write did not throw, so after a failure the values stay due for
        // saving.
        _changed = false;
        _retryTime.reset();
    } catch (const std::exception& error) {
        // A retry time that is already set means the last try failed too, so a run of failures is
        // logged once. A failure at 100 s puts the next end-of-frame try at 105 s or later.
        if (!_retryTime) Log::Error("The preferences were not saved: {}", error.what());
        _retryTime = _runtime.GetClock().RealTime() + kSecondsBetweenTries;
    }
}

Preferences& GetPreferences() {
    return GetModule<Preferences>();
}

}  // namespace Norvane::Engine
