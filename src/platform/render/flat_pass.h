#pragma once

#include <functional>
#include <unordered_map>

#include "platform/canvas/draw_list.h"
#include "platform/render/gl.h"
#include "platform/render/window.h"

namespace Norvane::Engine {

/// Draws the lists of canvases, sprites and labels into the bound target.
class FlatPass {
public:
    /// Gives the texture that a batch names, or 0 to leave the batch out. It must not draw.
    using TextureFinder = std::function<GLuint(const std::string& name)>;

    explicit FlatPass(TextureFinder findTexture);

    /// `clips`, when given, holds a rectangle of pixels for each batch.
    void Draw(const DrawList& list, const Mat4& toClipSpace, DrawStats& stats, std::span<const Rect> clips = {});

private:
    struct Page {
        Gl::Texture texture;
        std::uint32_t version = 0;
    };
    GLuint Uploaded(const TexturePage& page);

    TextureFinder _findTexture;
    Gl::Program _program;
    Gl::VertexArray _layout;
    Gl::Buffer _vertices, _indices;
    std::unordered_map<const TexturePage*, Page> _pages;
};

}  // namespace Norvane::Engine
