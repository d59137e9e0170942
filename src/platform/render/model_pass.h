#pragma once

#include <unordered_map>

#include "platform/render/gl.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/render/window.h"

namespace Norvane::Engine {

struct MeshInstance {
    const Mesh* mesh;
    Mat4 world;
    Color color;
    float flash = 0;
    bool castsShadow = true;
    /// Shows through whatever hides it.
    bool seenThrough = false;
};

struct SceneView {
    Mat4 viewProjection{1};
    Vec3 forward = kForward;
    Daylight light;
    Color background;
    /// The shadow map spans these points.
    std::vector<Vec3> shadowed;
};

/// Draws meshes, lit and with their shadows. The few meshes with the most to draw are instanced and all others are
/// merged into one, so the number of draw calls does not grow with the scene.
class ModelPass {
public:
    ModelPass();
    ~ModelPass();

    /// Clears the target, and leaves it bound and unresolved.
    void Draw(const std::vector<MeshInstance>& instances, const SceneView& view, const Gl::Target& target,
              DrawStats& stats);
    /// Over what the last `Draw` left in its target: the meshes that are seen through, fainter where other meshes hide
    /// them. Draw signs and labels after it, so that it never covers their words.
    void DrawSeenThrough(DrawStats& stats);

private:
    struct GpuMesh {
        GpuMesh();

        Gl::VertexArray layout;
        Gl::Buffer vertices, indices;
    };
    struct Call;
    class Plan;

    const GpuMesh& Uploaded(const Mesh& mesh);
    void Issue(const std::vector<Call>& calls, DrawStats& stats);

    Gl::Program _lit, _depthOnly;
    Gl::Texture _shadowMap;
    Gl::Framebuffer _shadowTarget;
    Gl::Buffer _instances;
    GpuMesh _merged;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unique_ptr<Plan> _plan;
};

}  // namespace Norvane::Engine
