// The one source of the pictures and names of products and tools.
#pragma once

#include "platform/canvas/sprite.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class IProductsService {
public:
    virtual ~IProductsService() = default;
    /// That of the product's settings, or else the sprite "icon_product_<id in lower case>".
    virtual std::shared_ptr<Sprite> GetProductIcon(const std::string& productId) = 0;
};

/// The plain getters follow whether the tool is golden now. A tool without settings has no icon.
class IFarmingToolsService {
public:
    virtual ~IFarmingToolsService() = default;
    virtual std::shared_ptr<Sprite> GetToolIcon(const std::string& toolId) = 0;
    virtual std::shared_ptr<Sprite> GetGoldenToolIcon(const std::string& toolId) = 0;
    virtual std::string GetToolName(const std::string& toolId) = 0;
    virtual std::string GetGoldenToolName(const std::string& toolId) = 0;
    virtual std::string GetGoldenToolInfo(const std::string& toolId) = 0;
    virtual bool CanPurchaseGoldenTool(const std::string& toolId) = 0;
    /// For good, or for a time.
    virtual bool HasGoldenTool(const std::string& toolId) = 0;
};

struct DisplayServicesInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
