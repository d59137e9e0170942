/*
 * Loads the warehouse and the controller from JSON files, ties them together at clock zero, and
 * gives the cases lookups that throw where the controller finds nothing.
 */
#include "rules/selfcheck/fixture_suite.h"

#include "platform/io/files.h"

namespace Norvane::Core {
namespace {

template <class Target>
std::shared_ptr<Target> Load(const std::string& file) {
    const std::optional<std::string> text = TryReadFile(file);
    if (!text)
        throw FileError(
            fmt::format("the fixture {} is missing from {}", file, std::filesystem::current_path().string()));
    const auto target = std::make_shared<Target>();
    // Whatever standard exception Init throws is rethrown as a FileError, so a caller meets one
    // type for a missing and for a malformed file.
    try {
        target->Init(*text);
    } catch (const std::exception& error) {
        throw FileError(fmt::format("the fixture {} is malformed: {}", file, error.what()));
    }
    return target;
}

}  // namespace

void FixtureSuite::LoadFixture() {
    resources = Load<ResourcesWarehouse>("norvane/buildings/test/resources.json");
    controller = Load<BuildingsController>("norvane/buildings/test/buildings.json");
    controller->UpdateTime(0);
    // Both now work on one warehouse, so the stock a case sets through `resources` is what the
    // controller spends.
    controller->resources = resources;
}

BuildingStaticModel& FixtureSuite::Template(const std::string& templateId) const {
    const auto kind = controller->GetTemplate(templateId);
    if (!kind) throw std::runtime_error("the fixture has no template " + templateId);
    return *kind;
}

std::shared_ptr<BuildingDynamicModel> FixtureSuite::Data(const std::string& id) const {
    auto data = controller->GetData(id);
    if (!data) throw std::runtime_error("there is no building " + id);
    return data;
}

}  // namespace Norvane::Core
