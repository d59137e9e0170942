// The shipped cities, each come to as a player comes and built whole, for the tests that survey what stands there.
#pragma once

#include "framework/core/price_areas/price_area_behaviour.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {

/// The shipped cities, each come to as a player comes, every city before it built and its tools bought.
class BuiltCityTest : public GuidedCityTest {
protected:
    void PrepareContent() override { GetPreferences().SetInt("CUSTOMER_INITIAL_MSG_0", 1); }

    void AwaitCity(int level) {
        const auto isThere = [level] {
            return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == level &&
                   !GetScenes().Find(Kestro::CitiesUseCases::kTravelSceneName) && GetScenes().Find("Kestro - Game");
        };
        ASSERT_TRUE(RunUntil(isThere, 40));
        Run(15);
        CloseMenus();
    }
    /// Every pad of the city paid, one after the other as each appears, so that its machines, stores and benches stand,
    /// and every tool bought.
    void BuildEverything() {
        for (int round = 0; round < 80; ++round) {
            bool paid = false;
            for (auto* behaviour : GetScenes().FindComponents<Zandor::PriceAreaBehaviour>()) {
                const auto area = behaviour->PriceArea();
                if (!area || area->Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) continue;
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
                paid = true;
            }
            Run(2);
            CloseMenus();
            if (!paid) break;
        }
        for (const auto& tool : Resolve<Kestro::IFarmingToolsSystem>().Tools()) {
            if (tool->Model().Level() <= 0) tool->LevelUp();
        }
        Run(4);
        RunUntil([] { return !IsShotPlaying() && !IsInputLocked(); }, 60);
        CloseMenus();
    }
    void InCity(int city) {
        Play();
        for (int before = 0; before < city; ++before) {
            Run(1);
            BuildEverything();
            StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(before + 1));
            ASSERT_NO_FATAL_FAILURE(AwaitCity(before + 1));
        }
        Run(12);
        BuildEverything();
    }
};

}  // namespace Norvane::Testing
