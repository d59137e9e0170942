// Clans and their members: views over the records that the replies leave in the player's state.
#pragma once

#include "kernel/json/json_system.h"
#include "rules/records/clan_records.h"
#include "server_client/entities/data_warehouse.h"

namespace Norvane::Core {

/// The value of each visual element.
using ClanVisuals = OrderedMap<std::string, std::string>;

// Holds its values itself, unlike Clan, which reads them from a shared record.
class ClanMember : public IClanMember, public Record {
public:
    void Fields(FieldList& field) override;

    std::string Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    std::string Nick() const override { return _nick; }
    void SetNick(std::string nick) override { _nick = std::move(nick); }
    int Elo() const override { return _elo; }
    void SetElo(int elo) override { _elo = elo; }
    int Level() const override { return _level; }
    void SetLevel(int level) override { _level = level; }

private:
    std::string _id, _nick;
    // The zeros matter: without them both numbers would be indeterminate until a setter or a reply
    // writes them.
    int _elo = 0, _level = 0;
};

// Declares no setters for the name, score and the like. Those are on Clan, so a holder of an IClan
// changes such values through the record that Data hands out.
class IClan : public IModel {
public:
    // Shares ownership of the record, so a caller's pointer keeps it alive even after
    // AssociateWith has moved the clan to another one.
    virtual std::shared_ptr<ClanDynamicModel> Data() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    /// Null when `LeaderId` names no member.
    virtual std::shared_ptr<IClanMember> Leader() const = 0;
    virtual std::string LeaderId() const = 0;
    virtual int Score() const = 0;
    virtual int MaxMembers() const = 0;
    virtual std::string CountryCode() const = 0;
    // Clan takes this from the record's own number and does not count Members. With membersCount
    // 30 and an empty member list it gives 30, while Members gives nothing.
    virtual int MembersCount() const = 0;
    // The vector is the caller's own, so adding or removing entries in it leaves the clan as it
    // was. Test the entries for null before use, as FindMember does.
    virtual std::vector<std::shared_ptr<IClanMember>> Members() const = 0;
    virtual std::vector<std::string> VisualElements() const = 0;
    // Gives nullopt both for a clan without visuals and for an unknown element. An element whose
    // value is empty still comes back, as an empty string.
    virtual std::optional<std::string> GetVisualValue(std::string_view element) const = 0;
    virtual void AssociateWith(std::shared_ptr<ClanDynamicModel> record) = 0;

    /// Null when there is none.
    std::shared_ptr<IClanMember> FindMember(std::string_view memberId) const;
};

// Has nothing to read or write until AssociateWith has given it a record. Each getter reads the
// record at the time of the call, so changes made to it elsewhere show at once.
class Clan : public IClan {
public:
    std::shared_ptr<ClanDynamicModel> Data() const override { return _data; }
    std::string Id() const override { return Require(_data).id; }
    void SetId(std::string id) override { Require(_data).id = std::move(id); }
    std::string Name() const override { return Require(_data).name; }
    void SetName(std::string name) { Require(_data).name = std::move(name); }
    std::string Description() const override { return Require(_data).description; }
    void SetDescription(std::string description) { Require(_data).description = std::move(description); }
    // Scans the members on each call and caches nothing, so a new leaderId or member list in the
    // record takes effect at the next call.
    std::shared_ptr<IClanMember> Leader() const override { return FindMember(LeaderId()); }
    std::string LeaderId() const override { return Require(_data).leaderId; }
    int Score() const override { return Require(_data).score; }
    void SetScore(int score) { Require(_data).score = score; }
    int MaxMembers() const override { return Require(_data).maxMembers; }
    void SetMaxMembers(int maxMembers) { Require(_data).maxMembers = maxMembers; }
    std::string CountryCode() const override { return Require(_data).countryCode; }
    void SetCountryCode(std::string countryCode) { Require(_data).countryCode = std::move(countryCode); }
    int MembersCount() const override { return Require(_data).membersCount; }
    void SetMembersCount(int membersCount) { Require(_data).membersCount = membersCount; }
    std::vector<std::shared_ptr<IClanMember>> Members() const override { return Require(_data).members.Values(); }
    std::vector<std::string> VisualElements() const override;
    std::optional<std::string> GetVisualValue(std::string_view element) const override;
    // Replaces the whole record. Values set earlier stay in the old one and do not carry over.
    void AssociateWith(std::shared_ptr<ClanDynamicModel> record) override { _data = std::move(record); }

private:
    // May have other holders, who then see what the setters write.
    std::shared_ptr<ClanDynamicModel> _data;
};

using ClanFactory = EntityFactory<Clan>;
using ClanMemberFactory = EntityFactory<ClanMember>;

class ClanWarehouse : public DataWarehouse<IClan> {};

/// Adds itself to the JSON service, which can read no clan member without it.
class ClanMemberJsonCreationConverter : public JsonCreationConverter<IClanMember>, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_memberFactory, _jsonSystem); }
    // Uses _jsonSystem, so InjectDependencies has to have set it first.
    void WhenInjected() override { _jsonSystem->AddConverter(Converter()); }
    // Looks at neither the type nor the JSON: whatever the element holds, the member comes from
    // the factory.
    std::shared_ptr<IClanMember> Create(const std::type_info&, const Json&) override {
        return _memberFactory->Create();
    }

private:
    ClanMemberFactory* _memberFactory{};
    IJsonSystem* _jsonSystem{};
};

}  // namespace Norvane::Core
