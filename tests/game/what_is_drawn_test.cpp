// What the player cannot walk into is as large as it is drawn, so that the figure never stands inside it; a machine's
// entry keeps the icon of what it takes wherever the player stands; and a pack has one name in each language.
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/ui/game/sensor_adapters.h"
#include "game/ui/game/world_widgets.h"
#include "platform/physics/physics.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/text/localization.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

class WhatIsDrawnTest : public GameTest {};

/// What the models under `root` cover, in the space of `root`, but those under `but`.
Bounds DrawnIn(const Transform& root, const std::vector<const Transform*>& but) {
    Bounds drawn;
    for (const auto* renderer : root.GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include)) {
        const Transform& at = renderer->GetTransform();
        if (std::ranges::any_of(but, [&](const Transform* left) { return left && at.IsUnder(*left); })) continue;
        const Bounds own = GetModule<Models>().Load(renderer->ModelName())->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? own.max.x : own.min.x, corner & 2 ? own.max.y : own.min.y,
                             corner & 4 ? own.max.z : own.min.z};
            drawn.Add(root.InverseTransformPoint(at.TransformPoint(local)));
        }
    }
    return drawn;
}

TEST_F(WhatIsDrawnTest, AnUpgradeBenchIsSolidAsFarAsItIsDrawnAndNoFarther) {
    constexpr float kLeeway = 0.03f;
    Boot();
    ASSERT_TRUE(RunUntil([] { return GetScenes().Find("Kestro - Game") != nullptr; }, 60));
    Run(2);
    int benches = 0;
    for (const auto* adapter : GetScenes().FindComponents<Kestro::SensorToUpgradesMenuAdapter>(Inactive::Include)) {
        const Transform* ring = adapter->GetTransform().Parent() ? &adapter->GetTransform() : nullptr;
        const Transform* bench = ring ? ring->Parent() : nullptr;
        const auto* solid = bench ? bench->GetObject().GetComponent<BoxCollider>() : nullptr;
        if (!solid) continue;
        ++benches;
        const Bounds drawn = DrawnIn(*bench, {ring, bench->Find("Rise/Content/Badge")});
        const Vec3 low = solid->Center() - solid->Size() / 2.0f, high = solid->Center() + solid->Size() / 2.0f;
        const std::string name =
            fmt::format("{}, drawn from {:.3f}, {:.3f}, {:.3f} to {:.3f}, {:.3f}, {:.3f}", bench->GetObject().Path(),
                        drawn.min.x, drawn.min.y, drawn.min.z, drawn.max.x, drawn.max.y, drawn.max.z);
        // Seen from above: the player walks round it.
        EXPECT_NEAR(low.x, drawn.min.x, kLeeway) << name;
        EXPECT_NEAR(high.x, drawn.max.x, kLeeway) << name;
        EXPECT_NEAR(low.z, drawn.min.z, kLeeway) << name;
        EXPECT_NEAR(high.z, drawn.max.z, kLeeway) << name;
        EXPECT_GE(high.y, drawn.max.y - kLeeway) << name;
    }
    EXPECT_GE(benches, 2);
}

/// The entry of a machine that stands, once the pads that build one are paid; null while none does.
Kestro::DepositInputWidget* AMachinesEntry() {
    for (auto* widget : GetScenes().FindComponents<Kestro::DepositInputWidget>()) {
        const Transform* pallet = widget->GetTransform().Parent();
        if (pallet && pallet->GetObject().GetComponent<Kestro::KestroDepositBehaviour>()) return widget;
    }
    return nullptr;
}

TEST_F(WhatIsDrawnTest, AMachinesEntryShowsWhatItTakesWhereverThePlayerStands) {
    Boot();
    AwaitCity(0);
    auto& areas = Resolve<Zandor::IPriceAreaSystem>();
    Kestro::DepositInputWidget* entry = nullptr;
    for (int round = 0; round < 40 && !(entry = AMachinesEntry()); ++round) {
        for (const auto& area : areas.Find([](Zandor::IPriceAreaController& area) {
                 return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
             })) {
            for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
        }
        Run(3);
    }
    ASSERT_NE(entry, nullptr) << "no machine was built";
    const Transform& pallet = *entry->GetTransform().Parent();
    const auto& deposit = pallet.GetObject().GetComponent<Kestro::KestroDepositBehaviour>()->Deposit();
    ASSERT_TRUE(deposit);
    const std::string product = deposit->AllowedProducts().at(0);
    auto& player = *Resolve<Zandor::ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    // Near it, and then far off, with some in it and then full.
    for (const int amount : {3, deposit->MaxAmount() - deposit->GetTotalAmount() - 3}) {
        ASSERT_TRUE(deposit->AddAmounts({{product, amount}}));
        for (const float away : {1.5f, 12.0f}) {
            player.Navigator()->PlaceAt(pallet.Position() + Vec3(away, 0, -away), Quat(1, 0, 0, 0));
            Run(2);
            const Transform* icons = entry->GetTransform().Find("Capacity/Products");
            ASSERT_NE(icons, nullptr);
            EXPECT_TRUE(icons->GetObject().IsActiveInHierarchy())
                << "the entry " << pallet.GetObject().Path() << " holding " << deposit->GetTotalAmount() << " of "
                << product << ", the player " << away << " off";
        }
    }
}

TEST_F(WhatIsDrawnTest, APackHasOneNameInEachLanguage) {
    for (const char* language : {"en", "es"}) {
        ASSERT_TRUE(GetLocalization().SwitchLanguage(language));
        EXPECT_EQ(Localize("PREMIUM_NOADS_NAME", "SHOP"), Localize("PRODUCT_NO_ADS", "SDK")) << language;
        EXPECT_EQ(Localize("MANAGER_PACK_NAME", "SHOP"), Localize("PRODUCT_MANAGERS", "SDK")) << language;
    }
}

}  // namespace
}  // namespace Norvane::Testing
