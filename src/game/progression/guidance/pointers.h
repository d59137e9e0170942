#pragma once

// The hand that points at a part of a menu, and the marker that points at a place in the world.

#include "game/contracts/world_signs.h"
#include "platform/canvas/graphic.h"
#include "platform/di/layers.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Engine {
class Animator;
class Canvas;
class CanvasGroup;
class Image;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class ICharactersSystem;
class IAlertsSystem;
class IDepositsSystem;
class IFarmingSpotController;
class IFarmingSpotsSystem;
class IPriceAreaSystem;
class IProductsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ICameraPointsSystem;
class ICitiesSystem;
class IFarmingToolsSystem;
class IKestroUISystem;
class FarmingToolsQueriesUseCases;
class FarmingToolsPurchaseUseCases;
class AlertsUseCases;
class ITargetableSystem;
class TutorialArrowAlertUseCases;

/// Any callback may be empty. The last request wins.
class IScreenPointerService {
public:
    virtual ~IScreenPointerService() = default;
    /// Over the middle of the element, which it follows; the offset is in canvas units.
    virtual void ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) = 0;
    virtual void HideScreenPointer(Action onFinished) = 0;
};

/// Any callback may be empty. The last request wins.
class IWorldPointerService {
public:
    virtual ~IWorldPointerService() = default;
    virtual void ShowWorldPointer(Vec3 worldPoint, Action onFinished) = 0;
    /// Follows the object, less the offset.
    virtual void ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) = 0;
    virtual void HideWorldPointer(Action onFinished) = 0;
};

/// Moves the object of its animator, which is anchored to the middle of the canvas.
class ScreenPointer : public Component {
public:
    void Fields(FieldList& field) override;

    void ShowOver(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished);
    void Hide();

private:
    void FixedUpdate() override;
    Vec2 AimedPosition() const;

    Ref<Animator> _pointer;
    Ref<Canvas> _canvas;
    Ref<RectTransform> _iconRect;
    Ref<SceneObject> _pointFx;
    Ref<SceneObject> _element;
    Vec2 _offset{0};
};

class ScreenPointerService : public IScreenPointerService {
public:
    explicit ScreenPointerService(Ref<ScreenPointer> pointer);

    void ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) override;
    void HideScreenPointer(Action onFinished) override;

private:
    Ref<ScreenPointer> _pointer;
    Tween _hideSequence;
};

/// Stands well towards the camera from what it marks, so that nothing covers it.
class WorldPointer : public Component {
public:
    void Fields(FieldList& field) override;

    void Show(Vec3 point, Action onFinished);
    void Follow(Transform& object, Vec3 offset, Action onFinished);
    void Hide(Action onFinished);

private:
    void Update() override;
    void PlaceAt(Vec3 point);
    Tween Restart();

    Ref<Animator> _animator;
    float _scaleMultiplier = 0.6f;
    Tween _sequence;
    Ref<Transform> _followingObject;
    Vec3 _offset{0};
};

class WorldPointerService : public IWorldPointerService {
public:
    explicit WorldPointerService(Ref<WorldPointer> pointer);

    void ShowWorldPointer(Vec3 worldPoint, Action onFinished) override;
    void ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) override;
    void HideWorldPointer(Action onFinished) override { _pointer->Hide(std::move(onFinished)); }

private:
    Ref<WorldPointer> _pointer;
};

