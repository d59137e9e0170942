#pragma once

// The pointer that keeps the way to the next goal in sight: the arrow over the goal's sign or place, and the arrow at
// the player's feet that turns toward it while that one is out of the clear view.

#include "game/contracts/world_signs.h"
#include "game/progression/guidance/city_picture.h"
#include "game/progression/guidance/guide_need.h"
#include "game/progression/guidance/pointer_rules.h"
#include "game/progression/guidance/step_sensor.h"
#include "game/progression/guidance/way_choice.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class Sprite;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class ICharacterController;
class ICharactersSystem;
class IAlertsSystem;
class IPriceAreaController;
class IPriceAreaSystem;
class IProductsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ICameraPointsSystem;
class ICityController;
class ICitiesSystem;
class IOrderController;
class IKestroUISystem;
class IRotatingOrdersService;
class AlertsUseCases;
class FootArrow;
class KeepsOffThePlayer;
class TutorialArrowAlertUseCases;

/// Keeps the way to the next goal in sight: through the whole of the first city and the first minutes of each later
/// one, and after them for a player who makes no progress for a while or when something new opens. The goal is the
/// arrow of a running tutorial when one is up, or else the open price area that the compass would show, over whose cost
/// sign an arrow of its own stands, pointing down at it, while the sign is in the clear view. A pad that asks for what
/// the player does not carry, products or coins, sends the player first to where it can be had; and while a timed order
/// runs and the player carries what it asks, the way leads to its customer. While the arrow over the goal, or its sign,
/// is off screen or under the HUD, even in part, the arrow at the player's feet turns toward it, with the icon of what
/// to fetch there. Nothing shows while a shot is playing, since the shot shows the way.
class NextGoalPointer : public Component {
public:
    /// How far off on the ground a pad lies within a short walk (`Kestro::kShortWalk`).
    static constexpr float kShortWalk = Kestro::kShortWalk;

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// The pad, source or tutorial arrow that it points at; or null.
    Transform* Target() const { return _target.Get(); }
    /// The price area whose pad it leads to, the order whose customer it leads to, or the tutorial arrow's key; empty
    /// when it leads nowhere.
    const std::string& GoalId() const { return _goalId; }
    /// What the goal still asks for, coins as "MONEY"; empty for a tutorial's arrow.
    const RouteCounts& Needs() const { return _needs; }
    /// What of that the player must fetch first, and the id of the place that leads to it; else empty.
    const std::string& Fetching() const { return _fetching; }
    const std::string& FetchingFrom() const { return _fetchingFrom; }
    /// The id of what the pointer leads to now: the goal itself, the place on the way to it, or the customer.
    const std::string& LeadsTo() const { return _leadsTo; }
    /// The arrow over the pad that it points at, and the cost sign that the arrow stands on; or null.
    Transform* PadArrow() const;
    IPadSign* PadSign() const { return _sign.Get(); }
    /// Whether what it leads to, with the arrow over it, is out of the clear view, and the foot arrow leads instead.
    bool IsOutOfView() const { return _isOutOfView; }
    /// The arrow at the player's feet; or null.
    const FootArrow* Foot() const { return _footArrow.Get(); }
    /// Where the way on foot to the step led from the feet this frame, which the foot arrow turns toward; none while
    /// it led nowhere.
    std::optional<Vec3> WayOnFoot() const { return _wayOnFoot; }
    /// Where the foot arrow's tip is drawn while it leads, or else the tip of the arrow over the goal, in pixels from
    /// the bottom left.
    std::optional<Vec2> PointerOnScreen() const;
    /// Whether the goal and what marks it are drawn on screen, under nothing of the HUD.
    bool IsInView(const Transform& place) const;
    /// Whether the player is to be shown the way now: all through the first city and the first `guideSeconds` of each
    /// later one, and after that once the player has made no progress for a while or something new opens
    /// (`GuideNeed`), as judged this frame. The way to an order's customer shows at any time.
    bool IsWayWanted() const { return _isWayWanted; }
    /// Whether the pointer's own arrow gives way this frame to what it would be drawn on, other than the player:
    /// another pad's or pallet's count, a ring on the ground that is not the step's own, or a character it does not
    /// point at.
    bool IsGivingWay() const { return _isGivingWay; }

