/*
 * Lets the layout groups around a list set their children's height until the list fills its
 * viewport, then lets go of it.
 */
#include "game/ui/game/card_menus.h"

namespace Norvane::Kestro {

void ListGrowth::CollectGroupsAbove(const Transform& list) {
    _groups.clear();
    for (const Transform* above = list.Parent(); above; above = above->Parent()) {
        auto* group = above->GetObject().GetComponent<LinearLayoutGroup>();
        if (!group) break;
        _groups.emplace_back(group);
        if (above->GetObject().GetComponent<Canvas>()) break;
    }
}

void ListGrowth::OnCardAdded(bool fillsViewport) {
    if (_stopResizing) return;
    for (const auto& group : _groups) group->SetChildControlHeight(true);
    // The groups were collected from the inside out, so the last is the outermost. Its rebuild
    // comes before control is released, so the card that fills the viewport still counts.
    if (!_groups.empty()) RebuildLayout(RectOf(*_groups.back()));
    _stopResizing = fillsViewport;
    for (const auto& group : _groups) group->SetChildControlHeight(!_stopResizing);
}

}  // namespace Norvane::Kestro
