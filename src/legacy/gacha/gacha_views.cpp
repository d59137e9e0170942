/*
 * Shows gacha prizes in a menu, as icons in a grid or as characters under a placeholder.
 * AssociatePrizes picks a creation function by prize type, which instantiates the matching view
 * and calls its Setup; Setup then runs the steps that each kind of view fills in.
 * InitializeInternal has to run first, since it builds the table of creation functions. PostHide
 * destroys the views again.
 */
#include "legacy/gacha/gacha_views.h"

namespace Norvane::Core {

void GachaPrizeView::Setup(const GachaPrizesModel& prize) {
    // Stored before Show, because the setup steps read it.
    model = prize;
    Show();
}

void GachaPrizeView::Show() {
    SetupJson();
    SetupValue();
    SetupHighlitght();
}

void IconGachaView::Fields(FieldList& field) {
    GachaPrizeView::Fields(field);
    field("imgHolder", _imgHolder);
    field("highlightColor", _highlightColor);
    field("valueText", _valueText);
}

void IconGachaView::SetupJson() {
    // A prize whose json is "gem" looks for the resource "gemIcon".
    const std::string name = model.json + "Icon";
    const Ref<SceneObject> resource = FindResource(name);
    // Returning here skips only the sprite: Show still goes on to the value and the highlight.
    if (!resource) return Log::Error("Unable to load {} from resources", name);
    icon = resource->RequireComponent<SpriteRenderer>().GetSprite();
    _imgHolder->SetSprite(icon);
}

void IconGachaView::SetupHighlitght() {
    if (model.highlight) _imgHolder->SetColor(_highlightColor);
}

void CharacterGachaView::SetupJson() {
    const Ref<SceneObject> resource = FindResource(model.json);
    if (!resource) return Log::Error("Unable to find {} in resources", model.json);
    // Parented to this view, so it goes when PostHide destroys the view's object.
    characterObject = Instantiate(*resource, &GetTransform());
}

void ExampleGachaMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("iconsGrid", _iconsGrid);
    field("previewCamera", _previewCamera);
    field("characterPlaceHolder", _characterPlaceHolder);
    field("iconGachaView", _iconGachaView);
    field("characterGachaView", _characterGachaView);
}

void ExampleGachaMenu::InitializeInternal() {
    _creationFunctions = {{GachaType::RESOURCES, &ExampleGachaMenu::CreateIconGachaView},
                          {GachaType::CHARACTERS, &ExampleGachaMenu::CreateCharacterGachaView}};
    // Drops the references only; destroying the icons is left to PostHide.
    _iconsCreated.clear();
    _previewCamera->GetObject().SetActive(false);
}

void ExampleGachaMenu::AssociatePrizes(const std::vector<GachaPrizesModel>& prizes) {
    for (const GachaPrizesModel& prize : prizes) {
        const auto create = _creationFunctions.find(prize.Type());
        // A prize type missing from the table is passed over without a message.
        if (create != _creationFunctions.end()) (this->*create->second)(prize);
    }
}

void ExampleGachaMenu::CreateIconGachaView(const GachaPrizesModel& model) {
    IconGachaView& view = Instantiate(*_iconGachaView, _iconsGrid.Get());
    _iconsCreated.emplace_back(view.GetObject());
    view.Setup(model);
}

void ExampleGachaMenu::CreateCharacterGachaView(const GachaPrizesModel& model) {
    CharacterGachaView& view = Instantiate(*_characterGachaView, _characterPlaceHolder.Get());
    // Holds just the latest character. With two such prizes the first is still reached by
    // PostHide, which searches the placeholder.
    _createdCharacter = view.GetObject();
    view.Setup(model);
}

void ExampleGachaMenu::PostHide() {
    _previewCamera->GetObject().SetActive(false);
    for (auto* view :
         _characterPlaceHolder->GetObject().GetComponentsInChildren<CharacterGachaView>(Inactive::Include)) {
        Destroy(view->GetObject());
    }
    // The exchange empties the list before the first Destroy, so a repeated PostHide finds no icon
    // to destroy twice.
    for (const Ref<SceneObject>& icon : std::exchange(_iconsCreated, {})) Destroy(icon);
}

}  // namespace Norvane::Core
