// What a part of the HUD draws on screen: its rectangle, and all that the graphics below it draw beyond it.
#pragma once

#include "game/contracts/screen_space.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Engine {
class Graphic;
}

namespace Norvane::Kestro {

/// What a part of the HUD covers as it is drawn, in pixels from the bottom left: its rectangle, and all that it draws
/// beyond it.
Rect DrawnCover(const RectTransform& cover);

/// What the graphics of a part of the HUD, and of the active objects below it, draw: found by one walk, and walked
/// again only once something below it comes, goes, moves among its siblings, is switched on or off, or gains or loses
/// a graphic. Where they are drawn, and whether they show, is read afresh at each measure.
class DrawnPieces {
public:
    /// What the cover draws, as `DrawnCover` counts it.
    Rect Measure(const RectTransform& cover);
    /// Adds to `area` what the graphics draw, as `DrawnCover` counts them.
    void AddTo(Rect& area, const RectTransform& cover);
    /// The first graphic on the part's own object, as `GetComponent` finds it; looked for again only once the
    /// object's components have changed.
    const Graphic* OwnGraphic(const Transform& part);

    /// A part that lies flat on the ground, such as a ring, in its own space: the middle of the box of the models
    /// below it, how far that box reaches along its own two flat axes and up and down from its middle, and the
    /// renderers that draw them; with where it was last drawn, which holds until the camera or the part moves.
    struct Flat {
        Vec3 middle{0};
        Vec2 reach{0};
        float rise = 0;
        std::vector<const ModelRenderer*> renderers;
        std::optional<Lens> lens;
        std::uint32_t version = 0;
        std::optional<Rect> drawn;
    };
    /// Found by one walk, and walked again only once something below the part comes, goes, is switched on or off or
    /// gains or loses a component.
    Flat& FlatOf(const Transform& part);

private:
    struct Piece {
        const RectTransform* rect;
        const Graphic* graphic;
    };
    void Walk(const Transform& at);

    std::vector<Piece> _pieces;
    /// Of the cover's tree when it was last walked; none before the first walk.
    std::optional<std::uint64_t> _version;
    /// False while a plain transform lies below, as no rectangle hears what changes under it.
    bool _kept = true;
    /// The own graphic, and the count and the last of the components when it was found.
    Ref<Graphic> _ownGraphic;
    std::optional<std::size_t> _componentCount;
    Ref<Component> _lastComponent;
    Flat _flat;
    std::optional<std::uint64_t> _flatVersion;
};

}  // namespace Norvane::Kestro
