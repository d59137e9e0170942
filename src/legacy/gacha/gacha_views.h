// Showing the prizes of a chest or a spin.
#pragma once

#include "legacy/sample_menus.h"
#include "platform/camera/camera.h"
#include "platform/canvas/label.h"
#include "rules/records/reward_records.h"

namespace Norvane::Core {

/// A prize's `json` comes from the server, so it only chooses among the templates that "resources" lists by name.
class GachaPrizeView : public Component {
public:
    void Fields(FieldList& field) override { field("resources", _resources); }

    virtual void Setup(const GachaPrizesModel& prize);
    virtual void SetupJson() = 0;
    virtual void SetupValue() {}
    virtual void SetupHighlitght() {}
    void Show();

    GachaPrizesModel model;

protected:
    Ref<SceneObject> FindResource(std::string_view name) const { return _resources.Get(name); }

private:
    OrderedMap<std::string, Ref<SceneObject>> _resources;
};

/// Shows the sprite of the resource "<json>Icon".
class IconGachaView : public GachaPrizeView {
public:
    void Fields(FieldList& field) override;
    void SetupJson() override;
    void SetupValue() override { _valueText->SetText(std::to_string(model.value)); }
    void SetupHighlitght() override;

    std::shared_ptr<Sprite> icon;

private:
    Ref<Image> _imgHolder;
    Color _highlightColor;
    Ref<Label> _valueText;
};

/// Holds a copy of the resource "<json>".
class CharacterGachaView : public GachaPrizeView {
public:
    void SetupJson() override;

    Ref<SceneObject> characterObject;
};

/// Lays out resources as icons, and characters before a preview camera. Hiding it drops them.
class ExampleGachaMenu : public RisingSampleMenu {
public:
    void Fields(FieldList& field) override;

    /// Skips the kinds that have no view.
    void AssociatePrizes(const std::vector<GachaPrizesModel>& prizes);
    void CreateIconGachaView(const GachaPrizesModel& model);
    void CreateCharacterGachaView(const GachaPrizesModel& model);
    /// The latest one.
    SceneObject* CreatedCharacter() const { return _createdCharacter.Get(); }

protected:
    void InitializeInternal() override;
    void PreShow() override { _previewCamera->GetObject().SetActive(true); }
    void PostHide() override;

private:
    Ref<Transform> _iconsGrid, _characterPlaceHolder;
    Ref<Camera> _previewCamera;
    Ref<IconGachaView> _iconGachaView;
    Ref<CharacterGachaView> _characterGachaView;
    std::map<GachaType, void (ExampleGachaMenu::*)(const GachaPrizesModel&)> _creationFunctions;
    std::vector<Ref<SceneObject>> _iconsCreated;
    Ref<SceneObject> _createdCharacter;
};

}  // namespace Norvane::Core
