// What the canvases hand to the renderer: triangles in drawing order, already clipped by their masks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace Norvane::Engine {

/// RGBA pixels with premultiplied alpha, to be sampled linearly and without mipmaps. Row 0 is at v = 0.
/// A page lives, and keeps its size, as long as the runtime.
struct TexturePage {
    /// Counts from 0 within a runtime.
    int id = 0;
    int width = 0, height = 0;
    /// Wraps round instead of clamping.
    bool repeats = false;
    std::vector<std::uint8_t> pixels;
    /// Grows when the pixels change; never 0.
    std::uint32_t version = 1;
    /// The version in which each row last changed, so that only the newer rows need uploading.
    std::vector<std::uint32_t> rowVersions;
};

/// Shaded as follows, and blended with (ONE, ONE_MINUS_SRC_ALPHA), both sides, without writing depth:
///
///     vec4 texel = texture(page, uv);
///     float slope = max(length(vec2(dFdx(texel.a), dFdy(texel.a))), 1e-4);
///     float cover = clamp((texel.a - edge) / slope + 0.5, 0.0, 1.0) * step(0.02, texel.a);
///     vec4 shaded = (edge > 0.0 ? vec4(cover) : texel) * color;
///     result = vec4(mix(shaded.rgb, vec3(dot(shaded.rgb, vec3(0.3, 0.59, 0.11))), grey), shaded.a);
struct DrawVertex {
    /// Screen pixels from the bottom left, or a point of the world.
    Vec3 position{0};
    Vec2 uv{0};
    /// Premultiplied.
    std::array<std::uint8_t, 4> color{};
    /// Above 0 for text, whose texels hold a distance: the value at which the shape ends.
    float edge = 0;
    float grey = 0;
};

/// A run of `DrawList::indices` with one texture.
struct DrawBatch {
    /// Null when the texture is the renderer's.
    const TexturePage* page = nullptr;
    /// "model:<name>" or "texture:<name>": a premultiplied picture of the renderer's, with uv (0, 0) bottom left.
    std::string rendererTexture;
    std::uint32_t firstIndex = 0, indexCount = 0;
    /// In the world: whether nearer geometry hides it.
    bool depthTested = false;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;
};

/// The camera that the world's canvases, sprites and labels are culled, sorted and sharpened for.
struct DrawView {
    Mat4 viewProjection{1};
    Vec2 pixelSize{540, 960};
};

/// Replaces `list` with the current runtime's world-space canvases, sprites and labels; draw it after the 3D scene.
void BuildWorldDrawList(const DrawView& view, DrawList& list);
/// Replaces `list` with the screen-space canvases, in pixels of `Runtime::ScreenSize`; draw it last.
void BuildScreenDrawList(DrawList& list);

}  // namespace Norvane::Engine