    void WhenEnabled() override;
    void WhenDisabled() override {
        _everyFrame.Disconnect();
        Mute({});
        HideFreeArrow(nullptr);
    }

private:
    void Guide();
    /// Judges afresh whether the way is wanted, once a frame.
    bool WantsWay();
    void EnterCity(const std::shared_ptr<ICityController>& city);
    /// Points at the place of the way chosen, or at the first step on the way to it, and says what it leads to; the
    /// tutorial's arrow where that is the way itself, else null.
    Transform* Follow(const WayChoice& chosen);
    /// Judges whether what it leads to is out of view, with `wayArrow`, the tutorial's arrow that is the way.
    void JudgeView(Transform* wayArrow, const Zandor::ICharacterController* player);
    /// Whether the pointer's own arrow, drawn at `drawn` over its place or on its sign, lies on what it gives way to.
    bool GivesWay(const Rect& drawn, const Camera& camera, bool wasInView);
    /// Gathers into `_givingWayTo` what of that lies near `near`: the signs but its own, the rings, and the characters.
    void GatherWhatItGivesWayTo(const Rect& near, const Camera& camera);
    /// Hides every tutorial's arrow but the one that is the way, and that one too while the foot arrow leads.
    void MuteOthers(const Transform* wayArrow);
    /// Gathers what the way is chosen among into `_way`, and the places behind it.
    void GatherWay(bool canPoint, bool isGuiding);
    /// The customer of the running order while the player carries some of what it still asks, or some of it lies
    /// ready to be picked up, with the order's id and what it still asks in `_customerOrder` and `_customerNeeds`; else
    /// null.
    Transform* FindCustomer();
    /// How far from a customer's feet the ring on the ground before her stands, where what she asks for is brought,
    /// along the world's axes, as the arrow over a place stands; none if she has no ring.
    static Vec3 RingOf(const Transform* customer);
    /// Whether every pad of the city is paid; and then the main customer's ring and the van's, where they show.
    bool FindLastSteps(Transform*& customerRing, Transform*& vanRing);
    void LookUpLastSteps();
    /// What the goal asks for: the price area's, or that of the pad under a tutorial's arrow, or at a stand's
    /// tutorial anything to sell; and where the player stands to do it.
    std::optional<RouteGoal> WhatItAsks(const Zandor::IPriceAreaController* area, const Transform* tutorialArrow,
                                        Transform*& at);
    /// The first step on the way to what the goal asks, or null when it can be done now. The city is looked up again
    /// when the goal changes, and the way only when what it holds changes or the player has walked off.
    const RouteStep* Route(const RouteGoal& goal, const std::string& goalKey);
    /// Brings the picture of the city up to date once a frame, whoever asks first: taken anew where it must be, else
    /// what it holds read again; whether it changed this frame.
    bool LookAtCity();
    /// A bubble over the player, saying what to fetch and where, while they stand at a goal that they cannot do yet.
    void Hint(const Transform* goal, const RouteStep* step);
    static std::string HintText(const RouteStep& step);
    /// Hides the tutorials' arrows while another way shows, and shows again those hidden before that are not among
    /// them; none shows them all.
    void Mute(std::vector<Transform*> arrows);
    bool IsMuted(const Transform& arrow) const;
    /// Whether the pointer's own arrow has risen over the player's figure this frame, as what keeps it off the figure,
    /// on the alert that shows it, lifts it; that is found once an arrow.
    bool HasRisen(const Transform& arrow) const;
    /// The arrow that stands over the place pointed at, which has no sign to stand on; or null.
    Transform* FreeArrow() const;
    /// Hides that arrow while the foot arrow shows the way, and shows it again; null shows the last one.
    void HideFreeArrow(Transform* arrow);
    /// Shows the models of an arrow that has gone once it has, unless `pointer` has hidden it again by then.
    static Routine ShowAfter(Ref<Transform> arrow, float after, Ref<NextGoalPointer> pointer);
    void PointAt(Transform* place, Vec3 offset);
    /// Turns the foot arrow toward what it leads to while that is out of view; hidden while `isCovered`, as by a menu
    /// over the world, or a shot, and while the player stands at the step already.
    void LeadFromFeet(bool isCovered, const Zandor::ICharacterController* player);
    /// An arrow measured already this frame, and where its models are drawn.
    struct MeasuredArrow {
        const Transform* arrow = nullptr;
        std::optional<Rect> drawn;
    };
    /// As the public one, with where the place is seen, and an arrow that need not be measured again.
    bool IsInView(const Transform& place, Vec3 seen, const Camera& camera, const MeasuredArrow& measured) const;
    /// Measures what the judgement of whether a place is in view asks of it.
    class ViewGatherer;
    /// The icon of what the way leads to first, or else of the pad; none for a tutorial's arrow.
    void ShowIcon(Transform* priceArea, const RouteStep* step);
    Routine LetGo(Ref<IPadSign> sign, Ref<Transform> arrow, float after);

