// Automatic layout. It runs in the frame's layout phase, for what has changed only: all widths, then all heights.
#pragma once

#include "platform/canvas/rect_transform.h"

namespace Norvane::Engine {

NAMED_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
/// From the left and from the top: 0, 0.5 or 1.
inline Vec2 AlignmentFractions(Alignment alignment) {
    return Vec2(static_cast<int>(alignment) % 3, static_cast<int>(alignment) / 3) * 0.5f;
}

/// What something asks for along one axis. A negative value leaves the answer to others.
struct LayoutSizes {
    float min = -1, preferred = -1, flexible = -1;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes Measure(int axis) = 0;
    /// Among the elements of one object, the highest that answers counts.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void Arrange(int axis) = 0;
    /// False for one that sizes its own object.
    virtual bool ArrangesChildren() const { return true; }
};

/// What the object's enabled elements ask for together; nothing is negative.
LayoutSizes MeasureLayout(const RectTransform& rect, int axis);
/// Has the layout that this object is part of rebuilt in this frame's layout phase.
void MarkLayoutDirty(Transform& transform);
/// Lays out this rectangle and everything active below it, now.
void RebuildLayout(RectTransform& rect);
/// Does all the layout that is pending, now.
void UpdateCanvases();

/// A component whose coming and going changes the layout.
class LayoutComponent : public Component {
public:
    void WhenEnabled() override { MarkLayoutDirty(GetTransform()); }
    void WhenDisabled() override { MarkLayoutDirty(GetTransform()); }

protected:
    template <class T>
    void Change(T& member, T value) {
        if (std::exchange(member, value) != value) MarkLayoutDirty(GetTransform());
    }
};

/// Overrides what its object asks of a layout group or a size fitter.
class LayoutElement : public LayoutComponent, public ILayoutElement {
public:
    void Fields(FieldList& field) override;
    LayoutSizes Measure(int axis) override { return {_min[axis], _preferred[axis], _flexible[axis]}; }
    int LayoutPriority() const override { return 2; }

    Vec2 MinSize() const { return _min; }
    void SetMinSize(Vec2 size) { Change(_min, size); }
    Vec2 PreferredSize() const { return _preferred; }
    void SetPreferredSize(Vec2 size) { Change(_preferred, size); }
    Vec2 FlexibleSize() const { return _flexible; }
    void SetFlexibleSize(Vec2 shares) { Change(_flexible, shares); }
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }

private:
    Vec2 _min{-1}, _preferred{-1}, _flexible{-1};
    bool _ignoreLayout = false;
};

/// Sizes its own rectangle to what its text or its layout group prefers.
class SizeFitter : public LayoutComponent, public ILayoutController {
public:
    void Fields(FieldList& field) override;
    void Arrange(int axis) override;
    bool ArrangesChildren() const override { return false; }

private:
    bool _fit[2] = {false, false};
};

/// Places its active children, in order, from the top left.
class LayoutGroup : public LayoutComponent, public ILayoutElement, public ILayoutController {
public:
    void Fields(FieldList& field) override;
    int LayoutPriority() const override { return 1; }

    /// Left, top, right, bottom.
    Vec4 Padding() const { return _padding; }
    void SetPadding(Vec4 padding) { Change(_padding, padding); }
    void SetAlignment(Alignment alignment) { Change(_alignment, alignment); }

protected:
    std::vector<RectTransform*> Items() const;
    float PaddingAlong(int axis) const { return _padding[axis] + _padding[axis + 2]; }
    /// Where something of this size starts, from the left or the top, when aligned within the padding.
    float AlignedStart(int axis, float size) const;
    static void Place(RectTransform& item, int axis, float start, float size);

    Vec4 _padding{0};
    Alignment _alignment = Alignment::TopLeft;
};

/// A row or a column. Children keep their own size along an axis that it does not control.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldList& field) override;
    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Change(_spacing, spacing); }
    bool ChildControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool value) { Change(_control[0], value); }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool value) { Change(_control[1], value); }

protected:
    explicit LinearLayoutGroup(int axis) : _axis(axis) {}

private:
    LayoutSizes SizesOf(const RectTransform& item, int axis) const;

    int _axis;
    float _spacing = 0;
    bool _control[2] = {false, false}, _expand[2] = {false, false}, _reverse = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Cells of one size, row by row: in a given number of columns or rows, or else in as many columns as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldList& field) override;
    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { Change(_cellSize, size); }
    void SetColumns(int columns) { Change(_columns, columns); }

private:
    int ColumnsFor(int count) const;
    float Extent(int axis, int cells) const;

    Vec2 _cellSize{100}, _spacing{0};
    int _columns = 0, _rows = 0;
};

}  // namespace Norvane::Engine
