#pragma once

#include "ui_framework/buttons/buy_buttons.h"

namespace Norvane::Kestro {

/// A buy button that takes the look of the first resource of its price.
class BuyButtonById : public UI::BaseBuyButton {
public:
    struct BackgroundSetting {
        void Fields(FieldList& field);

        std::string id;
        std::shared_ptr<Sprite> enoughBackgroundSprite, notEnoughBackgroundSprite;
        Color enoughBackgroundColor, notEnoughBackgroundColor;
        std::string enoughBackgroundMaterial, notEnoughBackgroundMaterial;
    };

    void Fields(FieldList& field) override;
    void Refresh();

protected:
    void OnResourcesSet() override { Refresh(); }
    virtual void RefreshBackground();
    virtual void RefreshInfoLabel();
    virtual void RefreshResources();

private:
    std::vector<std::shared_ptr<UI::IResourceModel>> Price() const;

    std::vector<Ref<UI::ResourceWidget>> _resourceWidgets;
    Ref<Label> _infoLabel;
    bool _changeBackground = false, _changeInfo = false;
    /// The first serves the resources that have none of their own.
    std::vector<BackgroundSetting> _backgroundSettings;
    Color _enoughInfoLabelColor, _notEnoughInfoLabelColor;
};

}  // namespace Norvane::Kestro
