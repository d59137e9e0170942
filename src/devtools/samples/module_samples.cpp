/*
 * Tries out three modules, each in a scene of its own: the components system through log lines,
 * the deposits through random transfers, and the flying products through launches. The game
 * systems initialise their modules during the injection, without a preload or a save. The last two
 * then read the pointer in Update and tick their modules by hand. DepositDataProvider tells the
 * deposits where their units stand.
 */
#include "devtools/samples/sample_input.h"
#include "devtools/samples/samples_types.h"
#include "framework/core/components/components_system.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/products/products.h"
#include "platform/camera/camera.h"
#include "platform/canvas/label.h"
#include "platform/tween/tween.h"

namespace Norvane::Samples {

using namespace Zandor;

class ComponentsSystemTestSceneComponent : public Component, public IComponentInitializable {
public:
    void InitializeComponent() override { Log::Info("#Component# {} component initialized", ObjectName()); }
};

/// Does everything twice, before and after `RUNTIME`, to show that only the second time initialises.
class ComponentsSystemTestSceneGameSystem : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override { field("_template", _template); }
    void InjectDependencies(Injector& inject) override { inject(_gameStateSystem, _componentsSystem); }
    // The first pass runs before RUNTIME and the second after it, all within the injection. Each
    // pass instantiates the template and asks for the additive scene, so both are asked for twice.
    void WhenInjected() override {
        _gameStateSystem->Initialize();
        InitializeCreateAndLoad();
        _gameStateSystem->SetGameState(EGameState::RUNTIME);
        InitializeCreateAndLoad();
    }
    // This object is one of the scene's components too, so its own line in the log shows when the
    // components system reached it.
    void InitializeComponent() override { Log::Info("#Component# Game system initialized"); }

private:
    void InitializeCreateAndLoad() {
        _componentsSystem->InitializeCurrentSceneComponents();
        _componentsSystem->InstantiateTemplate(_template->GetObject());
        // Detached, because an object that is still being injected cannot run routines.
        StartDetached(_componentsSystem->LoadScene("ComponentsSystemTestSceneAdditive", &OnSceneLoaded));
    }
    // Static, so the detached routine holds a plain function and no pointer to this object.
    static void OnSceneLoaded() { Log::Info("#Component# on scene loaded"); }

    Ref<Transform> _template;
    IGameStateSystem* _gameStateSystem{};
    IComponentsSystem* _componentsSystem{};
};

/// Stacks its units straight up.
class DepositDataProvider : public Component, public IDepositsVisualDataProvider {
public:
    bool IsActive() const override { return GetObject().IsActiveInHierarchy(); }
    Transform& GetDepositTransform() const override { return GetTransform(); }
    // Slots are 0.2 apart, counted from the deposit's own origin: slot 0 lies at height 0 and slot
    // 5 at 1.
    Vec3 GetSlotLocalPosition(int slot) const override { return {0, 0.2f * static_cast<float>(slot), 0}; }
    Quat GetSlotLocalRotation(int) const override { return FromEuler(Vec3(0)); }
};

/// Each press starts or stops random transfers, of which the deposits system refuses most.
class DepositsTestSceneGameSystem : public Component, public IDepositEventsEmitter {
public:
    static constexpr const char *GOLD_ID = "GOLD", *SHARK_ID = "SHARK";

    void Fields(FieldList& field) override {
        field("goldAmount", goldAmount);
        field("sharkAmount", sharkAmount);
        field("_deposits", _deposits);
        field("_camera", _camera);
        field("_totalsLabel", _totalsLabel);
    }
    void InjectDependencies(Injector& inject) override {
        inject(_depositsSystem, _flyingProductsSystem, _productsSystem, _cameraProvider);
    }
    void WhenInjected() override {
        constexpr int kInitialUnits = 20;
        // The cast to a reference throws std::bad_cast if another kind of provider is bound. The
        // camera is set before the flying products are initialised.
        dynamic_cast<FlyingProductsCameraProvider&>(*_cameraProvider).SetCameraTransfrom(_camera);
        _depositsSystem->Initialize();
        _flyingProductsSystem->Initialize();
        // The index as text becomes the deposit's id, and AskForRandomTransfer builds its ids in
        // the same way. Even indices get gold and odd ones sharks, so "0" and "2" take gold and
        // "1" takes sharks.
        for (int i = 0; i < std::ssize(_deposits); ++i) {
            const auto deposit = _depositsSystem->Create(std::to_string(i), EDepositType::VARIABLE_ON_EMPTY,
                                                         {{DebugDataOf(*this)}, this, _deposits[i]});
            const std::string product = i % 2 == 0 ? GOLD_ID : SHARK_ID;
            deposit->SetAllowedProducts({product});
            deposit->AddAmount(product, kInitialUnits);
        }
    }

