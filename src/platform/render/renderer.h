#pragma once

#include <map>

#include "platform/render/flat_pass.h"
#include "platform/render/model_pass.h"

namespace Norvane::Engine {

class Camera;

/// Draws the current runtime. Nothing is gathered or baked until a picture is asked for.
class Renderer {
public:
    Renderer();

    /// The main camera's view of the world, then the canvases, then the immediate-mode GUI.
    DrawStats DrawFrame();
    /// Holds the last frame.
    const Gl::Target& Frame() const { return *_frame; }

    /// The model alone, turned as its file asks and outlined in ink. Premultiplied.
    Bitmap DrawIcon(const Model& model, int size);

private:
    void DrawWorld(const Camera& camera, const Gl::Target& target, DrawStats& stats);
    /// Where the camera draws first: the target itself, unless it has an effect.
    const Gl::Target& StageFor(const Camera& camera, const Gl::Target& target);
    /// Resolves the stage, and takes it through the camera's effect into the target.
    void Present(const Camera& camera, const Gl::Target& stage, const Gl::Target& target, DrawStats& stats);
    void DrawDebugLines(const Camera& camera, DrawStats& stats);
    void PrepareTextures(const DrawList& list, DrawStats& stats);
    void PrepareIcon(const std::string& spriteName);
    GLuint FindTexture(const std::string& name) const;

    ModelPass _models;
    FlatPass _flat;
    std::optional<Gl::Target> _frame;
    std::map<std::string, Gl::Texture> _icons;
    std::map<std::string, std::optional<Gl::Target>> _cameraTextures;
    const TexturePage _white{.width = 1, .height = 1, .pixels = {255, 255, 255, 255}};

    std::vector<MeshInstance> _instances;
    DrawList _worldList, _screenList;
};

}  // namespace Norvane::Engine
