/*
 * Draws lists of textured triangles with a single shader, blending premultiplied colors over what
 * the bound target holds. `Draw` uploads a list's vertices and indices whole, then draws batch by
 * batch in the list's order. A batch takes its texture from its page, which `Uploaded` brings up
 * to date first, or else by name from the finder. The textures of pages stay from call to call,
 * keyed by the page's address.
 */
#include "platform/render/flat_pass.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec4 cornerColor;
layout(location = 3) in vec2 edgeAndGrey;
uniform mat4 toClipSpace;
out vec2 uv;
out vec4 color;
flat out vec2 style;
void main() {
    uv = cornerUv;
    color = cornerColor;
    style = edgeAndGrey;
    gl_Position = toClipSpace * vec4(position, 1.0);
}
)";

// With an edge above 0, the texel's alpha is a field to cut at that edge, not a coverage. `slope`
// is its change per screen pixel, so the cut is about a pixel wide at any scale: with edge 0.5 and
// slope 0.1, alpha 0.45 gives 0, 0.5 gives half and 0.55 gives 1.
constexpr std::string_view kFragment = R"(
uniform highp sampler2D page;
in vec2 uv;
in vec4 color;
flat in vec2 style;
out vec4 result;
void main() {
    vec4 texel = texture(page, uv);
    float slope = max(length(vec2(dFdx(texel.a), dFdy(texel.a))), 1e-4);
    float cover = clamp((texel.a - style.x) / slope + 0.5, 0.0, 1.0) * step(0.02, texel.a);
    vec4 shaded = (style.x > 0.0 ? vec4(cover) : texel) * color;
    result = vec4(mix(shaded.rgb, vec3(dot(shaded.rgb, vec3(0.3, 0.59, 0.11))), style.y), shaded.a);
}
)";

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

}  // namespace

// The vertex array records the buffer bound at each `Attribute` call, so `_vertices` is bound
// first, and `Draw` need only refill it. The last attribute reads two floats from `edge` on, so
// the grey must follow it directly in `DrawVertex`.
FlatPass::FlatPass(TextureFinder findTexture) : _findTexture(std::move(findTexture)), _program(kVertex, kFragment) {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    Gl::Attribute(0, 3, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    Gl::Attribute(1, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    Gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));
    Gl::Attribute(3, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, edge));
}

GLuint FlatPass::Uploaded(const TexturePage& source) {
    Page& page = _pages[&source];
    if (page.version == source.version) return page.texture;
    // Version 0 marks a page not yet uploaded. The storage is of fixed size, so later versions
    // must keep the width and height.
    if (page.version == 0) Gl::Allocate(page.texture, GL_RGBA8, {source.width, source.height}, source.repeats);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    const auto isStale = [&](int row) {
        return page.version == 0 || row >= std::ssize(source.rowVersions) || source.rowVersions[row] > page.version;
    };
    // Neighboring stale rows go up in one call: with rows 3, 4, 5 and 9 stale, one call takes
    // three rows and another takes one. A row without a version of its own counts as stale.
    for (int row = 0; row < source.height; ++row) {
        const int first = row;
        while (row < source.height && isStale(row)) ++row;
        if (row == first) continue;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, source.width, row - first, GL_RGBA, GL_UNSIGNED_BYTE,
                        &source.pixels[static_cast<std::size_t>(first) * source.width * 4]);
    }
    page.version = source.version;
    return page.texture;
}

void FlatPass::Draw(const DrawList& list, const Mat4& toClipSpace, DrawStats& stats, std::span<const Rect> clips) {
    if (list.indices.empty()) return;
    // Bound before the uploads, because the index buffer's binding is part of the vertex array.
    glBindVertexArray(_layout);
    Gl::Upload(GL_ARRAY_BUFFER, _vertices, list.vertices);
    Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, _indices, list.indices);
    _program.Use();
    _program.Set("toClipSpace", toClipSpace);
    glDisable(GL_CULL_FACE);
    // Depth writes, culling and blending stay as set here after the call, so a pass that writes or
    // clears depth must turn the mask on itself.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_SCISSOR_TEST, !clips.empty());
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        const DrawBatch& batch = list.batches[i];
        const GLuint texture = batch.page ? Uploaded(*batch.page) : _findTexture(batch.rendererTexture);
        if (!texture || batch.indexCount == 0) continue;
        if (!clips.empty()) {
            // GL refuses a negative size, so a rectangle turned inside out, say from 30 to 20,
            // becomes 0 wide and its batch draws nothing.
            const glm::ivec2 corner = clips[i].min, size = glm::max(clips[i].Size(), Vec2(0));
            glScissor(corner.x, corner.y, size.x, size.y);
        }
        Switch(GL_DEPTH_TEST, batch.depthTested);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Gl::Offset(batch.firstIndex * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    // Left on, the scissor would also cut later clears and blits, such as those of `Gl::Target`.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Norvane::Engine
