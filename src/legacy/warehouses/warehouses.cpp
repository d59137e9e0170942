/*
 * Links loaded entities to one another and binds the warehouses that hold them. A resolver looks
 * up the ids in an entity's data and returns whether all of them were found. Players find their
 * characters through the injected character warehouse, so their links depend on what that
 * warehouse holds at that moment.
 */
#include "legacy/warehouses/warehouses.h"

namespace Norvane::Core {

bool CharacterWarehouse::ResolveReferences(const std::shared_ptr<Character>& model) {
    const std::string& targetId = Require(model).Template()->evolution_target;
    // A character that names no evolution has nothing to wait for, so it counts as resolved.
    if (targetId.empty()) return true;
    const std::shared_ptr<Character> target = Find(targetId);
    if (target) model->SetEvolutionTarget(target);
    return target != nullptr;
}

bool PlayerWarehouse::ResolveReferences(const std::shared_ptr<Player>& model) {
    auto& owned = Require(model).OwnedCharacters();
    bool allFound = true;
    for (const std::string& id : Require(model->Data()).ownedCharactersId) {
        const std::shared_ptr<Character> character = _charactersWarehouse->Find(id);
        allFound &= character != nullptr;
        // What is found is linked even when another id is missing. The count keeps a second pass,
        // or an id listed twice, from adding the same character again.
        if (character && std::ranges::count(owned, character) == 0) owned.push_back(character);
    }
    return allFound;
}

void DIWarehousesInstaller::InstallBindings(Container& container) {
    container.Single<BuildingWarehouse, IWarehouse<Building>>().Eager();
    container.Single<CharacterWarehouse, IWarehouse<Character>>().Eager();
    container.Single<InventoryWarehouse, IWarehouse<Inventory>>().Eager();
    container.Single<ItemWarehouse, IWarehouse<Item>>().Eager();
    container.Single<PlayerWarehouse, IWarehouse<Player>>().Eager();
    container.Single<ProgressWarehouse, IWarehouse<Progress>>().Eager();
    container.Single<ArenasWarehouse, IWarehouse<Arena>>().Eager();
    container.Single<StatisticsWarehouse, IWarehouse<Statistic>>().Eager();
    container.Single<ChestWarehouse, IWarehouse<ChestModel>>().Eager();
}

void DICharacterInstaller::InstallBindings(Container& container) {
    container.Single<CharacterFactory, ICharacterFactory>().Eager();
}

}  // namespace Norvane::Core
