/*
 * Draws mesh instances with sun shadows in two steps: Plan culls and sorts them on the CPU into
 * lists of draw calls, then ModelPass uploads the result and issues the lists. Draw works out the
 * sun first, because culling the casters needs its direction, then fills the shadow map and draws
 * the opaque, standing-out and see-through lists in that order. DrawSeenThrough reuses the plan,
 * buffers, uniforms, depth and stencil of the last Draw, so it has to follow that Draw with the
 * same target still bound.
 */
#include "platform/render/model_pass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Norvane::Engine {
namespace {

// The fragment shader steps by texels with a written-out 1024.0, so the two numbers have to change
// together.
constexpr int kShadowMapSize = 1024;
constexpr std::size_t kMostInstancedMeshes = 20;
constexpr std::size_t kIndicesBetweenFlushes = 15'000;
/// How strongly what is seen through shows where another mesh hides it.
constexpr float kHiddenOpacity = 0.7f;
/// The stencil marks where a mesh that is seen through is itself in front, and then where it was drawn hidden.
constexpr GLint kInFront = 2, kShownHidden = 1;

// The world matrix arrives as its upper three rows. With the vector on the left, each component of
// the result is the dot product of the position and one row.
constexpr std::string_view kPlacing = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 rowX;
layout(location = 4) in vec4 rowY;
layout(location = 5) in vec4 rowZ;
uniform mat4 viewProjection;
vec3 Placed() { return vec4(position, 1.0) * mat3x4(rowX, rowY, rowZ); }
)";

// All light is worked out at the corners, in and out of the sun; a pixel only chooses between the two.
constexpr std::string_view kLitVertex = R"(
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 paint;
layout(location = 6) in vec4 tint;
layout(location = 7) in float flash;
layout(location = 8) in float opacity;
uniform mat4 toShadowMap;
uniform vec3 toSun, toViewer, sun, sky, bounce;
uniform float shadowStrength, shadowTexel;
centroid out vec4 shaded;
centroid out vec3 sunlight;
out vec3 inShadowMap;
void main() {
    vec3 world = Placed();
    vec3 squaredScale = rowX.xyz * rowX.xyz + rowY.xyz * rowY.xyz + rowZ.xyz * rowZ.xyz;
    vec3 n = normalize((normal / max(squaredScale, 1e-10)) * mat3(rowX.xyz, rowY.xyz, rowZ.xyz));
    vec3 color = paint.rgb * tint.rgb;

    float facing = max(dot(n, toSun), 0.0);
    float sunny = facing * (1.85 - 0.8 * facing);
    vec3 ambient = mix(bounce * 0.80, sky * 0.87, n.y * 0.5 + 0.5);
    vec3 shade = mix(color, color * color, 0.3) * ambient;
    float gloss = pow(max(dot(n, normalize(toSun + toViewer)), 0.0), 28.0) * 0.10;
    vec3 lit = mix(shade, color * sun * 1.05, sunny) + gloss * sun;
    shade = mix(lit, shade, shadowStrength);

    vec3 glowing = mix(color, vec3(1.0), flash);
    float glow = max(paint.a, flash);
    shaded = vec4(mix(shade, glowing, glow), 1.0) * opacity;
    sunlight = (lit - shade) * (1.0 - glow) * opacity;
    inShadowMap = (toShadowMap * vec4(world + (n * 2.0 + toSun * 0.6) * shadowTexel, 1.0)).xyz;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view kLitFragment = R"(
uniform highp sampler2DShadow shadowMap;
centroid in vec4 shaded;
centroid in vec3 sunlight;
in vec3 inShadowMap;
uniform float opacity;
out vec4 result;
float Tap(float x, float y) { return texture(shadowMap, inShadowMap + vec3(x, y, 0.0) / 1024.0); }
void main() {
    float open = (Tap(-0.5, -1.2) + Tap(1.2, -0.5) + Tap(0.5, 1.2) + Tap(-1.2, 0.5)) * 0.25;
    result = vec4(shaded.rgb + sunlight * open, shaded.a) * opacity;
}
)";

// Issue reads this as four vec4 and a float at steps of 16 bytes, so the order and packing of the
// fields are part of the vertex layout. The default rows leave positions unchanged, which merged
// meshes rely on.
struct GpuInstance {
    std::array<Vec4, 3> rows{Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)};
    Color tint;
    float flash = 0;
};

