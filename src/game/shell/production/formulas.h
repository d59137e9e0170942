// The recipes of the conversion machines.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {
class IStatisticsSystem;
}
namespace Norvane::Zandor {
class IZonesSystem;
}

namespace Norvane::Kestro {

class KestroGameStaticModel;

class IFormulaStaticModel {
public:
    virtual ~IFormulaStaticModel() = default;
    virtual const std::string& Id() const = 0;
    virtual const OrderedMap<std::string, int>& EntryProducts() const = 0;
    virtual const OrderedMap<std::string, int>& ExitProducts() const = 0;
    /// In seconds, before the speed bonus.
    virtual int ProcessTime() const = 0;
};

using FormulaPointer = std::shared_ptr<IFormulaStaticModel>;
using FormulaList = std::vector<FormulaPointer>;

class IFormulasRepository {
public:
    virtual ~IFormulasRepository() = default;
    /// Null, with an error in the log, when there is no such row.
    virtual FormulaPointer GetFormulaStaticModel(std::string_view id) = 0;
    virtual FormulaList GetAllStaticModels() = 0;
};

class FormulasRepository : public IFormulasRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    FormulaPointer GetFormulaStaticModel(std::string_view id) override;
    FormulaList GetAllStaticModels() override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

/// Lists are in the table's order.
class IFormulasSystem {
public:
    virtual ~IFormulasSystem() = default;
    virtual FormulaPointer GetFormula(std::string_view id) = 0;
    virtual FormulaList GetAllFormulas() = 0;
    virtual FormulaList GetFormulasByEntryProduct(std::string_view productId) = 0;
    virtual FormulaList GetFormulasByExitProduct(std::string_view productId) = 0;
    /// Every product that goes into it by any formula, once.
    virtual std::vector<std::string> GetEntryProductsNeeded(std::string_view finalProduct) = 0;
};

class FormulasSystem : public IFormulasSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository); }

    FormulaPointer GetFormula(std::string_view id) override { return _repository->GetFormulaStaticModel(id); }
    FormulaList GetAllFormulas() override { return _repository->GetAllStaticModels(); }
    FormulaList GetFormulasByEntryProduct(std::string_view productId) override;
    FormulaList GetFormulasByExitProduct(std::string_view productId) override;
    std::vector<std::string> GetEntryProductsNeeded(std::string_view finalProduct) override;

private:
    IFormulasRepository* _repository{};
};

class FormulasSearchUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Those of every machine that was ever built, in any city.
    FormulaList GetUnlockedFormulas() const;
    /// The first built zone whose machine runs it; empty when there is none.
    std::string GetZoneIdAssociatedToFormula(std::string_view formulaId) const;

private:
    IFormulasSystem* _formulasSystem{};
    Core::IStatisticsSystem* _statisticsSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
};

struct FormulasDomainInstaller {
    static void Install(Container& container);
};
struct FormulasServicesInstaller {
    static void Install(Container& container);
};
struct FormulasUseCasesInstaller {
    static void Install(Container& container);
};
struct FormulasModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
