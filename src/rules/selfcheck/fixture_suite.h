#pragma once

#include "platform/engine.h"
#include "rules/buildings/buildings_controller.h"
#include "rules/selfcheck/check_runner.h"

namespace Norvane::Core {

/// An entry of a suite's `Cases`, named after its member function.
#define CHECK_CASE(name)          \
    Case {                        \
        #name, [this] { name(); } \
    }

/// A suite whose every case gets new rules, loaded from the two fixture files under the working directory.
class FixtureSuite : public CheckCase {
public:
    std::shared_ptr<BuildingsController> controller;
    std::shared_ptr<ResourcesWarehouse> resources;

protected:
    /// Throws, naming the file, when one is missing or malformed.
    void LoadFixture();
    // The rules' own records. These throw when there is none.
    BuildingStaticModel& Template(const std::string& templateId) const;
    std::shared_ptr<BuildingDynamicModel> Data(const std::string& id) const;
};

}  // namespace Norvane::Core
