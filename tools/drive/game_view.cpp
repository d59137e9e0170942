/*
 * Reads the running game and turns it into plain values and JSON, without changing it. Reading
 * starts at `GameView::Current`, which yields a view only when the active scene's container holds
 * an initialised game, and the getters then resolve systems through that container.
 * `DescribeState` gathers the whole reply from one view of its own, but the signs, covers,
 * pointer, foot arrow and pad parts each look up the game afresh. With no game they fall back to
 * empty arrays, empty objects, nulls and default numbers, so a script can ask at any time. Screen
 * positions are held with y going up and are flipped to go down from the top just before they are
 * written.
 */
#include "drive/game_view.h"

#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/economy/experience.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/game/game_system.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/zones.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Drive {

using namespace Kestro;

namespace {

// Looks the player up by its fixed id on each call, so nothing is kept over a restart. The answer
// may be null, before the character exists for instance, and callers have to test it.
std::shared_ptr<Zandor::ICharacterController> PlayerOf(const GameView& game) {
    return game.Get<Zandor::ICharactersSystem>().Find(CharacterConstants::kIdPlayer);
}

// The character's own deposit serves only to give an id; the controller, with its amounts and
// limit, comes from the deposits system. Null when there is no player or it has no deposit, which
// `Carried` turns into an empty map and `CarryCapacity` into 0.
std::shared_ptr<Zandor::IDepositController> StackOf(const GameView& game) {
    const auto player = PlayerOf(game);
    return player && player->Deposit() ? game.Get<Zandor::IDepositsSystem>().Find(player->Deposit()->Id()) : nullptr;
}

// True when at least one character other than the player has a tag that this deposit accepts for
// adding. It tells that such a worker exists, not that one is on its way or has anything to bring.
bool IsFilledByAWorker(const GameView& game, const IKestroDepositController& deposit) {
    const auto fills = [&](Zandor::ICharacterController& character) {
        return character.GetTag() != CharacterConstants::kTypePlayer && deposit.AcceptsTagForAdd(character.GetTag());
    };
    return !game.Get<Zandor::ICharactersSystem>().Find(fills).empty();
}

Json DescribePallets(const GameView& game, const std::vector<std::string>& depositIds) {
    Json pallets = Json::Array();
    // Each pallet is named by the first product that it allows, so it must allow at least one, and
    // one that allows several is still reported under a single name.
    for (const DepositPointer& deposit : game.Get<DepositQueryUseCases>().Find(depositIds)) {
        pallets.Append(Json::Object{{"product", deposit->AllowedProducts().at(0)},
                                    {"amount", deposit->GetTotalAmount()},
                                    {"capacity", deposit->MaxAmount()},
                                    {"staffed", IsFilledByAWorker(game, *deposit)}});
    }
    return pallets;
}

Json DescribeMachines(const GameView& game) {
    Json machines = Json::Object();
    for (const auto& zone : game.Get<Zandor::IZonesSystem>().Zones()) {
        const IZoneConversor* machine = ConversorOf(*zone);
        // Zones that convert nothing are skipped, and so are machines not yet built, so a
        // machine's id first appears in the reply once its zone has the status `BUILT`.
        if (!machine || zone->Model()->Status() != Zandor::eZoneStatus::BUILT) continue;
        machines.Set(zone->Model()->Id(), Json::Object{{"entries", DescribePallets(game, machine->GetEntryDeposits())},
                                                       {"exits", DescribePallets(game, machine->GetExitDeposits())}});
    }
    return machines;
}

/// In window pixels from the top left.
Json WindowPoint(Vec2 point) {
    // On a screen 1080 high, a point at y = 1000 comes out at 80.
    return Json::Array{point.x, Runtime::Current().ScreenSize().y - point.y};
}

/// `[x0, y0, x1, y1]` in window pixels from the top left.
Json WindowBox(const Rect& area) {
    const float height = Runtime::Current().ScreenSize().y;
    // The flip swaps the vertical edges, so the top one is made from `max.y` to keep y0 above y1.
    // With a height of 1080, a box from y = 100 to y = 300 becomes 780 to 980.
    return Json::Array{area.min.x, height - area.max.y, area.max.x, height - area.min.y};
}

}  // namespace