/// Keeps the way to the next goal in sight: through the whole of the first city, and for the first minutes of each
/// later one. The goal is the arrow of a running tutorial when one is up, or else the open price area that the compass
/// would show, over whose cost sign an arrow of its own stands, pointing down at it, while the sign is in the clear
/// view. A pad that asks for a product that the player does not carry sends the player first to where it comes from.
/// While the goal, or its sign, is off screen or under the HUD, an arrow with the goal's icon at the border of the
/// clear view points from the player towards it, clear of the signs, the player and the HUD. Nothing shows while a
/// shot is playing, since the shot shows the way.
class NextGoalPointer : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// The pad, source or tutorial arrow that it points at; or null.
    Transform* Target() const { return _target.Get(); }
    /// The price area whose pad it leads to, or the tutorial arrow's key; empty when it leads nowhere.
    const std::string& GoalId() const { return _goalId; }
    /// The product that the goal asks for and the player must fetch first, and the spot that gives it; else empty.
    const std::string& Fetching() const { return _fetching; }
    const std::string& FetchingFrom() const { return _fetchingFrom; }
    /// The arrow over the pad that it points at, and the cost sign that the arrow stands on; or null.
    Transform* PadArrow() const;
    IPadSign* PadSign() const { return _sign.Get(); }
    /// Whether the goal is out of the clear view, and the edge arrow points at it.
    bool IsPointingFromEdge() const { return _fromEdge; }
    /// Where the edge arrow is drawn, or else the tip of the arrow over the goal, in pixels from the bottom left.
    std::optional<Vec2> PointerOnScreen() const;
    /// The part of the screen, as fractions of it, at whose border the edge arrow stands: left, bottom, right, top.
    const Vec4& ClearView() const { return _clearView; }
    /// Whether the goal and what marks it are drawn on screen, under nothing of the HUD.
    bool IsInView(const Transform& place) const;

    void WhenEnabled() override;
    void WhenDisabled() override {
        _everyFrame.Disconnect();
        Mute(nullptr);
        HideFreeArrow(nullptr);
    }

private:
    void Guide();
    Transform* FindPriceArea() const;
    /// Where the player must go first for what the goal asks, when they carry none of it: a pad's products, or
    /// anything to sell at a stand. Null when the goal can be done now.
    Transform* FindSource(Transform& goal, bool isPad);
    /// The customer's ring, or the van's once the city is finished; null while a pad is left.
    Transform* FindLastStep() const;
    /// A bubble over the player, saying what to fetch, while they stand at a goal that they cannot do yet.
    void Hint(const Transform* goal);
    struct Source {
        Transform* place = nullptr;
        std::string id;
        /// The tool that the place sells, when it is a bench.
        std::string tool;
        /// What it gives for the goal, when that is not the product asked for: coins to buy the tool.
        std::string gives;
        float distance = std::numeric_limits<float>::max();
    };
    /// What a search for a source knows of the player.
    struct Look {
        Vec3 from;
        std::function<bool(std::string_view product)> carries;
        std::function<bool(std::string_view toolType)> works;
    };
    Source SourceOf(const std::string& product, const Look& look, int depth) const;
    /// The bench that sells a tool of that type, or the way to the coins for it; none while it is not on sale.
    Source ToolSource(const std::string& toolType, const Look& look) const;
    /// Hides a tutorial's arrow while another way shows, and shows it again; null shows the last one.
    void Mute(Transform* arrow);
    /// The arrow that stands over the place pointed at, which has no sign to stand on; or null.
    Transform* FreeArrow() const;
    /// Hides that arrow while the edge arrow shows the way, and shows it again; null shows the last one.
    void HideFreeArrow(Transform* arrow);
    static Routine ShowAfter(Ref<Transform> arrow, float after);
    static Transform& SpotRoot(const Zandor::IFarmingSpotController& spot);
    void PointAt(Transform* place, Vec3 offset);
    /// Hidden while `isCovered`, as by a menu over the world.
    void PlaceEdgeArrow(Transform* target, bool isCovered);
    /// The icon of the product to fetch, or else of the pad; none for a tutorial's arrow.
    void ShowIcon(Transform* priceArea);
    Vec2 EdgePoint(Vec2 from, Vec2 towards, Vec2 half) const;
    Routine LetGo(Ref<IPadSign> sign, Ref<Transform> arrow, float after);

    float _guideSeconds = 300;
    Vec3 _arrowOffset{0, 3.5f, 0}, _sourceArrowOffset{0, 3.5f, 0}, _hintOffset{0, 2.6f, 0};
    float _hintReach = 1.6f;
    Vec2 _arrowSize{1.6f, 1.8f};
    float _arrowGap = 0.25f, _arrowDepth = 1;
    Vec4 _clearView{0.1f, 0.2f, 0.8f, 0.82f};
    Ref<RectTransform> _edgeArrow;
    Ref<Transform> _edgeTip;
    Ref<Image> _edgeIcon;
    Ref<CanvasGroup> _edgeArrowGroup;
    Ref<Canvas> _canvas;
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::IFarmingSpotsSystem* _spotsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
    ICitiesSystem* _citiesSystem{};
    ICameraPointsSystem* _cameraPointsSystem{};
    TutorialArrowAlertUseCases* _tutorialArrows{};
    AlertsUseCases* _alertsUseCases{};
    Zandor::IAlertsSystem* _alertsSystem{};
    IScreenLayout* _layout{};
    IKestroUISystem* _ui{};
    IFarmingToolsSystem* _toolsSystem{};
    FarmingToolsQueriesUseCases* _toolQueries{};
    FarmingToolsPurchaseUseCases* _toolPurchases{};
    std::vector<std::string> _toolBenches;
    std::shared_ptr<Sprite> _toolIcon;
    Ref<Transform> _muted, _hiddenArrow;
    std::string _buyingTool, _gives;
    const void* _city = nullptr;
    float _secondsInCity = 0;
    Ref<Transform> _pointedAt, _fetchAt;
    Ref<IPadSign> _sign;
    Ref<Transform> _target;
    std::string _arrowKey, _goalId, _fetching, _fetchingFrom, _hint;
    bool _fromEdge = false;
    Connection _everyFrame;
};