Vec3 Rgb(const Color& color) {
    return {color.r, color.g, color.b};
}

class Frustum {
public:
    // In clip space a point is inside while x, y and z lie between -w and w. Each plane is one of
    // these six conditions: i = 0 gives w - x >= 0 and i = 1 gives w + x >= 0. They stay
    // unnormalised, since Touches looks at the sign alone.
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int i = 0; i < 6; ++i) _planes[i] = i % 2 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
    }
    /// Whether a box may be in view anywhere along the way that `sweep` moves it.
    bool Touches(Vec3 centre, Vec3 half, Vec3 sweep = Vec3(0)) const {
        // Tests the corner that lies furthest inside each plane. For x >= -1, a box at x = -3 with
        // half size 1 gives -3 + 1 + 1 = -1 and is out, but a sweep of 2 makes it 1 and in. A
        // sweep leading outwards counts as 0, because the box also stands at its start.
        return std::ranges::all_of(_planes, [&](const Vec4& plane) {
            const Vec3 normal(plane);
            return glm::dot(normal, centre) + plane.w + glm::dot(glm::abs(normal), half) +
                       std::max(glm::dot(normal, sweep), 0.0f) >=
                   0;
        });
    }

private:
    std::array<Vec4, 6> _planes;
};

/// The sun's view of the shadowed points. It moves by whole texels, so that shadows do not shimmer as the camera does.
struct SunView {
    explicit SunView(const SceneView& view) {
        // The clamp keeps the sun well above the horizon, because Plan::Build divides by toSun.y.
        toSun = FromEuler({-std::clamp(view.light.sunElevation, 10.0f, 89.0f), view.light.sunHeading, 0}) * kForward;
        // Upright as the camera is, the map fits the strip of ground in view more tightly.
        const Mat4 turn = glm::lookAtLH(Vec3(0), -toSun, std::abs(view.forward.y) > 0.1f ? kForward : kUp);
        Bounds seen;
        for (const Vec3& point : view.shadowed) seen.Add(turn * Vec4(point, 1));
        // Rounds up to the next eighth of a power of two, so that the size changes in rare jumps
        // and not with each camera move. An extent of 50 becomes 51.01 with its margin, its log2
        // of 5.67 goes up to 5.75, and the side is about 53.8. The 0.01 keeps the logarithm finite
        // for an extent of zero.
        const Vec2 size = glm::exp2(glm::ceil(glm::log2(Vec2(seen.Size()) * 1.02f + 0.01f) * 8.0f) / 8.0f);
        const Vec2 step = size / static_cast<float>(kShadowMapSize);
        const Vec2 low = glm::floor((Vec2(seen.Center()) - size / 2.0f) / step) * step, high = low + size;
        // Widens the depth range, so that casters standing between the shadowed points and the sun
        // are not clipped from the map.
        const float reach = std::max(size.x, size.y);
        viewProjection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, seen.min.z - reach, seen.max.z + reach) * turn;
        texel = std::max(step.x, step.y);
    }

    Vec3 toSun;
    Mat4 viewProjection;
    float texel;
};

}  // namespace

struct ModelPass::Call {
    /// Null for the merged mesh.
    const Mesh* mesh;
    std::size_t firstIndex, indexCount, firstInstance, instanceCount;
};

/// What one picture takes, worked out without GL. It is kept between frames for its memory.
class ModelPass::Plan {
public:
    void Build(const std::vector<MeshInstance>& all, const SceneView& view, Vec3 toSun);

    std::vector<Call> shadows, opaque, seeThrough, standOut;
    // Entry 0 is the unchanged instance that merged calls use; instanced meshes follow from 1.
    std::vector<GpuInstance> instances;
    Mesh merged;
    int triangles = 0;

private:
    struct Item {
        const MeshInstance* instance;
        // The two are independent: a mesh outside the view may still throw its shadow into it.
        bool seen, casts;
        float depth;
    };
    struct Group {
        const Mesh* mesh;
        std::vector<Item> items;
    };

    void Instance(Group& group);
    void Merge(const Item& item);
    void AddMergedCall(std::vector<Call>& calls, std::vector<std::uint32_t>& indices);

    // Merge fills both. The seen indices become a call after each list, while the casting ones
    // gather over all lists into one call at the end.
    std::vector<std::uint32_t> _castIndices, _seenIndices;
};