    // The deposits are given this object as their emitter, but it does not react: the totals are
    // counted afresh in Update.
    void OnSubstract(IDepositController&, std::string_view, int) override {}
    void OnAdd(IDepositController&, std::string_view, int) override {}
    void OnMaxAmountUpdated(IDepositController&, int) override {}

    /// Without the units in flight.
    int goldAmount = 0, sharkAmount = 0;

private:
    void Update() override {
        // A press only flips the flag. While it is set, one transfer is asked for in each frame,
        // not one per press.
        if (IsPointerIn(TouchPhase::Began)) _transfer = !_transfer;
        if (_transfer) AskForRandomTransfer();
        _depositsSystem->Tick(GetClock().DeltaTime());
        _flyingProductsSystem->Tick(GetClock().DeltaTime());

        // Counted after both ticks, so the label shows the amounts as this frame leaves them.
        goldAmount = Total(GOLD_ID);
        sharkAmount = Total(SHARK_ID);
        if (_totalsLabel) _totalsLabel->SetText(fmt::format("Gold {}   Sharks {}", goldAmount, sharkAmount));
    }
    void AskForRandomTransfer() {
        Random& random = GetRandom();
        const int count = static_cast<int>(_deposits.size());
        const char* product = random.Value() > 0.5f ? GOLD_ID : SHARK_ID;
        // Source, target and product are drawn independently. Gold may be asked of "1", which
        // lists only sharks, and the same deposit may be drawn as both ends.
        const std::string source = std::to_string(random.Range(0, count));
        const std::string target = std::to_string(random.Range(0, count));
        _depositsSystem->Transfer(source, target, product, random.Range(0, 5));
    }
    /// In the deposits that list the product.
    int Total(std::string_view product) const {
        int total = 0;
        for (const auto& [id, deposit] : _depositsSystem->Deposits()) {
            // Tests whether the deposit lists the product, so GetAmount is asked only for a
            // product that it allows.
            if (std::ranges::count(deposit->AllowedProducts(), product) > 0) total += deposit->GetAmount(product);
        }
        return total;
    }

    // The order of this list decides both the ids and the products.
    std::vector<Ref<DepositDataProvider>> _deposits;
    Ref<Transform> _camera;
    Ref<Label> _totalsLabel;
    IFlyingProductsSystem* _flyingProductsSystem{};
    IDepositsSystem* _depositsSystem{};
    IProductsSystem* _productsSystem{};
    IFlyingProductsCameraProvider* _cameraProvider{};
    bool _transfer = false;
};

/// Each press launches a product at a target that bobs up and down.
class FlyingProductsTestSceneGameSystem : public Component {
public:
    void Fields(FieldList& field) override {
        field("mainCamera", _mainCamera);
        field("productId", _productId);
        field("from", _from);
        field("to", _to);
        field("delay", _delay);
    }
    void InjectDependencies(Injector& inject) override { inject(_flyingProducts, _products, _cameraProvider); }
    void WhenInjected() override {
        dynamic_cast<FlyingProductsCameraProvider&>(*_cameraProvider).SetCameraTransfrom(_mainCamera->GetTransform());
        _flyingProducts->Initialize();
    }
    void WhenStarted() override {
        constexpr float kReach = 2, kSeconds = 3;
        // Both ends are worked out now, from the position at the start: from height 1 the target
        // goes up to 3, then down to -1. The second move covers twice the distance in the same
        // three seconds.
        Tween::Sequence()
            .Append(Tween::Move(_to, _to->Position() + kUp * kReach, kSeconds))
            .Append(Tween::Move(_to, _to->Position() - kUp * kReach, kSeconds))
            .Loops(Tween::kForever)
            .WithTarget(_to);
    }
    void WhenDestroyed() override { _flyingProducts->Dispose(); }

private:
    void Update() override {
        if (IsPointerIn(TouchPhase::Began)) {
            // The start is a point read at the press, but the target is passed as the Transform
            // itself, since it goes on moving during the flight.
            _flyingProducts->DoLaunch(_productId, _from->Position(), _to, _delay, Vec3(0), &OnProductArrived);
        }
        _flyingProducts->Tick(GetClock().DeltaTime());
    }
    static void OnProductArrived(FlyingProduct&) { Log::Info("#Flying Products# Product arrived!"); }

    Ref<Camera> _mainCamera;
    std::string _productId;
    Ref<Transform> _from, _to;
    float _delay = 0;
    IFlyingProductsSystem* _flyingProducts{};
    IProductsSystem* _products{};
    IFlyingProductsCameraProvider* _cameraProvider{};
};

// The components and the data provider are listed beside the game systems, because the scenes hold
// them as well.
void RegisterModuleSampleTypes(TypeRegistry& types) {
    types.Add<ComponentsSystemTestSceneComponent, ComponentsSystemTestSceneGameSystem, DepositDataProvider,
              DepositsTestSceneGameSystem, FlyingProductsTestSceneGameSystem>();
}

}  // namespace Norvane::Samples
