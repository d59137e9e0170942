/*
 * Applies game variables to the elements of a menu. `Customize` splits a variable's name into a
 * path and an id, walks the path down from the menu, and hands the element it finds to the
 * customizer bound under that id. The customizer fetches the component it needs and parses the
 * value, with the present look as the fallback. `BindCustomizers` must have filled the container
 * first, or the ids resolve to nothing and are logged.
 */
#include "services/legacy_ui/customizers.h"

#include "kernel/utils/utilities.h"
#include "platform/canvas/label.h"
#include "platform/text/strings.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core::UI {

namespace {

// Logs a missing component itself, so callers need only skip on null.
template <class T>
T* ComponentToCustomize(Transform& transform, std::string_view property) {
    T* component = transform.GetComponent<T>();
    if (!component) CustomizerBase::ShowError(transform.ObjectName(), ShortTypeName(typeid(T)), property);
    return component;
}

void Recolor(Graphic* graphic, const GameVariableModel& variable) {
    // The present colour is the default, so a malformed value changes nothing.
    if (graphic) graphic->SetColor(CustomizerBase::GetColorFromString(variable.GetAsString(""), graphic->GetColor()));
}

// Gives at least one piece, which is empty for empty text, so `pieces[0]` can be read without a
// test. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

// The language must match exactly, case included, and the first match wins. Entries without "::"
// are passed over.
std::optional<std::string_view> TextIn(std::string_view entries, std::string_view language) {
    for (const std::string_view entry : SplitAt(entries, ";;")) {
        const auto pieces = SplitAt(entry, "::");
        if (pieces.size() >= 2 && pieces[0] == language) return pieces[1];
    }
    return std::nullopt;
}

}  // namespace

Color CustomizerBase::GetColorFromString(std::string_view newColor, Color defaultColor) {
    // The digits are checked here because `std::stoi` throws on text that does not start with a
    // number. Six digits without an alpha give the default as well.
    if (newColor.size() != 8 || newColor.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        return defaultColor;
    }
    const auto channel = [&](int index) {
        // "FF800040" gives 1, 128 / 255 = 0.502, 0 and 64 / 255 = 0.251.
        return std::stoi(std::string(newColor.substr(index * 2, 2)), {}, 16) / 255.f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

void CustomizerBase::ShowError(std::string_view objectName, std::string_view componentName,
                               std::string_view propertyName) {
    Log::Error("Unable to customize {} in {}, because I can't find the {} component", propertyName, objectName,
               componentName);
}

void CustomizerImageColor::ApplyVariableTo(Transform& transform, const GameVariableModel& variable) {
    Recolor(ComponentToCustomize<Image>(transform, "Color"), variable);
}

void CustomizerImageSprite::ApplyVariableTo(Transform& transform, const GameVariableModel& variable) {
    Image* image = ComponentToCustomize<Image>(transform, "Sprite");
    if (image) image->SetSprite(variable.GetAsSprite(image->GetSprite()));
}

void CustomizerLabelColor::ApplyVariableTo(Transform& transform, const GameVariableModel& variable) {
    Recolor(ComponentToCustomize<Label>(transform, "Color"), variable);
}

void CustomizerLabelText::ApplyVariableTo(Transform& transform, const GameVariableModel& variable) {
    Label* label = ComponentToCustomize<Label>(transform, "Text");
    if (!label) return;
    const std::string entries = variable.GetAsString("");
    if (entries.empty()) return Log::Error("Invalid text format for TMPText, format is LANG::TEXT;;LANG::TEXT etc..-");

    auto text = TextIn(entries, EnumName(LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage())));
    if (!text) text = TextIn(entries, "EN");
    // Copied because the view points into `entries`, which ends with this call. If neither
    // language is there, the label keeps its text.
    if (text) label->SetText(std::string(*text));
}

// The names are the ids that stand after the "+" in a variable's name, so a new customizer needs
// its own line here.
void BindCustomizers(Container& container) {
    container.Single<CustomizerImageColor, ICustomizer>("ImageColor");
    container.Single<CustomizerImageSprite, ICustomizer>("ImageSprite");
    container.Single<CustomizerLabelText, ICustomizer>("TMPText");
    container.Single<CustomizerLabelColor, ICustomizer>("TMPColor");
}

void Customize(const SceneObject& menu, const IGameDynamicModel& variables, Container& container) {
    for (const auto& variable : variables.GetVariablesStartingWith(menu.Name())) {
        const auto pathAndId = Split(variable->Name, '+');
        if (pathAndId.size() < 2) continue;
        const auto path = Split(pathAndId[0], '.');
        // A search by prefix for "Shop" also finds "Shop2.Title+TMPText", which the comparison of
        // the whole first part rejects. A path needs a second part, so the menu itself cannot be a
        // target.
        if (path.size() < 2 || path[0] != menu.Name()) continue;

        Transform* target = &menu.GetTransform();
        // Starts at 1 because part 0 is the menu. For "Shop.Panel.Title+TMPText" it finds "Panel"
        // and then "Title" in it, and a missing child ends the walk with null.
        for (std::size_t i = 1; target && i < path.size(); ++i) target = target->Find(path[i]);
        if (!target) continue;

        if (auto* customizer = container.TryResolve<ICustomizer>(pathAndId[1])) {
            customizer->ApplyVariableTo(*target, *variable);
        } else {
            Log::Error("I can't find customizer for {}", pathAndId[1]);
        }
    }
}

}  // namespace Norvane::Core::UI
