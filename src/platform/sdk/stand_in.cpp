#include "platform/sdk/stand_in.h"

#include "platform/canvas/controls.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

constexpr float kFadeSeconds = 0.15f;

std::filesystem::path StateFile(std::string_view name) {
    return Runtime::Current().DataFolder() / "sdk" / fmt::format("{}.json", name);
}

}  // namespace

void StandInScreen::Fields(FieldList& field) {
    field("modal", _modal);
    field("backButton", _backButton);
}

// It holds the keyboard as a text field does.
void StandInScreen::Update() {
    if (!_modal) return;
    Input& input = GetModule<Input>();
    // Set again on every update, because another modal screen sets it to false when it is
    // disabled.
    input.SetEditingText(true);
    if (input.WasBackPressedFor(this) && !_backButton.empty()) Piece(_backButton).RequireComponent<Button>().Click();
}

void StandInScreen::WhenEnabled() {
    if (_modal) GetModule<Input>().HoldBack(this);
}

void StandInScreen::WhenDisabled() {
    Input& input = GetModule<Input>();
    input.ReleaseBack(this);
    // Only a modal screen may clear this; otherwise a closing toast would end the text editing of
    // whatever lies beneath.
    if (_modal) input.SetEditingText(false);
}

StandInScreen& StandInScreen::Open(std::string_view name, const Json& parameters) {
    const SceneObject* original = GetContent().FindTemplate(fmt::format("sdk/{}", name), parameters);
    if (!original) throw ContentError(fmt::format("there is no template sdk/{}", name));
    SceneObject& root = Instantiate(*original);
    GetScenes().KeepAcrossLoads(root);
    auto& screen = root.RequireComponent<StandInScreen>();
    screen.StartRoutine(screen.FadeIn());
    return screen;
}

void StandInScreen::Close() {
    GetObject().SetActive(false);
    Destroy(GetObject());
}

SceneObject& StandInScreen::Piece(std::string_view name) const {
    SceneObject* found = nullptr;
    GetObject().Visit(Inactive::Include, [&](SceneObject& object) {
        if (object.Name() == name) found = &object;
        // False ends the visit, so the first match wins. Inactive pieces are found too.
        return !found;
    });
    if (!found) throw ContentError(fmt::format("{} has no {}", ObjectName(), name));
    return *found;
}

void StandInScreen::SetText(std::string_view piece, std::string text) const {
    Require(Piece(piece).GetComponentInChildren<Label>(Inactive::Include)).SetText(std::move(text));
}

void StandInScreen::OnTap(std::string_view piece, Action action) const {
    Piece(piece).RequireComponent<Button>().onClick.Add(std::move(action));
}

Routine StandInScreen::FadeIn() {
    auto& group = GetObject().RequireComponent<CanvasGroup>();
    // Unscaled time keeps the fade independent of the game's time scale. The alpha starts at 0.2
    // and is 0.6 after 0.075 seconds. The loop ends without reaching full alpha, hence the last
    // `SetAlpha`.
    for (float time = 0; time < kFadeSeconds; time += GetClock().UnscaledDeltaTime()) {
        group.SetAlpha(Lerp(0.2f, 1.0f, time / kFadeSeconds));
        co_await NextFrame();
    }
    group.SetAlpha(1);
}

Json ReadStandInState(std::string_view name) {
    const auto setAside = [name](std::string_view why) {
        Log::Warning("The state of the {} stand-in is unreadable: {}", name, why);
        // A failure to move the file is only logged, so the caller still gets null and starts
        // afresh.
        CallAndLog([name] { SetFileAside(StateFile(name)); });
        return Json();
    };
    std::optional<std::string> text;
    try {
        text = TryReadFile(StateFile(name));
    } catch (const FileError& error) {
        return setAside(error.what());
    }
    // A missing file is the normal first run: null, without a warning.
    if (!text) return {};
    std::optional<Json> state = Json::TryParse(*text);
    return state ? std::move(*state) : setAside("it is not well-formed JSON");
}

bool WriteStandInState(std::string_view name, const Json& state) {
    try {
        WriteFileAtomically(StateFile(name), state.Dump(2), FileAccess::OwnerOnly);
        return true;
    } catch (const FileError&) {
        Log::CurrentException();
        return false;
    }
}

}  // namespace Norvane::Engine
