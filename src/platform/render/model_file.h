#pragma once

#include <functional>
#include <memory>

#include "platform/core/json.h"
#include "platform/render/shapes.h"

namespace Norvane::Engine {

/// One entry of a model file: a shape or a group of entries, and the places where copies of it stand.
struct ModelNode {
    struct Paint {
        Color color;
        std::optional<Color> ends, fade;
        float glow = 0;
        bool flat = false;
        bool castsShadow = true;
    };

    /// Empty for a group.
    std::function<Surface()> shape;
    Paint paint;
    std::vector<ModelNode> children;

    /// In the parent's space. Copies beyond the first come from mirroring, repeating and the like.
    std::vector<Mat4> copies{Mat4(1)};
    /// How much lighter or darker each copy may be.
    float vary = 0;
    /// The names of the moving pieces that the copies are; empty when they move with their parent.
    std::vector<std::string> pieceNames;
    bool hidden = false;
    bool hasPieces = false;
};

struct ModelFile {
    /// Throws `ContentError`, naming file and shape.
    static ModelFile Read(std::string_view name, const Json& parameters);
    static std::string PathOf(std::string_view name);

    ModelNode root;
    /// Tilt towards the viewer, heading and roll.
    Vec3 iconRotation{28, 35, 0};
};

/// Lighter for a positive amount and darker for a negative one, up to 1, without going grey.
Color Shaded(Color color, float amount);

}  // namespace Norvane::Engine