Json DescribeSigns() {
    const std::optional<GameView> game = GameView::Current();
    const auto* layout = game ? game->TryGet<IScreenLayout>() : nullptr;
    Json signs = Json::Array();
    for (const IPadSign* sign : layout ? layout->Signs() : std::vector<IPadSign*>()) {
        if (!sign->SignObject().IsActiveInHierarchy()) continue;
        // A sign goes by the name of the pad object above it, or by its own when it has no pad.
        // `DescribeStandingOn` answers with the price area's `ID()` instead, so the two can be
        // matched only where object names and ids agree.
        const auto* area = sign->SignObject().GetComponentInParents<Zandor::PriceAreaBehaviour>();
        signs.Append(Json::Object{{"area", area ? area->GetObject().Name() : sign->SignObject().Name()},
                                  {"at", WindowPoint(sign->Tip())},
                                  {"home", WindowPoint(sign->HomeTip())},
                                  {"onScreen", sign->IsOnScreen()},
                                  {"box", WindowBox(sign->Area(false))}});
    }
    return signs;
}

namespace {

Json DescribeCovers() {
    const std::optional<GameView> game = GameView::Current();
    const auto* layout = game ? game->TryGet<IScreenLayout>() : nullptr;
    Json covers = Json::Array();
    for (const Rect& cover : layout ? layout->Covered() : std::vector<Rect>()) covers.Append(WindowBox(cover));
    return covers;
}

}  // namespace

namespace {

/// The player's figure as drawn, head to shoes, from its "Look" below where it stands or beside it, without the stack
/// that it carries; none while it is not drawn.
std::optional<Rect> DrawnPlayer(const GameView& game, const Camera& camera) {
    const auto player = PlayerOf(game);
    if (!player) return std::nullopt;
    const Transform& at = player->GetTransform(Zandor::ICharacterPositions::CENTER);
    const Transform* look = at.Find("Look");
    // The figure is looked for below the centre point first, and then among that point's siblings.
    if (!look && at.Parent()) look = at.Parent()->Find("Look");
    if (!look || !look->GetObject().IsActiveInHierarchy()) return std::nullopt;
    return DrawnModels(*look, camera, look->Find("Figure/Back/Stack"));
}

/// Whether the object shows at all, through the canvas groups over it.
bool Shows(const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    // Climbs from the object itself to the root, since one group at alpha 0 hides all that is
    // below it. The alphas are not multiplied: groups at 0.5 and 0.1 still count as showing, while
    // 0.5 under 0 does not.
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const auto* group = at->GetObject().GetComponent<CanvasGroup>(); group && group->Alpha() <= 0) return false;
    }
    return true;
}

/// Whether a model below the transform shows some of its colour, as the foot arrow does while it fades in and out.
bool ShowsAColour(const Transform& at) {
    return std::ranges::any_of(at.GetObject().GetComponentsInChildren<ModelRenderer>(), [](const ModelRenderer* model) {
        return model->IsEnabled() && model->GetColor().a > 0;
    });
}

/// Each thing drawn over the world, once, while it shows on screen: the arrow that stands on the goal's sign is listed
/// as the sign's arrow and not again as a mark, and what has faded out, shrunk away or lies wholly off the screen is
/// left out.
Json DescribeLabels(const GameView& game, const Camera& camera) {
    Json labels = Json::Array();
    const Rect screen{Vec2(0), camera.PixelSize()};
    const auto add = [&](const char* kind, const std::optional<Rect>& box) {
        // One side of a pixel or more is enough: a box of 0.4 by 12 is kept and one of 0.4 by 0.4
        // is dropped. The box is not clipped to the screen, so a label that is half off it can
        // have coordinates below 0 or past the window's edge.
        const bool shows = box && (box->Size().x >= 1 || box->Size().y >= 1) && Overlap(*box, screen);
        if (shows) labels.Append(Json::Object{{"kind", kind}, {"box", WindowBox(*box)}});
    };
    // Filled by the loop over the signs and read by the loop over the marks, so the signs must
    // come first.
    std::vector<const Transform*> arrows;
    if (const auto* layout = game.TryGet<IScreenLayout>()) {
        for (const IPadSign* sign : layout->Signs()) {
            if (!Shows(sign->SignObject())) continue;
            add("sign", sign->Area(false));
            if (const Transform* topper = sign->Topper()) {
                // Remembered even when its model does not show at the moment, so that the loop
                // below does not list it as a mark either.
                arrows.push_back(topper);
                if (ShowsAModel(*topper)) add("arrow", DrawnModels(*topper, camera));
            }
        }
    }
    for (const auto* mark : GetScenes().FindComponents<ScreenPart>()) {
        const Transform& at = mark->GetTransform();
        // Tested both ways, because the mark component may sit below the arrow's transform or
        // above it.
        const auto isTheArrow = [&](const Transform* arrow) { return at.IsUnder(*arrow) || arrow->IsUnder(at); };
        if (mark->Kind() != ScreenPartKind::WorldMark || !mark->IsEnabled() || std::ranges::any_of(arrows, isTheArrow))
            continue;
        // A mark on a canvas fades by its groups, which `DrawnMark` counts; a model by its colour.
        if (AsRect(&at) || ShowsAColour(at)) add("mark", DrawnMark(at));
    }
    for (const auto* bubble : GetScenes().FindComponents<OnScreenBubble>()) {
        const auto* rect = AsRect(&bubble->GetTransform());
        if (rect && Shows(bubble->GetObject())) add("bubble", DrawnArea(*rect, camera));
    }
    return labels;
}

