// Where the player must go first for what the next goal asks: the spot, machine or bench that leads to it.

#include "game/progression/guidance/next_goal_pointer.h"

#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/products/products.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/render/model_renderer.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kPlayerToolPrefix = "PLAYER_";

}  // namespace

Transform* NextGoalPointer::FindSource(Transform& goal, bool isPad) {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    if (!player || !player->Deposit()) return nullptr;
    const auto stack = _depositsSystem->Find(player->Deposit()->Id());
    const auto carries = [&](std::string_view product) { return stack && stack->GetAmount(product) > 0; };
    std::vector<std::string> missing;
    if (isPad) {
        const auto areas = _priceAreaSystem->Find([&](Zandor::IPriceAreaController& area) {
            return area.Visual() && &area.Visual()->GetSceneObject().GetTransform() == &goal;
        });
        if (areas.empty()) return nullptr;
        const Zandor::IPriceAreaModel& model = *areas.front()->Model();
        for (const auto& requirement : model.StaticModel()->Requirements()) {
            if (requirement.ProductID == kMoneyProduct || model.GetRemainigAmount(requirement.ProductID) <= 0) continue;
            // One that the player carries can be paid now.
            if (carries(requirement.ProductID)) return nullptr;
            missing.push_back(requirement.ProductID);
        }
        _fetchAt = &goal;
    } else {
        // A stand takes whatever is carried; with empty hands, the nearest tree or rock gives something to sell.
        const auto stands = GetScenes().FindComponents<RecyclingSensorEventsEmitter>();
        const auto stand = std::ranges::find_if(stands, [&](const RecyclingSensorEventsEmitter* stand) {
            const Vec3 apart = stand->GetTransform().Position() - goal.Position();
            return glm::length(Vec2(apart.x, apart.z)) < 4;
        });
        if (stand == stands.end() || !stack || stack->GetTotalAmount() > 0) return nullptr;
        // An arrow over a tree or a rock is where the goods come from already.
        const auto spotsUnder = _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
            if (!spot.Visual()) return false;
            const Vec3 apart = spot.Visual()->GetTransform().Position() - goal.Position();
            return glm::length(Vec2(apart.x, apart.z)) < 2;
        });
        if (!spotsUnder.empty()) return nullptr;
        _fetchAt = &(*stand)->GetTransform();
        for (const auto& spot : _spotsSystem->Find([](Zandor::IFarmingSpotController& spot) {
                 return spot.State() == Zandor::eFarmingSpotState::ACTIVE;
             })) {
            if (!std::ranges::count(missing, spot->Model().StaticModel().ProductId()))
                missing.push_back(spot->Model().StaticModel().ProductId());
        }
    }
    const Vec3 from = player->GetPosition(Zandor::ICharacterPositions::CENTER);
    const Ref<ICharacterStats> stats = AsKestroCharacter(*player).Stats();
    const Look look{from, carries, [&](std::string_view tool) { return stats && stats->HasPurchasedTool(tool); }};
    Source best;
    for (const std::string& product : missing) {
        if (Source source = SourceOf(product, look, 0); source.place && source.distance < best.distance) {
            best = source;
            _fetching = product;
        }
    }
    _fetchingFrom = best.id;
    _buyingTool = best.tool;
    _gives = best.gives.empty() ? _fetching : best.gives;
    return best.place;
}

Transform& NextGoalPointer::SpotRoot(const Zandor::IFarmingSpotController& spot) {
    // Not the look, which shrinks to nothing when the spot is worked out and grows back.
    Transform& look = spot.Visual()->GetTransform();
    auto* root = look.GetObject().GetComponentInParents<FarmingSpotGroupBehaviour>();
    return root ? root->GetTransform() : look;
}

