// Purchases that the game server grants: store packs for real money, and items for a resource.
#pragma once

#include "app/purchases/native_store.h"
#include "kernel/boot/task.h"
#include "platform/engine.h"
#include "server_client/calls/purchase_calls.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

class ISalesSystem;

using OnPurchaseEnds = std::function<void(CallInApp&)>;
using OnInGamePurchaseEnds = std::function<void(CallInGame&)>;

NAMED_ENUM(EServerCheckError, NotFound = 800, InvalidReceipt = 803);

/// A purchase is ignored, without a callback, while another is in process.
class IInAppSystem {
public:
    // What a call's `result` may be besides the server's own.
    static constexpr int kResultCancelled = -1;
    static constexpr int kResultUnavailable = -2;

    virtual ~IInAppSystem() = default;
    virtual void Initialize() = 0;
    virtual std::shared_ptr<InAppStaticModel> InApp() const = 0;
    virtual PURCHASE_RESULT LastPurchaseResult() const = 0;
    virtual void Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                          OnPurchase purchaseFinishedAction) = 0;
    virtual void Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                          OnPurchaseEnds onPurchaseEnds) = 0;
};

/// Buys a pack on the device, has the server grant it, and reports it once the server has checked the transaction.
class InAppSystem : public Component, public IInAppSystem {
public:
    static std::string GetIDFA();
    static std::string GetIDFV();
    /// Gives a grant call the pack, and the price and receipt of the store's last purchase.
    static void DescribePurchase(CallInApp& call, const InAppStaticModel& pack, const INativeInAppSystem& store);
    /// Completes the store's purchase, unless the grant call went unanswered.
    static void CompleteIfAnswered(const CallBase& call, const InAppStaticModel& pack, INativeInAppSystem& store);

    void InjectDependencies(Injector& inject) override;

    void Initialize() override { _lastPurchaseResult = PURCHASE_RESULT::SUCCESS; }
    std::shared_ptr<InAppStaticModel> InApp() const override { return _inApp; }
    PURCHASE_RESULT LastPurchaseResult() const override { return _lastPurchaseResult; }
    void Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                  OnPurchase purchaseFinishedAction) override;
    void Purchase(std::shared_ptr<InAppStaticModel> inApp, const std::string& context,
                  OnPurchaseEnds onPurchaseEnds) override;

private:
    void AskForGrant();
    void Verify(const std::string& transactionId);
    void FailOnDevice(PURCHASE_RESULT answer);
    void End(CallInApp& call);

    Ref<INativeInAppSystem> _store;
    IAnalyticsProvider* _analytics{};
    Ref<RestartManager> _restartManager;
    CallFactory* _callFactory{};
    PURCHASE_RESULT _lastPurchaseResult = PURCHASE_RESULT::ERROR;
    std::shared_ptr<InAppStaticModel> _inApp;
    std::string _context;
    OnPurchaseEnds _onPurchaseEnds;
};

/// A purchase is ignored, without a callback, while another is in process.
class IInGameSystem {
public:
    virtual ~IInGameSystem() = default;
    virtual void Initialize() = 0;
    virtual std::shared_ptr<InGameStaticModel> InGame() const = 0;
    virtual PURCHASE_RESULT LastPurchaseResult() const = 0;
    virtual void Purchase(std::shared_ptr<InGameStaticModel> inGame, const std::string& context,
                          OnPurchase purchaseFinishedAction) = 0;
};

class InGameSystem : public IInGameSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Initialize() override { _lastPurchaseResult = PURCHASE_RESULT::SUCCESS; }
    std::shared_ptr<InGameStaticModel> InGame() const override { return _inGame; }
    PURCHASE_RESULT LastPurchaseResult() const override { return _lastPurchaseResult; }
    void Purchase(std::shared_ptr<InGameStaticModel> inGame, const std::string& context,
                  OnPurchase purchaseFinishedAction) override;
    void Purchase(std::shared_ptr<InGameStaticModel> inGame, const std::string& context,
                  OnInGamePurchaseEnds onPurchaseEnds);

private:
    void Report(const InGameStaticModel& item, const std::string& context);

    IAnalyticsProvider* _analytics{};
    CallFactory* _callFactory{};
    PURCHASE_RESULT _lastPurchaseResult = PURCHASE_RESULT::ERROR;
    std::shared_ptr<InGameStaticModel> _inGame;
};

class TaskInitNativeInApps : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Routine InitializeAll();

    Ref<INativeInAppSystem> _store;
    Ref<IInAppSystem> _inAppSystem;
    ISalesSystem* _salesSystem{};
    IInGameSystem* _inGameSystem{};
};

class DIInAppInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<NativeInAppSystem> _nativeInAppSystem;
    std::shared_ptr<InAppSettings> _settings = std::make_shared<InAppSettings>();
    Ref<InAppSystem> _inAppSystem;
};

}  // namespace Norvane::Core