// Sorts what survives culling into glassy, standing, loose or the group of its mesh, then adds the
// calls list by list. AddMergedCall has to close one list before Merge starts on the next, or
// their indices would run together.
void ModelPass::Plan::Build(const std::vector<MeshInstance>& all, const SceneView& view, Vec3 toSun) {
    shadows.clear(), opaque.clear(), seeThrough.clear(), standOut.clear();
    merged.vertices.clear(), merged.indices.clear();
    instances.assign(1, {});
    triangles = 0;

    const Frustum frustum(view.viewProjection);
    std::vector<Group> groups;
    std::unordered_map<const Mesh*, std::size_t> groupOf;
    std::vector<Item> loose, glassy, standing;
    for (const MeshInstance& instance : all) {
        const Mesh& mesh = *instance.mesh;
        const glm::mat3 linear(instance.world);
        const Vec3 centre = instance.world * Vec4(mesh.bounds.Center(), 1);
        const Vec3 half =
            glm::mat3(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2])) * mesh.bounds.Size() / 2.0f;
        // How far the top of the box travels along the sunlight to half a unit below y = 0. With
        // the top at 4 and toSun = (0.6, 0.8, 0) this is (-3.375, -4.5, 0). Sweeping the box along
        // it keeps casters whose shadow may come into view.
        const Vec3 shadowReach = -toSun * (std::max(centre.y + half.y, 0.0f) + 0.5f) / toSun.y;
        const Item item{&instance, instance.color.a > 0 && frustum.Touches(centre, half),
                        instance.castsShadow && instance.color.a > 0.7f && mesh.shadowIndexCount > 0 &&
                            frustum.Touches(centre, half, shadowReach),
                        glm::dot(centre, view.forward)};
        if (!item.seen && !item.casts) continue;
        if (item.seen) triangles += static_cast<int>(mesh.indices.size() / 3);
        // The order of the cases counts: an alpha below 1 wins over seenThrough, because blending
        // needs the sorted list. A negative determinant means a mirrored mesh with its winding
        // turned round, which culling would get wrong in an instanced draw; Merge reverses the
        // indices instead.
        if (instance.color.a < 1) {
            glassy.push_back(item);
        } else if (instance.seenThrough) {
            standing.push_back(item);
        } else if (glm::determinant(linear) < 0) {
            loose.push_back(item);
        } else {
            const auto [place, isNew] = groupOf.try_emplace(&mesh, groups.size());
            if (isNew) groups.push_back({&mesh, {}});
            groups[place->second].items.push_back(item);
        }
    }

    // Ground is always drawn on its own and last, so that none of it is shaded only to be covered.
    const auto isGround = [](const Group& group) {
        return group.mesh->shadowIndexCount == 0 && group.mesh->bounds.Size().x > 10;
    };
    // Ground first, then by instances times vertices, so that the loop below takes the cheapest
    // groups off the end: 100 instances of 50 vertices (5,000) rank before 2 of 2,000 (4,000).
    std::ranges::sort(groups, std::greater(), [&](const Group& group) {
        return std::pair(isGround(group), group.items.size() * group.mesh->vertices.size());
    });
    for (; groups.size() > kMostInstancedMeshes; groups.pop_back()) {
        loose.insert(loose.end(), groups.back().items.begin(), groups.back().items.end());
    }
    for (const Item& item : loose) Merge(item);
    AddMergedCall(opaque, _seenIndices);
    // Ground was sorted to the front to keep its place among the instanced meshes; here it goes to
    // the back to be drawn last.
    std::ranges::partition(groups, std::not_fn(isGround));
    for (Group& group : groups) Instance(group);

    for (const Item& item : standing) Merge(item);
    AddMergedCall(standOut, _seenIndices);
    // Blending needs the furthest first, and a merged draw keeps the order of its indices.
    std::ranges::sort(glassy, std::greater(), &Item::depth);
    for (const Item& item : glassy) Merge(item);
    AddMergedCall(seeThrough, _seenIndices);
    AddMergedCall(shadows, _castIndices);
}