NextGoalPointer::Source NextGoalPointer::SourceOf(const std::string& product, const Look& look, int depth) const {
    Source best;
    const auto consider = [&](Transform& place, std::string id) {
        if (const float distance = glm::distance(place.Position(), look.from); distance < best.distance)
            best = {&place, std::move(id), {}, {}, distance};
    };
    const auto keep = [&](const Source& source) {
        if (source.place && source.distance < best.distance) best = source;
    };
    // Only a spot that a tool of the player's works; of the others, the tool that would.
    std::vector<std::string> toolsLacked;
    for (const auto& spot : _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
             return spot.State() == Zandor::eFarmingSpotState::ACTIVE &&
                    spot.Model().StaticModel().ProductId() == product && spot.Visual() &&
                    spot.Visual()->GetTransform().GetObject().IsActiveInHierarchy();
         })) {
        const std::string& tool = spot->Model().StaticModel().ToolType();
        if (look.works(tool)) {
            consider(SpotRoot(*spot), spot->Model().Id());
        } else if (!std::ranges::count(toolsLacked, tool)) {
            toolsLacked.push_back(tool);
        }
    }
    // A built machine that makes it: at its exit while it holds some or the machine is fed; else at the entry, with
    // what the player carries for it, or where that comes from.
    constexpr int kLongestChain = 3;
    for (const auto& zone : _zonesSystem->Zones()) {
        const IZoneConversor* machine = ConversorOf(*zone);
        if (!machine || zone->Model()->Status() != Zandor::eZoneStatus::BUILT) continue;
        for (const std::string& exitId : machine->GetExitDeposits()) {
            const auto exit = _depositsSystem->Find(exitId);
            if (!exit || !exit->AllowsProduct(product) || !exit->VisualDataProvider()) continue;
            Transform& exitPlace = exit->VisualDataProvider()->GetDepositTransform();
            if (exit->GetAmount(product) > 0) {
                consider(exitPlace, exitId);
                continue;
            }
            for (const std::string& entryId : machine->GetEntryDepositsForExitDeposit(exitId)) {
                const auto entry = _depositsSystem->Find(entryId);
                if (!entry || !entry->VisualDataProvider()) continue;
                Transform& entryPlace = entry->VisualDataProvider()->GetDepositTransform();
                const auto& fed = entry->AllowedProducts();
                if (std::ranges::any_of(fed, look.carries)) {
                    consider(entryPlace, entryId);
                } else if (entry->GetTotalAmount() > 0) {
                    consider(exitPlace, exitId);
                } else if (depth < kLongestChain) {
                    for (const std::string& feed : fed) keep(SourceOf(feed, look, depth + 1));
                }
            }
        }
    }
    // Nothing that the player can work gives it: the way leads to the bench that sells the tool, once it is on sale
    // and can be paid, or else to the coins for it.
    if (best.place || depth > 0) return best;
    for (const std::string& type : toolsLacked) keep(ToolSource(type, look));
    return best;
}

NextGoalPointer::Source NextGoalPointer::ToolSource(const std::string& toolType, const Look& look) const {
    const std::string toolId = fmt::format("{}{}", kPlayerToolPrefix, toolType);
    if (!_toolsSystem->Find(toolId) || !_toolQueries->AllRequirementFulfilled(toolId)) return {};
    Transform* bench = nullptr;
    for (const std::string& name : _toolBenches) {
        const SceneObject* object = GetScenes().FindObject(name);
        const auto* ring = object ? object->GetComponentInChildren<Zandor::SensorBehaviour>() : nullptr;
        if (ring) bench = &ring->GetTransform();
        if (bench) break;
    }
    if (!bench) return {};
    if (_toolPurchases->CanPurchaseLevelUp(toolId))
        return {bench, bench->GetObject().Name(), toolId, {}, glm::distance(bench->Position(), look.from)};
    // Coins come from the stand, for whatever is carried; with empty hands, from what can be worked and sold there.
    const auto stands = GetScenes().FindComponents<RecyclingSensorEventsEmitter>();
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    const auto stack = player && player->Deposit() ? _depositsSystem->Find(player->Deposit()->Id()) : nullptr;
    if (!stands.empty() && stack && stack->GetTotalAmount() > 0) {
        Transform& stand = stands.front()->GetTransform();
        return {&stand,
                stand.GetObject().Name(),
                {},
                std::string(kMoneyProduct),
                glm::distance(stand.Position(), look.from)};
    }
    Source best;
    for (const auto& spot : _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
             return spot.State() == Zandor::eFarmingSpotState::ACTIVE && spot.Visual() &&
                    spot.Visual()->GetTransform().GetObject().IsActiveInHierarchy() &&
                    look.works(spot.Model().StaticModel().ToolType());
         })) {
        Transform& place = SpotRoot(*spot);
        if (const float distance = glm::distance(place.Position(), look.from); distance < best.distance)
            best = {&place, spot->Model().Id(), {}, std::string(kMoneyProduct), distance};
    }
    return best;
}

}  // namespace Norvane::Kestro
