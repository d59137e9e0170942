/*
 * Fills a scrolling column with a small set of reused objects. `ReloadData` turns the delegate's
 * sizes into running offsets, and `ShowCellsInView`, repeated in each late update, recycles the
 * cells out of view and asks the delegate for the missing ones. The delegate gets them from
 * `Provide`, and `Place` then positions them.
 */
#include "platform/canvas/recycling_list.h"

namespace Norvane::Engine {

void RecyclingList::Fields(FieldList& field) {
    field("spacing", _spacing);
    field("padding", _padding);
}

void RecyclingList::ReloadData() {
    for (const Ref<ListCell>& cell : _cells) Recycle(*cell);
    _offsets = {_padding};
    for (int index = 0, count = _delegate ? _delegate->GetNumberOfCells() : 0; index < count; ++index) {
        // With padding 10, spacing 5 and sizes 30 and 40, the offsets are 10, 45 and 90, and the
        // content is 90 - 5 + 10 = 95 high.
        _offsets.push_back(_offsets.back() + _delegate->GetCellViewSize(index) + _spacing);
    }
    RectTransform& content = Require(Scroll().GetContent());
    content.SetSize(1, std::max(0.0f, _offsets.back() - _spacing + _padding));
    const float furthest = std::max(0.0f, content.Height() - Scroll().Viewport().Height());
    content.SetAnchoredPosition(
        {content.AnchoredPosition().x, std::clamp(content.AnchoredPosition().y, 0.0f, furthest)});
    ShowCellsInView();
}

void RecyclingList::ShowCellsInView() {
    if (!_delegate) return;
    const float top = Require(Scroll().GetContent()).AnchoredPosition().y;
    const auto cellsBeginningAbove = [this](float offset) {
        // The last offset belongs to no cell and is left out. For offsets 10, 45 and 90, a top of
        // 50 counts two cells, so the first shown is index 1.
        return static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.end() - 1, offset) - _offsets.begin());
    };
    const int first = std::max(cellsBeginningAbove(top) - 1, 0);
    const int end = cellsBeginningAbove(top + Scroll().Viewport().Height());

    std::set<int> shown;
    for (const Ref<ListCell>& cell : _cells) {
        // Recycling comes before placing, so that these cells can serve again in the same pass.
        if (cell->active && (cell->dataIndex < first || cell->dataIndex >= end)) Recycle(*cell);
        if (cell->active) shown.insert(cell->dataIndex);
    }
    for (int index = first; index < end; ++index) {
        if (!shown.contains(index)) Place(_delegate->GetCellView(*this, index), index);
    }
}

ListCell& RecyclingList::Provide(const ListCell& cellTemplate) {
    for (const Ref<ListCell>& cell : _cells) {
        // A cell stays waiting until `Place` marks it, so asking twice before then gives the same
        // one.
        if (!cell->active && cell->cellIdentifier == cellTemplate.cellIdentifier) return *cell;
    }
    SceneObject& copy = Instantiate(cellTemplate.CellObject(), Scroll().GetContent(), _container);
    return *_cells.emplace_back(&copy.RequireComponent<ListCell>());
}

void RecyclingList::Place(ListCell& cell, int index) {
    cell.active = true;
    cell.cellIndex = cell.dataIndex = index;
    RectTransform& rect = RectOf(cell.CellObject());
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetOffsets({_padding, _spacing - _offsets[index + 1]}, {-_padding, -_offsets[index]});
    cell.CellObject().SetActive(true);
}

void RecyclingList::Recycle(ListCell& cell) {
    cell.active = false;
    cell.CellObject().SetActive(false);
}

}  // namespace Norvane::Engine