/// The image of a focus overlay: it covers everything but its own rectangle.
class CutoutMaskUI : public Cutout {};

/// Dims the screen round one element.
class FocusObject : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;

    void Show(std::string_view objectName);
    void Hide() { GetObject().SetActive(false); }

private:
    Ref<RectTransform> _mask;
    float _horizontalPadding = 4, _verticalPadding = 4;
};

class PointersUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Type 0 is the moving hand, any other the still one. An unknown target shows nothing.
    void PointOnElement(std::string_view targetId, Vec3 offset = Vec3(0), int type = 0);
    /// The callback runs once for each of the two pointers.
    void HidePointers(const Action& callback = nullptr);
    /// The registered target, or else the object of that name.
    Transform* FindTarget(std::string_view targetName) const;
    void PointToInterface(RectTransform& target, Vec2 offset, int type, Action callback);
    void PointToWorld(Transform& target, Vec3 offset, Action callback);

private:
    ITargetableSystem* _targetableSystem{};
    IScreenPointerService* _screenPointer{};
    IWorldPointerService* _worldPointer{};
};

/// For debug controls.
class PointersShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("targetable", _targetable); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void ShowPointer() { _useCases->PointOnElement(_targetable); }
    void HiderPointer() { _useCases->HidePointers(); }
    std::vector<std::string> GetTargetables() const;

private:
    std::string _targetable;
    ITargetableSystem* _targetableSystem{};
    PointersUseCases* _useCases{};
};

using PointersDomainInstaller = BindsNothing;    // the shared module's, which stands in the scene
using PointersServicesInstaller = BindsNothing;  // bound by the shared module, with its scene pointers
struct PointersUseCasesInstaller {
    static void Install(Container& container);
};
struct PointersModuleInstaller {
    static void Install(Container& container);
};

namespace Pointers {

using PointersDomainInstaller = BindsNothing;    // the shared module keeps no state of its own
using PointersServicesInstaller = BindsNothing;  // they need the scene's pointers, which only the module installer has
using PointersUseCasesInstaller = BindsNothing;

/// Stands in the scene, and binds the services of its two pointers.
class PointersModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<ScreenPointer> _screenPointer;
    Ref<WorldPointer> _worldPointer;
};

}  // namespace Pointers

void RegisterPointersTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
