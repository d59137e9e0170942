#pragma once

// The pointer that keeps the way to the next goal in sight: the arrow over the goal's sign or place, and the edge arrow
// that points at it from the border of the clear view.

#include "game/contracts/world_signs.h"
#include "platform/canvas/graphic.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Canvas;
class CanvasGroup;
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
class TutorialArrowAlertUseCases;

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

}  // namespace Norvane::Kestro
