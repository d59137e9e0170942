// The calls of the buildings and of the items that the player holds.
#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

// Common base of the building calls, whose subclasses differ by their command and, in a few cases,
// by one more parameter or reply field. The session is taken when the object is made, so an object
// kept for later sends the older session.
class CallBuildingsBase : public PlayerStateCall {
public:
    void Fields(FieldList& field) override;

    // The number goes out as text under a capitalised key: 90 becomes "90" under "Time". The
    // inventory calls use "time", so the two setters are not interchangeable.
    void SetTime(int time) { AddParameter("Time", std::to_string(time)); }
    void SetId(std::string id) { AddParameter("Id", std::move(id)); }

    // Filled by the reply. The id to send goes through `SetId`; assigning this member sends
    // nothing.
    std::string buildingId;
    std::string message;

protected:
    using PlayerStateCall::PlayerStateCall;
};

class CallBoost : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallBoost>;
    CallBoost() : CallBuildingsBase("/BuildingService/Boost") {}
};

class CallCancelLevelUp : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallCancelLevelUp>;
    CallCancelLevelUp() : CallBuildingsBase("/BuildingService/CancelLevelUp") {}
};

class CallCollect : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallCollect>;
    CallCollect() : CallBuildingsBase("/BuildingService/Collect") {}
    void Fields(FieldList& field) override;

    // Comes in addition to the fields of the base, which is why this subclass overrides `Fields`
    // while its siblings do not.
    int productionValue = 0;
};

class CallCreate : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallCreate>;
    CallCreate() : CallBuildingsBase("BuildingService/Create") {}

    // Goes under "templateId", apart from the "Id" of the inherited `SetId`, so one request can
    // hold both.
    void SetStaticId(std::string staticId) { AddParameter("templateId", std::move(staticId)); }
};

class CallCreateInstantly : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallCreateInstantly>;
    CallCreateInstantly() : CallBuildingsBase("/BuildingService/CreateInstantly") {}

    // The same key as in `CallCreate`. The two classes share no setter for it, so a change of the
    // key has to be made in both.
    void SetStaticId(std::string staticId) { AddParameter("templateId", std::move(staticId)); }
};

// Has no `SetStaticId`, unlike the other two create calls, so its request names no template.
class CallCreateMainBuilding : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallCreateMainBuilding>;
    CallCreateMainBuilding() : CallBuildingsBase("/BuildingService/CreateMainBuilding") {}
};

class CallFinishLevelUp : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallFinishLevelUp>;
    CallFinishLevelUp() : CallBuildingsBase("/BuildingService/FinishLevelUp") {}
};

class CallFinishLevelUpInstantly : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallFinishLevelUpInstantly>;
    CallFinishLevelUpInstantly() : CallBuildingsBase("/BuildingService/FinishLevelUpInstantly") {}
};

class CallLevelUp : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallLevelUp>;
    CallLevelUp() : CallBuildingsBase("/BuildingService/LevelUp") {}
};

// Differs from `CallLevelUp` by the command alone, yet needs a class of its own: `CallFactory`
// finds a creator by the type of the call. The other instant variants follow the same pattern.
class CallLevelUpInstantly : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallLevelUpInstantly>;
    CallLevelUpInstantly() : CallBuildingsBase("/BuildingService/LevelUpInstantly") {}
};

class CallProduce : public CallBuildingsBase {
public:
    using Factory = CallCreator<CallProduce>;
    CallProduce() : CallBuildingsBase("/BuildingService/Produce") {}
};

// Derives from `SessionCall` and not from `PlayerStateCall`, because its reply fields hold the
// dynamic data but no profile.
class InventoryCall : public SessionCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // The source inventory travels as "dynamicInventoryId", a key that does not say which side it
    // is. `CallMove` adds the target under a key of its own.
    void SetSourceInventoryId(std::string sourceInventoryId) {
        AddParameter("dynamicInventoryId", std::move(sourceInventoryId));
    }
    void SetTime(int time) { AddParameter("time", std::to_string(time)); }

    // Shared and not owned. It is null until injection, and the reply has been read into it by the
    // time a callback runs.
    IGameDynamicModel* dynamicData{};
    std::string message;
    // The id that the reply gives, separate from the source and target ids among the parameters.
    std::string inventoryId;

