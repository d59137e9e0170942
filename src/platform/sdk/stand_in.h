// What the desktop's stand-ins for outside services share: their screens and their files.
#pragma once

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// The root of a stand-in's screen. As a phone's own screens do, it lies above the game, survives scene loads, and
/// takes touches while the game's input is locked.
class StandInScreen : public Component {
public:
    static constexpr std::string_view kTextSheet = "SDK";

    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// From templates/sdk/<name>.jsonc. It fades in.
    static StandInScreen& Open(std::string_view name, const Json& parameters = {});
    void Close();

    /// The first descendant of that name; throws when there is none.
    SceneObject& Piece(std::string_view name) const;
    void SetText(std::string_view piece, std::string text) const;
    void OnTap(std::string_view piece, Action action) const;

private:
    void Update() override;
    Routine FadeIn();

    /// Keeps the walking keys and the back key from the game beneath: while it shows, the back key is its own, and
    /// one press of it presses its back button and nothing else.
    bool _modal = false;
    /// The name of the button that the back key presses, if any.
    std::string _backButton;
};

/// The data folder's sdk/<name>.json, apart from the save and the preferences. Null when missing or damaged; a
/// damaged file is set aside.
Json ReadStandInState(std::string_view name);
/// A failure is logged, and gives false.
bool WriteStandInState(std::string_view name, const Json& state);

/// Leaves `state` as it is when the file is missing or does not fit.
template <class T>
void LoadStandInState(std::string_view name, T& state) {
    const Json json = ReadStandInState(name);
    if (json.IsNull()) return;
    try {
        T loaded{};
        FromJson(loaded, json);
        state = std::move(loaded);
    } catch (const JsonError& error) {
        Log::Warning("The state of the {} stand-in is unreadable: {}", name, error.what());
    }
}

}  // namespace Norvane::Engine
