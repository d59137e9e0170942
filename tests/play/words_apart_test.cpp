// What is drawn over the world keeps its own space while a new player wanders: the signs, the bubbles, the deposits'
// labels and the words over the stacks stay off the player's figure, the HUD (touching it counts as on it), the marks
// and each other; "MAX", "+N" and the bubbles also stay off the other characters and the people who stand about, and
// the words off the rings on the ground and the pads' and the pallets' models; no mark covers the player, the foot
// arrow's icon lies under no part of the HUD, the new level gives way as a mark, nothing is cut at the edge of the
// screen, and no sign or bubble stands farther from its place than a short move.
#include "drive/game_view.h"
#include "framework/world/characters/characters.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/pointers.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/stack_words.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/screen_parts.h"
#include "game/ui/game/world_widgets.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model_renderer.h"
#include "support/game_test.h"
#include "support/ground_rings.h"
#include "support/people_about.h"
#include "support/rects.h"
#include "support/screen_test.h"
#include "support/wandering.h"

namespace Norvane::Testing {
namespace {

using namespace Drive;

/// Something drawn over the world, in pixels from the bottom left, and what it is in words.
struct Seen {
    std::string name;
    Rect area;
    /// What it belongs to, for what keeps off all but its own: a character has two, where it stands and where it
    /// carries.
    const Transform* owner = nullptr;
    const Transform* alsoOwner = nullptr;
    /// For a mark: whether it moves off the rest itself, as a timer's dial, the stand's coin or the customer's "!".
    bool givesWay = false;
};

/// Whether the two share more than the half pixel that rounding may take.
bool Crosses(const Rect& a, const Rect& b) {
    constexpr float kRounding = 0.5f;
    return Kestro::Overlap(a.Grown(-kRounding), b);
}

float Alpha(const SceneObject& object) {
    float alpha = 1;
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const auto* group = at->GetObject().GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

/// Shown whole: not fading in or out, nor growing in.
bool ShowsWhole(const SceneObject& object) {
    return object.IsActiveInHierarchy() && VisibleScreenPoint(object) && Alpha(object) >= 0.99f;
}

std::string NameOfBubble(const Kestro::OnScreenBubble& bubble) {
    const SceneObject& object = bubble.GetObject();
    const Transform* parent = object.GetTransform().Parent();
    const std::string owner = parent ? parent->GetObject().Path() : object.Path();
    if (object.GetComponent<Kestro::DepositInputWidget>() || object.GetComponent<Kestro::DepositOutputWidget>())
        return "the label of " + owner;
    if (object.GetComponent<Kestro::OrderCustomerProductsWidget>()) return "the order's bubble over " + owner;
    for (const Label* label : object.GetComponentsInChildren<Label>()) {
        if (label->GetObject().Name() == "Text") return fmt::format("the bubble \"{}\"", label->Text());
    }
    return "the bubble " + object.Path();
}

/// The bubbles and labels that show whole, as they are drawn: with the tail that hangs below the paper.
std::vector<Seen> Bubbles(const Camera& camera) {
    std::vector<Seen> seen;
    for (const auto* bubble : GetScenes().FindComponents<Kestro::OnScreenBubble>()) {
        const SceneObject& object = bubble->GetObject();
        const auto* rect = AsRect(&object.GetTransform());
        if (!rect || !ShowsWhole(object)) continue;
        std::optional<Rect> drawn = Kestro::DrawnArea(*rect, camera);
        const auto* tail = AsRect(object.GetTransform().Find("Paper/Tail"));
        if (drawn && tail && tail->GetObject().IsActiveInHierarchy()) {
            if (const auto hangs = Kestro::DrawnArea(*tail, camera))
                drawn = Rect{glm::min(drawn->min, hangs->min), glm::max(drawn->max, hangs->max)};
        }
        if (drawn) seen.push_back({NameOfBubble(*bubble), *drawn, &object.GetTransform()});
    }
    return seen;
}

/// The parts of the HUD, or the marks over the world, that show, as they are drawn.
std::vector<Seen> Parts(Kestro::ScreenPartKind kind) {
    std::vector<Seen> seen;
    for (const auto* part : GetScenes().FindComponents<Kestro::ScreenPart>()) {
        if (part->Kind() != kind || !part->IsEnabled()) continue;
        const Transform& at = part->GetTransform();
        std::optional<Rect> drawn;
        if (kind == Kestro::ScreenPartKind::WorldMark) {
            drawn = Kestro::DrawnMark(at);
        } else if (const auto* rect = AsRect(&at); rect && VisibleScreenPoint(part->GetObject())) {
            drawn = Kestro::DrawnCover(*rect);
        }
        if (drawn) seen.push_back({part->GetObject().Path(), *drawn, &at, nullptr, part->GivesWay()});
    }
    return seen;
}

/// Whether what is found stands under, or over, one of those seen already.
bool IsAmong(const Transform& found, const std::vector<Seen>& seen) {
    return std::ranges::any_of(
        seen, [&](const Seen& one) { return one.owner && (found.IsUnder(*one.owner) || one.owner->IsUnder(found)); });
}

/// The objects of that name below the scenes' roots whose parent has the other name.
std::vector<const Transform*> Named(std::string_view name, std::string_view parent) {
    std::vector<const Transform*> found;
    GetScenes().Visit(Inactive::Skip, [&](SceneObject& object) {
        const Transform* above = object.GetTransform().Parent();
        if (object.Name() == name && above && above->GetObject().Name() == parent)
            found.push_back(&object.GetTransform());
        return true;
    });
    return found;
}

/// The marks over the world found by what they are, whether they carry a `WorldMark` or not, so that a kind that
/// does not is seen all the same: a timer's dial, the customer's "!", the stand's coin, the foot arrow and the free
/// arrow of the way, and a machine's "FULL". Those that stand over something of their own move off the rest themselves.
void AddMarksByWhatTheyAre(const Camera& camera, std::vector<Seen>& marks) {
    const auto add = [&](std::string name, const Transform* at, std::optional<Rect> drawn, bool givesWay) {
        if (at && drawn && drawn->Size().x >= 1 && !IsAmong(*at, marks))
            marks.push_back({std::move(name), *drawn, at, nullptr, givesWay});
    };
    const auto models = [&](const Transform* at) -> std::optional<Rect> {
        if (!at || !at->GetObject().IsActiveInHierarchy() || !Kestro::ShowsAModel(*at)) return std::nullopt;
        return Kestro::DrawnModels(*at, camera);
    };
    for (const auto* timer : GetScenes().FindComponents<Kestro::KestroTimedJobView>()) {
        const auto* face = AsRect(timer->GetTransform().Find("Face"));
        if (face && ShowsWhole(face->GetObject()))
            add("a timer's dial " + timer->GetObject().Path(), face, Kestro::DrawnArea(*face, camera), true);
    }
    for (const auto* full : GetScenes().FindComponents<Kestro::DepositFullAlertView>()) {
        const auto* sign = AsRect(full->GetTransform().Find("Content/Sign"));
        if (sign && ShowsWhole(sign->GetObject()))
            add("the \"FULL\" of " + full->GetObject().Path(), sign, Kestro::DrawnArea(*sign, camera), true);
    }
    for (const auto* alert : GetScenes().FindComponents<Kestro::ExclamationAlertView>())
        add("the \"!\" " + alert->GetObject().Path(), &alert->GetTransform(), models(&alert->GetTransform()), true);
    for (const Transform* coin : Named("Coin", "Look"))
        add("the coin " + coin->GetObject().Path(), coin, models(coin), true);
    for (const auto* foot : GetScenes().FindComponents<Kestro::FootArrow>()) {
        const Transform* arrow = foot->GetTransform().Find("Turn/Arrow");
        add(foot->GetObject().Path() + "/Turn/Arrow", arrow, models(arrow), false);
    }
    for (const auto* pointer : GetScenes().FindComponents<Kestro::WorldPointer>())
        add("the free arrow " + pointer->GetObject().Path(), &pointer->GetTransform(), models(&pointer->GetTransform()),
            false);
}

/// The offers of a video, as bubbles over their machines, that are not placed as bubbles.
void AddOffers(const Camera& camera, std::vector<Seen>& labels) {
    for (const auto* offer : GetScenes().FindComponents<Kestro::ProductAdWidget>()) {
        const auto* rect = AsRect(&offer->GetTransform());
        if (!rect || !ShowsWhole(offer->GetObject()) || IsAmong(*rect, labels)) continue;
        if (const auto drawn = Kestro::DrawnArea(*rect, camera))
            labels.push_back({"the offer of a video " + offer->GetObject().Path(), *drawn, rect});
    }
}

/// The cost signs that show, and the arrows over them.
std::vector<Seen> Signs(const Kestro::IScreenLayout& layout, const Camera& camera) {
    std::vector<Seen> seen;
    for (const Kestro::IPadSign* sign : layout.Signs()) {
        const SceneObject& object = sign->SignObject();
        if (!object.IsActiveInHierarchy() || Alpha(object) <= 0) continue;
        const Transform* pad = object.GetTransform().Parent();
        const std::string name = pad ? pad->GetObject().Path() : object.Path();
        seen.push_back({"the sign of " + name, sign->Area(), &object.GetTransform()});
        if (const Transform* topper = sign->Topper()) {
            // Hidden, or shrunk to a speck as it hides, it shows nothing.
            const auto arrow = Kestro::ShowsAModel(*topper) ? Kestro::DrawnModels(*topper, camera) : std::nullopt;
            if (arrow && arrow->Size().x >= 1)
                seen.push_back({"the arrow over the sign of " + name, *arrow, topper, &object.GetTransform()});
        }
    }
    return seen;
}

/// The characters, as their figures are drawn, each with where it carries; and the people who stand about without
/// being characters, such as the customers and the stall's keeper, each with where it stands.
std::vector<Seen> Characters(const GameView& game, const Camera& camera) {
    std::vector<Seen> seen;
    for (const auto& character : game.Get<Zandor::ICharactersSystem>().Find([](auto&) { return true; })) {
        const Transform& at = character->GetTransform(Zandor::ICharacterPositions::CENTER);
        const Transform* look = at.Find("Look");
        if (!look && at.Parent()) look = at.Parent()->Find("Look");
        if (!look || !look->GetObject().IsActiveInHierarchy()) continue;
        if (const auto drawn = Kestro::DrawnModels(*look, camera))
            seen.push_back({"the character " + character->GetTag(), *drawn, &at,
                            &character->GetTransform(Zandor::ICharacterPositions::CARRY_POSITION)});
    }
    // A character's own model, such as a worker's or the player's, is that character.
    const std::size_t characters = seen.size();
    for (const Transform* figure : PeopleAbout()) {
        const Transform& model = *figure;
        const auto owned = [&](const Seen& one) { return model.IsUnder(*one.owner); };
        if (std::any_of(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(characters), owned)) continue;
        if (const SceneObject* player = GetScenes().FindObjectWithTag("Player");
            player && model.IsUnder(player->GetTransform()))
            continue;
        if (const auto drawn = Kestro::DrawnModels(model, camera))
            seen.push_back({"the person " + model.GetObject().Path(), *drawn, model.Parent(), &model});
    }
    return seen;
}

/// The pads' marks and the pallets' boards that show, as their models are drawn: where the player walks on to pay and
/// to pick up.
std::vector<Seen> PadsAndPallets(const Camera& camera) {
    std::vector<Seen> seen;
    for (const auto* renderer : GetScenes().FindComponents<ModelRenderer>()) {
        const std::string_view model = renderer->ModelName();
        const bool pad = model == "props/mark";
        if ((!pad && model != "props/pallet") || !renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy())
            continue;
        const Transform& at = renderer->GetTransform();
        if (const auto drawn = Kestro::DrawnModels(at, camera); drawn && drawn->Size().x >= 1)
            seen.push_back({(pad ? "the pad " : "the pallet ") + renderer->GetObject().Path(), *drawn, &at});
    }
    return seen;
}

/// The words over the stacks that show whole: where their letters are drawn. Each is a thing of its own, so that the
/// two over one stack, "MAX" and "+N", keep off each other too; both belong to the stack they stand over.
std::vector<Seen> StackWordsShown(const Camera& camera) {
    std::vector<Seen> seen;
    for (const auto* words : GetScenes().FindComponents<Kestro::StackWords>()) {
        for (const char* path : {"Max/Text/Label", "Amount/Text/Label"}) {
            const Transform* place = words->GetTransform().Find(path);
            const auto* rect = place ? AsRect(place) : nullptr;
            const auto* label = place ? place->GetObject().GetComponent<Label>() : nullptr;
            if (!rect || !label || !label->IsEnabled() || !ShowsWhole(place->GetObject())) continue;
            seen.push_back(
                {fmt::format("\"{}\" over a stack", label->Text()), Kestro::WordsArea(*label, *rect, camera), place});
        }
    }
    return seen;
}

bool IsUnder(const Transform* what, const Transform* root) {
    return what && root && (what == root || what->IsUnder(*root));
}

bool AreOneThing(const Seen& a, const Seen& b) {
    for (const Transform* mine : {a.owner, a.alsoOwner}) {
        for (const Transform* theirs : {b.owner, b.alsoOwner}) {
            if (IsUnder(mine, theirs) || IsUnder(theirs, mine)) return true;
        }
    }
    return false;
}

/// Counts each of the others that `what` crosses, or comes within `spacing` pixels of.
void KeepsOff(const Seen& what, const std::vector<Seen>& others, std::string_view verb, std::vector<std::string>& wrong,
              float spacing = 0) {
    const Rect area = what.area.Grown(spacing);
    for (const Seen& other : others) {
        if (AreOneThing(what, other)) continue;
        if (Crosses(area, other.area))
            wrong.push_back(
                fmt::format("{} {} {} {} {}", what.name, Describe(what.area), verb, other.name, Describe(other.area)));
    }
}

/// The player's figure, head to shoes, as something that nothing else drawn over the world may cover: it owns nothing,
/// so that the words over its own stack, the arrow over its own pad and the bubbles over where it stands count too.
/// The figure is drawn head to shoes, without the stack that it carries; the stack, which nothing else covers either,
/// counts beside it, and owns the words over it.
std::vector<Seen> PlayerFigure(const Camera& camera) {
    const SceneObject* player = GetScenes().FindObjectWithTag("Player");
    const Transform* look = player ? player->GetTransform().Find("Look") : nullptr;
    if (!look || !look->GetObject().IsActiveInHierarchy()) return {};
    const Transform* stack = look->Find("Figure/Back/Stack");
    std::vector<Seen> seen;
    if (const auto drawn = Kestro::DrawnModels(*look, camera, stack)) seen.push_back({"the player", *drawn});
    if (const auto load = stack ? Kestro::DrawnModels(*stack, camera) : std::nullopt)
        seen.push_back({"the player's stack", *load, stack});
    return seen;
}

/// Pixels at 960 high: how far a label may move to keep off what is in its way, and how far a sign may shift in from
/// the edge of the screen besides; and the least gap between what is drawn over the world and the HUD, so that a
/// label standing against a counter or a button, touching it, counts as on it.
constexpr float kLabelReach = 40, kEdgeShift = 24, kHudSpacing = 2;

/// What is drawn over the world and shows in part only, cut at the edge of the screen.
void StaysWhole(const Seen& what, std::vector<std::string>& wrong) {
    constexpr float kRounding = 0.5f;
    const Vec2 screen = Runtime::Current().ScreenSize();
    const Rect& area = what.area;
    const bool inside = area.min.x >= -kRounding && area.min.y >= -kRounding && area.max.x <= screen.x + kRounding &&
                        area.max.y <= screen.y + kRounding;
    if (!inside && Crosses(area, {Vec2(0), screen}))
        wrong.push_back(fmt::format("{} {} is cut at the edge of the screen", what.name, Describe(area)));
}

/// The new level drawn over the world gives way as the marks over things do, whatever its own parts say: nothing
/// else moves off it.
void CountTheNewLevelAsGivingWay(std::vector<Seen>& marks) {
    for (const auto* level : GetScenes().FindComponents<Kestro::PlayerLevelUpAlertView>()) {
        for (Seen& mark : marks) {
            if (!IsUnder(mark.owner, &level->GetTransform())) continue;
            mark.name = "the new level " + mark.name;
            mark.givesWay = true;
        }
    }
}

/// The signs and bubbles that stand farther from their places than a short move to keep off something, so that what
/// they point at reads as something else. None rises far over the player standing at its pad: the goal's sign shrinks
/// there instead, and any other hides for the moment, or, where the figure covers it, is read as the count at its
/// pad's edge; only a bubble that the figure or its stack covers where it stands, as a pallet's count, steps off them
/// beside the figure, farther.
void StandWhereTheyBelong(const Kestro::IScreenLayout& layout, std::vector<std::string>& wrong) {
    const float scale = Runtime::Current().ScreenSize().y / 960;
    // A pixel for rounding.
    const float reach = (kLabelReach + 1) * scale;
    for (const Kestro::IPadSign* sign : layout.Signs()) {
        const SceneObject& object = sign->SignObject();
        if (!object.IsActiveInHierarchy() || Alpha(object) < 0.99f) continue;
        const Vec2 moved = sign->Tip() - sign->HomeTip();
        if (glm::length(moved) <= reach + kEdgeShift * scale) continue;
        const Transform* pad = object.GetTransform().Parent();
        wrong.push_back(fmt::format("the sign of {} stands {:.0f} px from its place",
                                    pad ? pad->GetObject().Path() : object.Path(), glm::length(moved) / scale));
    }
    const auto isUnderTheFigure = [&](const std::optional<Rect>& unmoved) {
        return unmoved && std::ranges::any_of(layout.Figures(),
                                              [&](const Rect& figure) { return Kestro::Overlap(*unmoved, figure); });
    };
    for (const auto* bubble : GetScenes().FindComponents<Kestro::OnScreenBubble>()) {
        if (!ShowsWhole(bubble->GetObject()) || bubble->KeptOff() <= reach || isUnderTheFigure(bubble->Unmoved()))
            continue;
        wrong.push_back(
            fmt::format("{} stands {:.0f} px from its place", NameOfBubble(*bubble), bubble->KeptOff() / scale));
    }
}

/// Everything drawn over the world that overlaps the player's figure, the HUD or anything else drawn over the world,
/// or stands far from its place, at this moment.
std::vector<std::string> WhatOverlaps() {
    std::vector<std::string> wrong;
    const auto game = GameView::Current();
    const Camera* camera = Camera::Main();
    const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
    if (!camera || !layout) return wrong;
    const std::vector<Seen> covers = Parts(Kestro::ScreenPartKind::ScreenCover);
    // The words over the stacks count by their letters, below, rather than by the canvas each stands on.
    std::vector<Seen> marks = Parts(Kestro::ScreenPartKind::WorldMark);
    for (const auto* words : GetScenes().FindComponents<Kestro::StackWords>())
        std::erase_if(marks, [&](const Seen& mark) { return IsUnder(mark.owner, &words->GetTransform()); });
    AddMarksByWhatTheyAre(*camera, marks);
    CountTheNewLevelAsGivingWay(marks);
    const std::vector<Seen> player = PlayerFigure(*camera);
    // The signs with the arrows over them, the bubbles and the labels, and the words over the stacks.
    std::vector<Seen> labels = Signs(*layout, *camera);
    std::ranges::copy(Bubbles(*camera), std::back_inserter(labels));
    AddOffers(*camera, labels);
    const std::vector<Seen> words = StackWordsShown(*camera);
    std::ranges::copy(words, std::back_inserter(labels));
    const float hudSpacing = kHudSpacing * Runtime::Current().ScreenSize().y / 960;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        KeepsOff(labels[i], covers, "is under or touches", wrong, hudSpacing);
        StaysWhole(labels[i], wrong);
        KeepsOff(labels[i], player, "covers", wrong);
        KeepsOff(labels[i], marks, "covers", wrong);
        KeepsOff(labels[i], std::vector<Seen>(labels.begin() + static_cast<std::ptrdiff_t>(i) + 1, labels.end()),
                 "runs into", wrong);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Seen& mark = marks[i];
        // The foot arrow lies on the ground, drawn under the figure.
        if (!mark.name.ends_with("FootArrow/Turn/Arrow")) KeepsOff(mark, player, "covers", wrong);
        // The icon of the foot arrow, which moves where it will, and the marks that move off the rest themselves; the
        // marks that stand over their places in the world are not counted under the HUD.
        if (mark.name.ends_with("FootArrow/Disc") || mark.givesWay)
            KeepsOff(mark, covers, "is under or touches", wrong, mark.givesWay ? hudSpacing : 0);
        if (!mark.givesWay) continue;
        StaysWhole(mark, wrong);
        for (std::size_t j = 0; j < marks.size(); ++j) {
            // Two that give way keep off each other once, as the one placed later keeps off the other.
            if (j != i && (!marks[j].givesWay || j > i)) KeepsOff(mark, {marks[j]}, "runs into", wrong);
        }
    }
    StandWhereTheyBelong(*layout, wrong);
    const std::vector<Seen> characters = Characters(*game, *camera);
    for (const Seen& word : words) KeepsOff(word, characters, "covers", wrong);
    const std::vector<Seen> places = PadsAndPallets(*camera);
    for (const Seen& word : words) KeepsOff(word, places, "covers", wrong);
    // The player's own figure is kept off by the bubbles by its own rules, above.
    std::vector<Seen> others = characters;
    std::erase_if(others, [](const Seen& one) { return one.name == "the character PLAYER"; });
    for (const Seen& bubble : Bubbles(*camera)) KeepsOff(bubble, others, "covers", wrong);
    // The words never lie on a ring on the ground, where the player sells, upgrades or hands in.
    std::vector<Seen> rings;
    for (const auto* mark : GetScenes().FindComponents<Kestro::GroundMark>()) {
        if (Kestro::ShowsAModel(mark->GetTransform()))
            rings.push_back({"the ring " + mark->GetObject().Path(), RingInsideNow(mark->GetTransform())});
    }
    for (const Seen& word : words) KeepsOff(word, rings, "lies on", wrong);
    return wrong;
}

class WordsApartTest : public ScreenTest {};

/// A fault as a kind, for counting: figures and the words said left out.
std::string KindOf(const std::string& fault) {
    static const std::regex place("^city N at N s: "), said("\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(KindOfFault(fault), place, ""), said, "\"...\"");
}

/// Wherever a new player stands, through the whole of the first city and the first ten minutes of every other,
/// nothing drawn over the world covers the player's figure, the HUD or anything else drawn over the world, but in a
/// look in a hundred at most, where nothing within reach is clear for a moment.
TEST_P(WordsApartTest, NothingDrawnOverTheWorldOverlapsAsAPlayerWanders) {
    constexpr double kWanderSeconds = 150, kWatchedSeconds = 600, kEvery = 1, kWholeCity = 1e9;
    constexpr std::uint64_t kSeed = 31;
    Boot();
    const WanderingRun run = WanderThroughTheFirstMinutesOfEveryCity(
        *runtime, kSeed, kWanderSeconds, kWatchedSeconds, kEvery, [](int, double, bool) { return WhatOverlaps(); },
        kWholeCity);
    EXPECT_GT(run.looks, 3 * 550 + 200);
    std::map<std::string, int> kinds;
    // A look is told by its city and second.
    std::set<std::string> looks;
    static const std::regex look("^city [0-9]+ at [0-9]+ s: ");
    for (const std::string& fault : run.faults) {
        ++kinds[KindOf(fault)];
        std::smatch found;
        if (std::regex_search(fault, found, look)) looks.insert(found.str());
    }
    std::string counts;
    for (const auto& [kind, count] : kinds) counts += fmt::format("\n  {:4} x {}", count, kind);
    std::printf("[ figure   ] %s_%.0fx%.0f: %zu overlaps in %zu of %d looks%s\n", GetParam().language.c_str(),
                GetParam().size.x, GetParam().size.y, run.faults.size(), looks.size(), run.looks, counts.c_str());
    const std::size_t rare = static_cast<std::size_t>(run.looks) / 100;
    if (looks.size() > rare) {
        constexpr std::size_t kMostTold = 40;
        for (std::size_t i = 0; i < std::min(run.faults.size(), kMostTold); ++i) ADD_FAILURE() << run.faults[i];
        ADD_FAILURE() << "overlaps in " << looks.size() << " of " << run.looks << " looks, more than " << rare;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WordsApartTest, testing::Values(Screen{"en", {540, 960}}, Screen{"es", {1200, 1600}}),
                         ScreenName);

}  // namespace
}  // namespace Norvane::Testing