/// Sets `player` and `labels`.
void DescribeWhatIsOverTheWorld(const std::optional<GameView>& game, Json& state) {
    const Camera* camera = Camera::Main();
    // Without a game or a main camera neither key is set. With both, `labels` is there even when
    // empty, but `player` is still missing while the figure is not drawn.
    if (!game || !camera) return;
    if (const auto player = DrawnPlayer(*game, *camera)) state.Set("player", WindowBox(*player));
    state.Set("labels", DescribeLabels(*game, *camera));
}

/// Sets `ground`: where the player stands on the ground, `[x, z]` in metres.
void DescribeGround(const std::optional<GameView>& game, Json& state) {
    if (const auto at = game ? game->PlayerPosition() : std::nullopt) state.Set("ground", Json::Array{at->x, at->z});
}

}  // namespace

Json DescribePointer() {
    // The game is checked first, so that the scenes are searched only while one is running.
    const auto* pointer = GameView::Current() ? GetScenes().FindComponent<NextGoalPointer>() : nullptr;
    const std::optional<Vec2> at = pointer ? pointer->PointerOnScreen() : std::nullopt;
    // A pointer that has no place on screen counts as none, and its goal and needs go unreported
    // too.
    if (!at) return nullptr;
    Json needs = Json::Object{};
    for (const auto& [product, amount] : pointer->Needs()) needs.Set(product, amount);
    Json described = Json::Object{{"area", pointer->GoalId()},
                                  {"at", WindowPoint(*at)},
                                  {"foot", pointer->Foot() && pointer->Foot()->IsShown()},
                                  {"to", pointer->LeadsTo()},
                                  {"needs", needs}};
    // `fetch` and `from` are left out, not sent empty, while nothing is being fetched.
    if (!pointer->Fetching().empty()) {
        described.Set("fetch", pointer->Fetching());
        described.Set("from", pointer->FetchingFrom());
    }
    return described;
}

Json DescribeStandingOn() {
    const std::optional<GameView> game = GameView::Current();
    const auto player = game ? PlayerOf(*game) : nullptr;
    if (!player) return nullptr;
    // Compares the character behind each detectable with the player by identity, so a worker
    // standing on the pad does not count.
    const auto isPlayer = [&](Zandor::ISensorDetectable* inside) {
        return inside && Zandor::CharacterOf(*inside).get() == player.get();
    };
    for (const auto* adapter : GetScenes().FindComponents<Zandor::SensorToZonePriceAreaAdapter>()) {
        const auto* sensor = adapter->GetObject().GetComponent<Zandor::SensorBehaviour>();
        const auto* pad = adapter->GetObject().GetComponentInParents<Zandor::PriceAreaBehaviour>();
        if (!sensor || !sensor->Sensor() || !pad || !pad->PriceArea()) continue;
        // The first pad found to hold the player wins, so where two sensors overlap the answer
        // follows the order of the search.
        if (std::ranges::any_of(sensor->Sensor()->DetectablesInside(), isPlayer)) return pad->PriceArea()->ID();
    }
    return nullptr;
}

Json DescribeFootArrow() {
    const auto* pointer = GameView::Current() ? GetScenes().FindComponent<NextGoalPointer>() : nullptr;
    const FootArrow* foot = pointer ? pointer->Foot() : nullptr;
    // Unlike `DescribePointer`, this needs no place on screen for the pointer, so it can answer
    // while that one gives null.
    if (!foot || !foot->IsShown()) return nullptr;
    return Json::Object{{"to", pointer->LeadsTo()}, {"angle", foot->Angle()}};
}

std::optional<GameView> GameView::Current() {
    Container& container = GetScenes().Active().GetContainer();
    const IGameSystem* game = container.TryResolve<IGameSystem>();
    // The view keeps only a pointer to the scene's container, and so must not outlive that scene.
    return game && game->IsInitialized() ? std::optional(GameView(container)) : std::nullopt;
}

