#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : std::logic_error(message) {}
};

template <class TSettingsClass>
class IProjectWideSettings {
public:
    virtual ~IProjectWideSettings() = default;
    /// Gives a new asset its defaults, before its file is read over them.
    virtual void SetupFirstTime() = 0;
};

/// Base of the settings that lie in content/settings/<ClassName>.jsonc. A class whose member initialisers are its
/// defaults need not override `SetupFirstTime`.
template <class TSettingsClass>
class ProjectWideSettings : public Asset, public IProjectWideSettings<TSettingsClass> {
public:
    static std::string GetAssetPath() { return "Assets/Resources/" + GetRuntimeAssetPath() + ".asset"; }
    static std::string GetRuntimeAssetPath() { return "Settings/" + ShortTypeName(typeid(TSettingsClass)); }

    /// Null when there is no such file.
    static std::shared_ptr<TSettingsClass> GetSettings() { return GetSettingsObject(); }
    static std::shared_ptr<TSettingsClass> GetSettingsObject() {
        return std::dynamic_pointer_cast<TSettingsClass>(GetContent().FindAsset(GetRuntimeAssetPath(), &CreateAsset));
    }

    void SetupFirstTime() override { throw NotImplementedException(); }

private:
    static std::unique_ptr<Record> CreateAsset() {
        auto asset = std::make_unique<TSettingsClass>();
        using Inherited = void (ProjectWideSettings::*)();
        if constexpr (!std::is_same_v<decltype(&TSettingsClass::SetupFirstTime), Inherited>) asset->SetupFirstTime();
        return asset;
    }
};

/// The pattern that the other settings classes follow.
class ExampleSettings : public ProjectWideSettings<ExampleSettings> {
public:
    void Fields(FieldList& field) override { field("_text", _text); }
    void SetupFirstTime() override { _text.clear(); }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace Norvane::Core
