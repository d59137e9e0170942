/*
 * Picks one target for the pointer by trying the cases in falling priority and returning at the
 * first that holds, and tests a drawn rectangle against the screen and its covers.
 */
#include "game/progression/guidance/way_choice.h"

#include "game/contracts/world_signs.h"

#include <algorithm>

namespace Norvane::Kestro {

WayChoice ChooseWay(const WayInputs& inputs) {
    using Kind = WayChoice::Kind;
    if (!inputs.canPoint) return {};
    const auto& arrows = inputs.tutorialArrowsInView;
    if (inputs.isWanted && !arrows.empty()) {
        const auto inView = std::ranges::find(arrows, true);
        // For arrows in view {false, true, true} the index is 1; for {false, false} it falls back
        // to 0, the oldest.
        return {Kind::TutorialArrow,
                inView != arrows.end() ? static_cast<std::size_t>(inView - arrows.begin()) : std::size_t{0}};
    }
    if (!inputs.isWanted) return inputs.customerWaits ? WayChoice{Kind::Customer} : WayChoice{};
    const std::optional<std::size_t> pad = ChooseGoal(inputs.pads, inputs.player);
    // `!pad` is tested before `*pad` is read, so the order of these conditions matters.
    if (inputs.customerWaits &&
        (inputs.bringsTheWholeOrder || !pad || !TakesWhatIsCarried(inputs.pads[*pad], inputs.player)))
        return {Kind::Customer};
    if (pad) return {Kind::Pad, *pad};
    if (!inputs.isCityPaid) return {};
    if (inputs.vanRingShows) return {Kind::VanRing};
    if (inputs.customerRingShows) return {Kind::CustomerRing};
    return {};
}

bool IsInClearView(const std::optional<Rect>& drawn, const Rect& screen, std::span<const Rect> covers, float margin) {
    if (!drawn || drawn->min.x < screen.min.x || drawn->min.y < screen.min.y || drawn->max.x > screen.max.x ||
        drawn->max.y > screen.max.y)
        return false;
    // The margin counts against the covers only: a rectangle flush with the screen's edge has
    // already passed.
    const Rect kept = drawn->Grown(margin);
    return std::ranges::none_of(covers, [&](const Rect& cover) { return Overlap(kept, cover); });
}

}  // namespace Norvane::Kestro
