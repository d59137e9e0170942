// The modules behind the canvases. Only the engine includes this.
#pragma once

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"

namespace Norvane::Engine {

/// Runs the layout phase. On a frame without changes it only compares each active rectangle with its last state.
class LayoutSystem {
public:
    explicit LayoutSystem(Runtime& runtime);

    void Watch(RectTransform& rect);
    void Unwatch(RectTransform& rect);
    void Queue(RectTransform& root);
    void Rebuild(RectTransform& root);
    void Update();
    /// What a reader of the layout asks for: the whole update before this frame's layout phase; after it, only the
    /// rebuilds queued since, since every setter has placed its rectangle already and the camera has stopped moving.
    void Settle();

    Signal<> updating;

private:
    void RebuildQueued();

    std::vector<RectTransform*> _watched;
    std::vector<Ref<RectTransform>> _queued;
    bool _rebuilding = false;
    std::int64_t _settledFrame = -1;
    Connection _frame;
};

/// Knows the enabled canvases and the graphics that stand in the world, and walks them to draw and to cast rays.
class CanvasSystem {
public:
    explicit CanvasSystem(Runtime& runtime);

    void Add(Canvas& canvas) { _canvases.push_back(&canvas); }
    void Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }
    void Add(Graphic& graphic, const WorldPlacement& placement) { _worldGraphics.push_back({&graphic, &placement}); }
    void Remove(Graphic& graphic);
    int LayerRank(std::string_view layer) const;

    /// Without a view, the screen's canvases.
    void Draw(const DrawView* view, DrawList& list);
    /// Front to back, stopping at `limit` hits.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint, std::size_t limit);
    static void Raycast(Canvas& canvas, Vec2 screenPoint, std::size_t limit, std::vector<RaycastResult>& hits);
    /// Whether it is sorted and walked apart from the canvas above it, given that there is one.
    static bool StandsApart(const Canvas& canvas) {
        return canvas._overrideSorting || canvas._space == CanvasSpace::World;
    }
    /// Its own space, which counts only at a root: one in the world is a root, as is one with no canvas above it.
    static CanvasSpace OwnSpace(const Canvas& canvas) { return canvas._space; }

private:
    struct WorldGraphic {
        Graphic* graphic;
        const WorldPlacement* placement;
        BillboardFacing facing{};
    };
    /// Either a canvas or a graphic in the world.
    struct Sorted {
        Canvas* canvas;
        WorldGraphic loose;
        int layer, order;
        float nearness;
        std::size_t arrival = 0;
    };
    /// Back to front.
    std::vector<Sorted> Sort(CanvasSpace space, bool withWorldGraphics) const;
    void Place();

    std::vector<Canvas*> _canvases;
    std::vector<WorldGraphic> _worldGraphics;
    std::vector<std::string> _layers{"Default"};
    Connection _updating;
};

}  // namespace Norvane::Engine
