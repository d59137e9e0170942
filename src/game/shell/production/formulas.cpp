/*
 * Turns rows of the formulas table into recipe models and answers questions about them. The
 * repository finds one row by id or walks the whole table, the system filters the full list by
 * what a recipe takes in or gives out, and the search use cases join that list with the statistics
 * and the zones. Nothing is cached: each lookup builds new models, so two results for one id are
 * separate objects and have to be compared by id.
 */
#include "game/shell/production/formulas.h"

#include "framework/core/shared/utils.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/production/zones.h"
#include "platform/di/layers.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {
namespace {

// Keeps its own copies of the row's values. The references its getters return live only as long as
// the model, so hold the pointer while using them.
class FormulaStaticModel : public IFormulaStaticModel {
public:
    explicit FormulaStaticModel(const FormulaGameStaticModel& row)
        : _id(row.id),
          _entryProducts(PairUp(row.entry_products, row.entry_amounts)),
          _exitProducts(PairUp(row.exit_products, row.exit_amounts)),
          _processTime(row.process_time) {}

    const std::string& Id() const override { return _id; }
    const OrderedMap<std::string, int>& EntryProducts() const override { return _entryProducts; }
    const OrderedMap<std::string, int>& ExitProducts() const override { return _exitProducts; }
    int ProcessTime() const override { return _processTime; }

private:
    std::string _id;
    OrderedMap<std::string, int> _entryProducts, _exitProducts;
    int _processTime;
};

}  // namespace

void FormulasRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

FormulaPointer FormulasRepository::GetFormulaStaticModel(std::string_view id) {
    if (const auto row = _gameStaticModel->formulas.Get(id)) return std::make_shared<FormulaStaticModel>(*row);
    Log::Error("#FORMULAS# Cannot find formula with id {}", id);
    return nullptr;
}

FormulaList FormulasRepository::GetAllStaticModels() {
    FormulaList formulas;
    // The keys come from the table itself, so each lookup finds its row and no null reaches the
    // filters, which dereference every entry.
    for (const auto& [id, row] : _gameStaticModel->formulas) formulas.push_back(GetFormulaStaticModel(id));
    return formulas;
}

FormulaList FormulasSystem::GetFormulasByEntryProduct(std::string_view productId) {
    return Zandor::KeepWhere(GetAllFormulas(),
                             [&](auto& formula) { return formula.EntryProducts().Contains(productId); });
}

FormulaList FormulasSystem::GetFormulasByExitProduct(std::string_view productId) {
    return Zandor::KeepWhere(GetAllFormulas(),
                             [&](auto& formula) { return formula.ExitProducts().Contains(productId); });
}

// Looks one step back only: if bread takes flour, it lists flour but not what flour is made from.
// Recipes taking {x, y} and {y, z} give x, y, z, in order of first appearance.
std::vector<std::string> FormulasSystem::GetEntryProductsNeeded(std::string_view finalProduct) {
    std::vector<std::string> needed;
    for (const FormulaPointer& formula : GetFormulasByExitProduct(finalProduct)) {
        for (const auto& [product, amount] : formula->EntryProducts()) {
            if (std::ranges::count(needed, product) == 0) needed.push_back(product);
        }
    }
    return needed;
}

void FormulasSearchUseCases::InjectDependencies(Injector& inject) {
    inject(_formulasSystem, _statisticsSystem, _zonesSystem);
}

FormulaList FormulasSearchUseCases::GetUnlockedFormulas() const {
    // The statistic bears the formula's own id and must be exactly 1; with 0 or 2 the formula is
    // left out.
    return Zandor::KeepWhere(_formulasSystem->GetAllFormulas(),
                             [this](auto& formula) { return _statisticsSystem->GetInt(formula.Id()) == 1; });
}

std::string FormulasSearchUseCases::GetZoneIdAssociatedToFormula(std::string_view formulaId) const {
    const Zandor::ZoneList zones = _zonesSystem->Find([&](Zandor::IZoneController& zone) {
        const IZoneConversor* machine = ConversorOf(zone);
        // The null check has to come first, since a zone may have no machine to ask. A zone at
        // level 0 is passed over even if its machine lists the formula.
        return machine && zone.Model()->Level() > 0 && std::ranges::count(machine->GetFormulas(), formulaId) > 0;
    });
    return zones.empty() ? std::string() : zones.front()->Model()->Id();
}

void FormulasDomainInstaller::Install(Container& container) {
    container.Single<FormulasSystem, IFormulasSystem>();
}

void FormulasServicesInstaller::Install(Container& container) {
    container.Single<FormulasRepository, IFormulasRepository>();
}

void FormulasUseCasesInstaller::Install(Container& container) {
    container.Single<FormulasSearchUseCases>();
}

void FormulasModuleInstaller::Install(Container& container) {
    InstallLayers<FormulasDomainInstaller, FormulasServicesInstaller, FormulasUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