bool GameView::IsPlaying() const {
    // A player must exist as well, so whoever waits for this, as `Player::GetReady` does, can
    // count on a position to start from.
    return Get<IGameSystem>().IsPlaying() && PlayerPosition();
}

int GameView::City() const {
    // The loaded city is checked before its level is asked for, and -1 is also what
    // `DescribeState` gives with no game at all.
    const ICitiesSystem& cities = Get<ICitiesSystem>();
    return cities.CurrentLoadedCity() ? cities.CurrentCityLevel() : -1;
}

int GameView::Level() const {
    const auto experience = Get<IExperienceSystem>().Model();
    return experience ? experience->VisualLevel() : 0;
}

double GameView::Currency(std::string_view id) const {
    return Get<Zandor::CurrenciesUseCases>().GetCurrencyAmount(id);
}

std::optional<Vec3> GameView::PlayerPosition() const {
    const auto player = PlayerOf(*this);
    // This one point serves as the start of walks in `Player::WalkTo` and as the source of
    // `ground` and `playerAt` in the state.
    return player ? std::optional(player->GetPosition(Zandor::ICharacterPositions::CENTER)) : std::nullopt;
}

OrderedMap<std::string, int> GameView::Carried() const {
    OrderedMap<std::string, int> carried;
    if (const auto stack = StackOf(*this)) {
        for (const auto& [product, amount] : stack->Amounts()) {
            // Products at zero are dropped, so an empty map means empty hands: wheat 0 and eggs 3
            // give only the eggs.
            if (amount > 0) carried.Set(product, amount);
        }
    }
    return carried;
}

int GameView::CarryCapacity() const {
    const auto stack = StackOf(*this);
    return stack ? stack->MaxAmount() : 0;
}

std::vector<std::string> GameView::Menus() const {
    std::vector<std::string> ids;
    // The stack is walked from the top down, and putting each id in front turns it round: a menu A
    // over B is visited as A, B and listed as B, A.
    for (const auto* menu : Get<IKestroUISystem>().MenusInStack()) ids.insert(ids.begin(), menu->Id());
    return ids;
}

Zandor::PriceAreaList GameView::PriceAreas() const {
    // The filter accepts everything, so areas of any status are returned and callers must sort
    // them out.
    return Get<Zandor::IPriceAreaSystem>().Find([](Zandor::IPriceAreaController&) { return true; });
}

Json DescribeState() {
    const std::optional<GameView> game = GameView::Current();
    Json priceAreas = Json::Object();
    for (const auto& area : game ? game->PriceAreas() : Zandor::PriceAreaList()) {
        // The status goes out as the enum's bare number, so reordering that enum would change what
        // scripts read.
        priceAreas.Set(area->ID(), static_cast<int>(area->Model()->CurrentStatus()));
    }
    const auto* shots = game ? game->TryGet<ICameraPointsSystem>() : nullptr;
    // The keys in this block are in every reply, with or without a game. Those set after it appear
    // only when they have something to tell, so a script must test whether they are there.
    Json state = Json::Object{
        {"scene", GetScenes().Active().Name()},
        {"playing", game && game->IsPlaying()},
        {"time", GetClock().RealTime()},
        {"city", game ? game->City() : -1},
        {"level", game ? game->Level() : 0},
        {"money", game ? game->Currency("money") : 0},
        {"gems", game ? game->Currency("gems") : 0},
        {"carried", game ? ToJson(game->Carried()) : Json::Object()},
        {"menus", game ? ToJson(game->Menus()) : Json::Array()},
        {"priceAreas", priceAreas},
        {"machines", game ? DescribeMachines(*game) : Json::Object()},
        {"signs", DescribeSigns()},
        {"covers", DescribeCovers()},
        {"pointer", DescribePointer()},
        {"footArrow", DescribeFootArrow()},
        {"standingOn", DescribeStandingOn()},
        {"errors", Runtime::Current().GetLogger().ErrorCount()},
    };
    if (shots && shots->AnyCameraTransitioning()) state.Set("cameraShot", true);
    DescribeWhatIsOverTheWorld(game, state);
    DescribeGround(game, state);
    const Camera* camera = Camera::Main();
    // Needs a camera, which `ground` does not, so a reply may hold `ground` without `playerAt`.
    // The point is not checked against the screen and can lie outside the window.
    if (const auto feet = game && camera ? game->PlayerPosition() : std::nullopt)
        state.Set("playerAt", WindowPoint(Vec2(camera->WorldToScreenPoint(*feet))));
    return state;
}

}  // namespace Norvane::Drive