// The nearest come first, so that the depth test can reject what they cover before it is shaded.
// An item that is both seen and casting is written twice, because a call reads one unbroken run of
// instances.
void ModelPass::Plan::Instance(Group& group) {
    std::ranges::sort(group.items, {}, &Item::depth);
    const auto add = [&](std::vector<Call>& calls, bool Item::* wanted, std::size_t indexCount) {
        const std::size_t first = instances.size();
        for (const Item& item : group.items) {
            if (!(item.*wanted)) continue;
            const Mat4 rows = glm::transpose(item.instance->world);
            instances.push_back({{rows[0], rows[1], rows[2]}, item.instance->color, item.instance->flash});
        }
        if (instances.size() > first) calls.push_back({group.mesh, 0, indexCount, first, instances.size() - first});
    };
    // The triangles that cast lie first in a mesh's indices, so a shorter count is enough here.
    add(shadows, &Item::casts, group.mesh->shadowIndexCount);
    add(opaque, &Item::seen, group.mesh->indices.size());
}

void ModelPass::Plan::Merge(const Item& item) {
    const MeshInstance& instance = *item.instance;
    const Mesh& mesh = *instance.mesh;
    const glm::mat3 linear(instance.world);
    const float volume = glm::determinant(linear);
    // Squashed flat, the matrix has no inverse for the normals below.
    if (volume == 0) return;
    const glm::mat3 forNormals = glm::transpose(glm::inverse(linear));
    const Vec3 offset = instance.world[3];
    // Together with the term added below this mixes towards white: a channel of 100 with a white
    // tint and a flash of 0.5 becomes 50 + 127.5, stored as 177.
    const Vec3 tint = Rgb(instance.color) * (1 - instance.flash);
    const bool repaints = tint != Vec3(1);
    const auto first = static_cast<std::uint32_t>(merged.vertices.size());
    for (MeshVertex vertex : mesh.vertices) {
        vertex.position = linear * vertex.position + offset;
        vertex.normal = forNormals * vertex.normal;
        if (repaints) {
            for (int i = 0; i < 3; ++i) {
                vertex.color[i] = static_cast<std::uint8_t>(
                    std::clamp(vertex.color[i] * tint[i] + 255 * instance.flash, 0.0f, 255.0f));
            }
            // The shader reads the fourth channel as glow and also takes the larger of it and the
            // flash.
            vertex.color[3] = std::max(vertex.color[3], static_cast<std::uint8_t>(255 * Clamp01(instance.flash)));
        }
        vertex.opacity = static_cast<std::uint8_t>(255 * Clamp01(instance.color.a));
        merged.vertices.push_back(vertex);
    }
    // Reading backwards restores the winding of a mirrored mesh: with first = 100, the indices 0 1
    // 2 become 102 101 100. Both directions cover the same first count indices, so the casting
    // triangles stay the same.
    const auto append = [&](std::vector<std::uint32_t>& to, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) to.push_back(first + mesh.indices[volume > 0 ? i : count - 1 - i]);
    };
    if (item.seen) append(_seenIndices, mesh.indices.size());
    if (item.casts) append(_castIndices, mesh.shadowIndexCount);
}

void ModelPass::Plan::AddMergedCall(std::vector<Call>& calls, std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return;
    calls.push_back({nullptr, merged.indices.size(), indices.size(), 0, 1});
    merged.indices.insert(merged.indices.end(), indices.begin(), indices.end());
    indices.clear();
}

// The vertex array stores the index buffer binding and stays bound on return, which Uploaded needs
// when it fills that buffer. Locations 3 to 7 advance once per instance; Issue points them at
// their data before each draw.
ModelPass::GpuMesh::GpuMesh() {
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    Gl::Attribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Gl::Attribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
    Gl::Attribute(8, 1, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, opacity));
    for (GLuint location = 3; location <= 7; ++location) glVertexAttribDivisor(location, 1);
}

ModelPass::ModelPass()
    : _lit(std::string(kPlacing) + std::string(kLitVertex), kLitFragment),
      _depthOnly(std::string(kPlacing) + "void main() { gl_Position = viewProjection * vec4(Placed(), 1.0); }",
                 "void main() {}"),
      _plan(std::make_unique<Plan>()) {
    Gl::Allocate(_shadowMap, GL_DEPTH_COMPONENT16, glm::ivec2(kShadowMapSize));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowTarget);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
}

ModelPass::~ModelPass() = default;

// Meshes are known by address and uploaded once, so a mesh has to keep its address and content
// after its first draw.
const ModelPass::GpuMesh& ModelPass::Uploaded(const Mesh& mesh) {
    const auto [place, isNew] = _meshes.try_emplace(&mesh);
    if (isNew) {
        Gl::Upload(GL_ARRAY_BUFFER, place->second.vertices, mesh.vertices, GL_STATIC_DRAW);
        Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, place->second.indices, mesh.indices, GL_STATIC_DRAW);
    }
    return place->second;
}

