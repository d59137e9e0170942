#pragma once

#include "server_client/calls/reward_calls.h"

namespace Norvane::Core {

/// The messages that the server has left for the player. Only replies change them. Any callback may be empty.
class IInBoxSystem {
public:
    template <class Call>
    using Callback = std::function<void(Call&)>;

    virtual ~IInBoxSystem() = default;
    virtual void Refresh(Callback<CallInBoxRefresh> onOk, Callback<CallInBoxRefresh> onFail) = 0;
    virtual void Delete(const std::string& messageId, Callback<CallInBoxDelete> onOk,
                        Callback<CallInBoxDelete> onFail) = 0;
    virtual void Claim(const std::string& messageId, Callback<CallInBoxClaim> onOk,
                       Callback<CallInBoxClaim> onFail) = 0;
    virtual void SubscribeToMessageCount(Delegate<void(const int&)> handler) = 0;
    virtual std::vector<std::string> GetMessagesIds() const = 0;
    virtual int GetMessageCount() const = 0;
    /// Null when there is none.
    virtual std::shared_ptr<Message> GetMessage(const std::string& messageId) const = 0;
};

class CoreInBoxSystem : public IInBoxSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Refresh(Callback<CallInBoxRefresh> onOk, Callback<CallInBoxRefresh> onFail) override;
    void Delete(const std::string& messageId, Callback<CallInBoxDelete> onOk,
                Callback<CallInBoxDelete> onFail) override;
    void Claim(const std::string& messageId, Callback<CallInBoxClaim> onOk, Callback<CallInBoxClaim> onFail) override;
    /// Has no effect: each reply replaces the inbox, and its count with it.
    void SubscribeToMessageCount(Delegate<void(const int&)> handler) override {}
    std::vector<std::string> GetMessagesIds() const override;
    int GetMessageCount() const override;
    std::shared_ptr<Message> GetMessage(const std::string& messageId) const override;

    /// The one that expires first comes first.
    std::vector<std::string> GetSortedMessagesIds() const;
    /// Null until a reply has brought one.
    std::shared_ptr<InBoxModel> Model() const;

private:
    IGameDynamicModel* _dynamicModel{};
    CallFactory* _callFactory{};
};

class DIInboxSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<CoreInBoxSystem, IInBoxSystem>().Eager(); }
};

}  // namespace Norvane::Core
