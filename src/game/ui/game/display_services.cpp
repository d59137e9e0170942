/*
 * Finds icons and localised names for products and tools, behind two interfaces that the installer
 * binds as singles. A product's icon comes from its settings row, or else from the asset provider
 * by name. The tool getters first ask the farming tools system whether the tool is golden, then
 * choose the matching icon or text key. The injected pointers start as null, so injection has to
 * come before any call that uses them.
 */
#include "game/ui/game/display_services.h"

#include "framework/world/products/products.h"
#include "game/contracts/menu_constants.h"
#include "game/shell/farming/farming_tools.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "services/assets/asset_provider.h"

namespace Norvane::Kestro {
namespace {

class ProductsService : public IProductsService, public Injectable {
public:
    static constexpr const char* PREFIX_PRODUCT_ICON = "icon_product_";

    void InjectDependencies(Injector& inject) override { inject(_assetProvider); }

    std::shared_ptr<Sprite> GetProductIcon(const std::string& productId) override {
        const auto settings = Zandor::ProductSettings::GetSettings();
        // Missing settings, a missing row and a row without a sprite all lead to the lookup by
        // name.
        const auto* row = settings ? settings->GetProductSettings(productId) : nullptr;
        if (row && row->GetSprite()) return row->GetSprite();
        // The id is lowered to match the asset's name: "Milk" asks for "icon_product_milk".
        return _assetProvider->ProvideResourceByName<Sprite>(PREFIX_PRODUCT_ICON + ToLower(productId));
    }

private:
    Core::IAssetProvider* _assetProvider{};
};

class FarmingToolsService : public IFarmingToolsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_queries, _farmingToolsSystem); }

    std::shared_ptr<Sprite> GetToolIcon(const std::string& toolId) override {
        return Icon(toolId, HasGoldenTool(toolId));
    }
    std::shared_ptr<Sprite> GetGoldenToolIcon(const std::string& toolId) override { return Icon(toolId, true); }
    std::string GetToolName(const std::string& toolId) override {
        // The id is the stem of the text keys: "HOE" gives "HOE_NAME", or "HOE_GOLDEN_NAME" while
        // the tool is golden.
        return HasGoldenTool(toolId) ? GetGoldenToolName(toolId) : Text(toolId + "_NAME");
    }
    std::string GetGoldenToolName(const std::string& toolId) override { return Text(toolId + "_GOLDEN_NAME"); }
    std::string GetGoldenToolInfo(const std::string& toolId) override { return Text(toolId + "_GOLDEN_UPGRADE_DESC"); }
    bool CanPurchaseGoldenTool(const std::string& toolId) override { return _queries->AllRequirementFulfilled(toolId); }
    bool HasGoldenTool(const std::string& toolId) override {
        const auto tool = _farmingToolsSystem->Find(toolId);
        // A tool the system does not find counts as not golden, so it gets the plain icon and
        // name.
        return tool && tool->IsGolden();
    }

private:
    static std::string Text(const std::string& key) { return Localize(key, LanguageConstants::SHEET_TOOLS); }
    static std::shared_ptr<Sprite> Icon(const std::string& toolId, bool golden) {
        const ToolSettings* row = Require(FarmingToolSettings::GetSettings()).GetToolSettings(toolId);
        // An id without a row yields a null sprite, which callers have to expect.
        if (!row) return nullptr;
        return golden ? row->goldIcon : row->icon;
    }

    FarmingToolsQueriesUseCases* _queries{};
    IFarmingToolsSystem* _farmingToolsSystem{};
};

}  // namespace

void DisplayServicesInstaller::Install(Container& container) {
    container.Single<ProductsService, IProductsService>();
    container.Single<FarmingToolsService, IFarmingToolsService>();
}

}  // namespace Norvane::Kestro
