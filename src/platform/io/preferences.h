#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/json.h"
#include "platform/core/signal.h"

namespace Norvane::Engine {

class Runtime;

/// Small values by key, kept in the data folder's preferences.json, which is replaced by the end of the frame that
/// changed one. A key holds one type: reading it as another gives the fallback. A damaged file counts as empty.
class Preferences {
public:
    explicit Preferences(Runtime& runtime);
    Preferences(const Preferences&) = delete;
    ~Preferences();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes now, if anything has changed. A failure is logged, and tried again later.
    void Save();

private:
    void Load();
    void Store(std::string_view key, Json value);
    void SaveWhenDue();

    Runtime& _runtime;
    std::filesystem::path _file;
    Json _values = Json::Object();
    bool _changed = false;
    std::optional<double> _retryTime;
    Connections _connections;
};

/// The current runtime's preferences.
Preferences& GetPreferences();

}  // namespace Norvane::Engine