    float _guideSeconds = 300;
    Vec3 _arrowOffset{0, 3.5f, 0}, _sourceArrowOffset{0, 3.5f, 0}, _groundArrowOffset{0, 1.2f, 0},
        _hintOffset{0, 2.6f, 0};
    float _hintReach = 1.6f;
    Vec2 _arrowSize{1.6f, 1.8f};
    float _arrowGap = 0.25f, _arrowDepth = 1;
    Ref<FootArrow> _footArrow;
    std::shared_ptr<Sprite> _footIcon;
    std::optional<Vec3> _wayOnFoot;
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    ICitiesSystem* _citiesSystem{};
    ICameraPointsSystem* _cameraPointsSystem{};
    TutorialArrowAlertUseCases* _tutorialArrows{};
    AlertsUseCases* _alertsUseCases{};
    Zandor::IAlertsSystem* _alertsSystem{};
    IRotatingOrdersService* _rotatingOrders{};
    IScreenLayout* _layout{};
    IKestroUISystem* _ui{};
    std::vector<std::string> _toolBenches;
    std::shared_ptr<Sprite> _toolIcon;
    std::vector<Ref<Transform>> _muted;
    Ref<Transform> _hiddenArrow;
    /// The city entered last, held weakly: one gone is never taken for another.
    std::weak_ptr<ICityController> _city;
    float _secondsInCity = 0;
    GuideNeedWatch _guideNeed;
    bool _isWayWanted = false;
    Ref<Transform> _pointedAt;
    /// The offset from it that its arrow stands at.
    Vec3 _pointedOffset{0};
    Ref<IPadSign> _sign;
    Ref<Transform> _target;
    std::string _arrowKey, _goalId, _fetching, _fetchingFrom, _leadsTo, _hint;
    RouteCounts _needs;
    // The way, and what it was reckoned for.
    CityPicture _picture;
    std::string _pictureOf;
    bool _isPictureFresh = false, _hasPictureChanged = false;
    std::optional<RouteStep> _route;
    RouteGoal _routedGoal;
    Vec3 _routedFrom{0};
    // Looked up once a city, or once an order.
    std::vector<Ref<Transform>> _travelRings;
    Ref<Transform> _mainCustomer, _orderCustomer;
    LookAgain _lastSteps;
    /// The order whose customer was looked for, held weakly: one gone is never taken for another.
    std::weak_ptr<IOrderController> _order;
    std::string _customerOrder;
    RouteCounts _customerNeeds;
    /// When the city is next looked at for what the order asks that lies ready, while nothing of it is carried.
    LookAgain _readyLook;
    // What the way was chosen among this frame, its room kept between frames, and the places behind it.
    WayInputs _way;
    std::vector<Transform*> _shownTutorialArrows;
    /// The open pads, and the count of their changes that `_way` holds them as of: it holds them while the way is
    /// wanted.
    OpenPadsWatch _openPadsWatch;
    std::optional<std::uint64_t> _padsOf;
    /// Where the open pads stand, while a tutorial's arrow is looked at, and the count of the pads' changes that it
    /// holds them as of: a pad stays where it is.
    std::vector<Vec3> _padsAt;
    std::optional<std::uint64_t> _padsAtOf;
    Transform *_customerRing = nullptr, *_vanRing = nullptr;
    bool _isOutOfView = false;
    /// Whether the player's tool reached the step this frame, where the pointer's own arrow is not hidden for them.
    bool _isAtTheStep = false;
    /// The place whose arrow counted as in view last frame: it stays so while it shows whole and clear, without the
    /// pixels to spare that it needs to come into view, so that the bob does not flip it in and out at an edge.
    Ref<Transform> _wasInView;
    /// The sign that had gone too far off its pad to carry the arrow last frame.
    Ref<IPadSign> _signAway;
    /// Whether the pointer's own arrow gives way this frame, and what it gives way to, its room kept between frames.
    bool _isGivingWay = false;
    std::vector<Rect> _givingWayTo;
    /// The arrow whose lift was last looked up, and what lifts it; null where nothing does.
    mutable Ref<const Transform> _liftedArrow;
    mutable Ref<KeepsOffThePlayer> _lift;
    /// Where the player stands this frame; none while there is no player.
    std::optional<Vec3> _feet;
    /// Whether the player stands at the step that the foot arrow leads to.
    StepSensor _atTheStep;
    Connection _everyFrame;
};

}  // namespace Norvane::Kestro