void ModelPass::Issue(const std::vector<Call>& calls, DrawStats& stats) {
    std::size_t queued = 0;
    for (const Call& call : calls) {
        glBindVertexArray((call.mesh ? Uploaded(*call.mesh) : _merged).layout);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        // The draw call takes no first instance, so the attribute pointers start there instead: at
        // 68 bytes per instance, firstInstance 3 begins at byte 204 and its flash at 268.
        const std::size_t start = call.firstInstance * sizeof(GpuInstance);
        for (GLuint i = 0; i < 5; ++i)
            Gl::Attribute(3 + i, i < 4 ? 4 : 1, GL_FLOAT, sizeof(GpuInstance), start + i * sizeof(Vec4));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                                Gl::Offset(call.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(call.instanceCount));
        ++stats.drawCalls;
        // A software rasteriser can then fill these triangles on other threads while the next are being set up.
        if ((queued += call.indexCount * call.instanceCount) > kIndicesBetweenFlushes) {
            glFlush();
            queued = 0;
        }
    }
}

void ModelPass::Draw(const std::vector<MeshInstance>& instances, const SceneView& view, const Gl::Target& target,
                     DrawStats& stats) {
    const SunView sunView(view);
    _plan->Build(instances, view, sunView.toSun);
    stats.triangles += _plan->triangles;
    // An index buffer is bound into whichever vertex array is current, so the merged one has to be
    // bound before the uploads.
    glBindVertexArray(_merged.layout);
    Gl::Upload(GL_ARRAY_BUFFER, _merged.vertices, _plan->merged.vertices);
    Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, _merged.indices, _plan->merged.indices);
    Gl::Upload(GL_ARRAY_BUFFER, _instances, _plan->instances);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so depth writes have to be on before the clears below.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    // The map's rim stays empty, so that whatever lies beyond the map is in the sun.
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowTarget);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Comes before the scissor, which would keep the clear off the rim.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.2f, 2);
    _depthOnly.Use();
    _depthOnly.Set("viewProjection", sunView.viewProjection);
    Issue(_plan->shadows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);

    target.BindMultisampled();
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    _lit.Use();
    _lit.Set("viewProjection", view.viewProjection);
    _lit.Set("toShadowMap", glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * sunView.viewProjection);
    _lit.Set("toSun", sunView.toSun);
    _lit.Set("toViewer", -view.forward);
    _lit.Set("sun", Rgb(view.light.sun));
    _lit.Set("sky", Rgb(view.light.sky));
    _lit.Set("bounce", Rgb(view.light.bounce));
    _lit.Set("shadowStrength", view.light.shadowStrength);
    _lit.Set("shadowTexel", sunView.texel);
    _lit.Set("opacity", 1.0f);
    Issue(_plan->opaque, stats);

    // Drawn once the opaque depth is complete. Where these meshes pass the depth test the stencil
    // becomes 2, and DrawSeenThrough leaves those places alone.
    if (!_plan->standOut.empty()) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, kInFront, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        Issue(_plan->standOut, stats);
        glDisable(GL_STENCIL_TEST);
    }

    glEnable(GL_BLEND);
    // The shader has already multiplied the colour by its opacity, hence GL_ONE for the source.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Issue(_plan->seeThrough, stats);
}

void ModelPass::DrawSeenThrough(DrawStats& stats) {
    if (_plan->standOut.empty()) return;
    glBindVertexArray(_merged.layout);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    _lit.Use();
    glEnable(GL_DEPTH_TEST);
    // Keeps the scene's own depth for whatever is drawn and tested afterwards.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);

    // Its nearest hidden surface once, so that it reads as one shape.
    glDepthFunc(GL_GREATER);
    // Passes while 1 is greater than the mark: on 0, but not on 2, where the mesh is itself in
    // front, nor on the 1 that the first hidden surface leaves. So overlapping parts do not blend
    // twice.
    glStencilFunc(GL_GREATER, kShownHidden, 0xFF);  // where the stencil is still clear
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    _lit.Set("opacity", kHiddenOpacity);
    Issue(_plan->standOut, stats);

    glDisable(GL_STENCIL_TEST);
    // Draw does not set the depth function itself and relies on finding GL_LESS.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    _lit.Set("opacity", 1.0f);
}

}  // namespace Norvane::Engine