protected:
    using SessionCall::SessionCall;
};

// Names both ends of the move. From slot "1" of inventory "A" to slot "2" of "B", the request
// holds dynamicInventoryId "A", sourceSlotId "1", targetInventoryId "B" and targetSlotId "2".
class CallMove : public InventoryCall {
public:
    using Factory = CallCreator<CallMove>;
    CallMove() : InventoryCall("/InventoryService/Move") {}

    void SetSoruceSlotID(std::string soruceSlotID) { AddParameter("sourceSlotId", std::move(soruceSlotID)); }
    void SetTargetInventoryId(std::string targetInventoryId) {
        AddParameter("targetInventoryId", std::move(targetInventoryId));
    }
    void SetTargetSlotID(std::string targetSlotID) { AddParameter("targetSlotId", std::move(targetSlotID)); }
};

class CallRemove : public InventoryCall {
public:
    using Factory = CallCreator<CallRemove>;
    CallRemove() : InventoryCall("/InventoryService/Remove") {}

    // Sent as text, so 3 becomes "3". `CallCraftItem` passes its quantity as a number under the
    // same key, so the two setters must not be merged.
    void SetQuantity(int quantity) { AddParameter("quantity", std::to_string(quantity)); }
    void SetItemId(std::string itemId) { AddParameter("dynamicItemId", std::move(itemId)); }
};

// Takes two slots but just the one inventory of the base class; a target in another inventory can
// be named with `CallMove`.
class CallSwap : public InventoryCall {
public:
    using Factory = CallCreator<CallSwap>;
    CallSwap() : InventoryCall("/InventoryService/Swap") {}

    void SetSoruceSlotID(std::string soruceSlotID) { AddParameter("sourceSlotId", std::move(soruceSlotID)); }
    void SetTargetSlotID(std::string targetSlotID) { AddParameter("targetSlotId", std::move(targetSlotID)); }
};

/// Its reply carries the profile under "model".
class ItemCall : public SessionCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetTime(int time) { AddParameter("Time", std::to_string(time)); }

    // `PlayerStateCall` reads the profile under "player", so this class declares and injects its
    // own pointers instead of deriving from it.
    UserModel* model{};
    IGameDynamicModel* dynamicData{};
    std::string message;

protected:
    using SessionCall::SessionCall;
};

// The keys differ from the setter names: the dynamic id goes out as "dynamic_id", the static id as
// "item" and the inventory as "craft_inventory". Renaming a method therefore leaves the request
// unchanged, while editing a key changes it.
class CallCraftItem : public ItemCall {
public:
    using Factory = CallCreator<CallCraftItem>;
    CallCraftItem() : ItemCall("Item/Craft") {}

    void SetDynamicItemId(std::string dynamicItemId) { AddParameter("dynamic_id", std::move(dynamicItemId)); }
    void SetStaticItemId(std::string staticItemId) { AddParameter("item", std::move(staticItemId)); }
    void SetQuantity(int quantity) { AddParameter("quantity", quantity); }
    void SetTargetInventory(std::string targetInventory) {
        AddParameter("craft_inventory", std::move(targetInventory));
    }
};

class CallImproveItem : public ItemCall {
public:
    using Factory = CallCreator<CallImproveItem>;
    CallImproveItem() : ItemCall("/ItemService/ImproveItem") {}

    // Sends the dynamic item id as "Id", where crafting uses "dynamic_id".
    void SetDynamicItemId(std::string dynamicItemId) { AddParameter("Id", std::move(dynamicItemId)); }
};

// Its keys "time" and "id" are in lower case, unlike those of the building calls, and its reply
// gives the id as "id" rather than "inventoryId". It therefore shares neither base class.
class CallCharacterEvolve : public SessionCall {
public:
    using Factory = CallCreator<CallCharacterEvolve>;
    CallCharacterEvolve() : SessionCall("/CharacterService/EvolveCharacter") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetTime(int time) { AddParameter("time", std::to_string(time)); }
    void SetId(std::string id) { AddParameter("id", std::move(id)); }

    IGameDynamicModel* dynamicData{};
    std::string message;
    // Filled by the reply. The id given to `SetId` is kept in `callParameters`, so the two can be
    // compared once the call has ended.
    std::string id;
};

}  // namespace Norvane::Core
