/*
 * Composes a frame from the scene: it gathers mesh instances and draw lists, prepares the textures
 * those lists name, draws the main camera's world, and lays screen lists and the immediate GUI on
 * top. Cameras that feed textures, icons and the main view share one ModelPass, whose plan each
 * Draw replaces. Textures are therefore prepared before the main world is drawn, and
 * DrawSeenThrough follows that draw directly. A camera with an effect draws to a separate stage,
 * which Present then copies to the real target.
 */
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/camera/camera.h"
#include "platform/particles/particle_system.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/live_set.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kModelPrefix = "model:", kTexturePrefix = "texture:";
// Shares the map of camera textures. It lacks the texture prefix, so it cannot collide with the
// names that PrepareTextures enters there.
constexpr const char* kEffectStage = "effect";
constexpr int kIconSize = 192;
constexpr std::array<std::uint8_t, 4> kInk{0x2E, 0x2A, 0x4A, 0xFF};

/// Adds a model at rest, without its hidden pieces.
void AddModel(std::vector<MeshInstance>& instances, const Model& model, const Mat4& world, Color color,
              bool castsShadow) {
    const auto& pieces = model.Pieces();
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        // Climbs until a hidden piece or the root. With piece 3 under a hidden piece 1 it stops at
        // 1, and piece 3 is skipped. The root's own hidden flag is not looked at.
        std::size_t above = piece;
        while (above != 0 && !pieces[above].hidden) above = pieces[above].parent;
        if (above != 0) continue;
        for (const Mesh& mesh : model.MeshesOf(piece)) {
            instances.push_back({&mesh, glm::translate(world, pieces[piece].pivot), color, 0, castsShadow});
        }
    }
}

void GatherScene(std::vector<MeshInstance>& instances) {
    instances.clear();
    for (const ModelRenderer* renderer : GetModule<LiveSet<ModelRenderer>>().Items()) {
        const auto& pieces = renderer->Pieces();
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            const Transform* place = pieces[piece].Get();
            // The object of a piece may be gone or switched off, by itself or through a parent.
            if (!place || !place->GetObject().IsActiveInHierarchy()) continue;
            for (const Mesh& mesh : renderer->GetModel()->MeshesOf(piece)) {
                instances.push_back({&mesh, place->WorldMatrix(), renderer->GetColor(), renderer->Flash(),
                                     renderer->CastsShadow(), renderer->SeenThrough()});
            }
        }
    }
    for (const ParticleSystem* system : GetModule<LiveSet<ParticleSystem>>().Items()) {
        if (!system->GetModel()) continue;
        for (const ParticleSystem::Look& look : system->Looks()) {
            const Mat4 place =
                glm::translate(Mat4(1), look.position) * glm::mat4_cast(AngleAxis(look.angle, look.axis));
            AddModel(instances, *system->GetModel(), glm::scale(place, Vec3(look.size)), look.color, false);
        }
    }
}

/// The corners of what the camera sees between the ground and the height of a house, no further than shadows matter.
std::vector<Vec3> ShadowedPoints(const Camera& camera) {
    const float height = std::max(camera.GetTransform().Position().y, 1.0f);
    // A camera at height 10 reaches 35 units; below a height of about 7 the minimum of 25 takes
    // over.
    const float reach = std::max(height * 3.5f, 25.0f);
    std::vector<Vec3> points;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Ray ray = camera.ScreenPointToRay(corner * camera.PixelSize());
        for (const float level : {-0.5f, std::min(5.0f, height * 0.6f)}) {
            // From height 10 with direction.y = -0.5, the ground level of -0.5 is 21 away and the
            // upper level of 5 is 10 away. A ray that is level or rises would not come down to
            // them, so it gets the full reach.
            const float distance = ray.direction.y < -0.01f ? (level - ray.origin.y) / ray.direction.y : reach;
            points.push_back(ray.origin + ray.direction * std::clamp(distance, 0.0f, reach));
        }
    }
    return points;
}

/// Puts ink behind a premultiplied picture, that many pixels beyond its shape.
void Outline(Bitmap& picture, int width) {
    const int size = picture.width;
    std::vector<int> reach;
    for (int y = -width; y <= width; ++y) {
        // Weights of a round brush with a soft rim. For a width of 6, a distance of 5 gives 255, 6
        // gives about half and 7 gives 0.
        for (int x = -width; x <= width; ++x)
            reach.push_back(RoundToInt(255 * Clamp01(static_cast<float>(width + 0.5 - std::hypot(x, y)))));
    }
    std::vector<int> cover(static_cast<std::size_t>(size * size));
    std::uint8_t* pixels = picture.pixels.data();
    const auto alphaAt = [&](int x, int y) { return pixels[(y * size + x) * 4 + 3]; };
    // Staying this far from the border keeps the brush inside the picture, so the shape itself
    // needs a margin of at least that width to get a whole outline.
    for (int y = width; y < size - width; ++y) {
        for (int x = width; x < size - width; ++x) {
            const int alpha = alphaAt(x, y);
            if (alpha == 0) continue;
            // The bitwise and is 255 when all four neighbours are opaque. Such inner pixels are
            // left out, since those at the edge lie nearer to the outside.
            if (alpha == 255 && (alphaAt(x - 1, y) & alphaAt(x + 1, y) & alphaAt(x, y - 1) & alphaAt(x, y + 1)) == 255)
                continue;
            const int* weight = reach.data();
            for (int row = y - width; row <= y + width; ++row) {
                for (int column = x - width; column <= x + width; ++column) {
                    int& covered = cover[row * size + column];
                    // Takes the strongest cover and not the sum, so overlapping brushes do not
                    // thicken the rim. The weights are read in the order in which reach was
                    // filled.
                    covered = std::max(covered, alpha * *weight++ / 255);
                }
            }
        }
    }
    for (int i = 0; i < size * size; ++i) {
        // Ink fills what the picture leaves open: with full cover, a pixel of alpha 100 gets 155
        // and ends at 255. As premultiplied channels do not exceed alpha, the sum fits a byte.
        const int ink = cover[i] * (255 - pixels[i * 4 + 3]) / 255;
        for (int channel = 0; ink > 0 && channel < 4; ++channel) pixels[i * 4 + channel] += kInk[channel] * ink / 255;
    }
}

void Fit(std::optional<Gl::Target>& target, Vec2 pixels) {
    const glm::ivec2 size = glm::max(pixels, Vec2(1));
    if (!target || target->Size() != size) target.emplace(size);
}

Mat4 PixelsToClipSpace(Vec2 size) {
    Mat4 matrix = glm::ortho(0.0f, size.x, 0.0f, size.y);
    // Flattens depth, so that a z left in a vertex, such as the distance in a debug line's
    // corners, cannot clip it.
    matrix[2][2] = 0;
    return matrix;
}

}  // namespace

Renderer::Renderer() : _flat([this](const std::string& name) { return FindTexture(name); }) {}

DrawStats Renderer::DrawFrame() {
    DrawStats stats;
    const Vec2 size = Runtime::Current().ScreenSize();
    Fit(_frame, size);
    const Camera* camera = Camera::Main();
    const Mat4 viewProjection = camera ? camera->ProjectionMatrix() * camera->ViewMatrix() : Mat4(1);

    GatherScene(_instances);
    BuildScreenDrawList(_screenList);
    // Draws into other targets and replaces the plan in _models, so it has to be done before the
    // main world is drawn.
    PrepareTextures(_screenList, stats);
    if (camera) {
        BuildWorldDrawList({viewProjection, size}, _worldList);
        PrepareTextures(_worldList, stats);
        const Gl::Target& stage = StageFor(*camera, *_frame);
        DrawWorld(*camera, stage, stats);
        // Signs and labels stand over the world, and so over a figure that shows through what hides it.
        _models.DrawSeenThrough(stats);
        _flat.Draw(_worldList, viewProjection, stats);
        Present(*camera, stage, *_frame, stats);
        DrawDebugLines(*camera, stats);
    } else {
        _frame->BindResolved();
        glClearColor(kInk[0] / 255.0f, kInk[1] / 255.0f, kInk[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    _flat.Draw(_screenList, PixelsToClipSpace(size), stats);

    DrawList gui;
    std::vector<Rect> clips;
    GetModule<ImmediateGui>().BuildDrawList(gui, clips);
    _flat.Draw(gui, PixelsToClipSpace(size), stats, clips);
    return stats;
}

void Renderer::DrawWorld(const Camera& camera, const Gl::Target& target, DrawStats& stats) {
    const SceneView view{camera.ProjectionMatrix() * camera.ViewMatrix(), camera.GetTransform().Forward(),
                         Lighting::Current(), camera.Background(), ShadowedPoints(camera)};
    _models.Draw(_instances, view, target, stats);
}

const Gl::Target& Renderer::StageFor(const Camera& camera, const Gl::Target& target) {
    // NOLINTNEXTLINE(bugprone-return-const-ref-from-parameter): callers pass targets they hold
    if (!camera.Effect()) return target;
    // One stage serves all cameras with an effect and is made anew when the size differs, so a
    // caller has to call Present before the stage is asked for again.
    auto& stage = _cameraTextures[kEffectStage];
    Fit(stage, target.Size());
    return *stage;
}

void Renderer::Present(const Camera& camera, const Gl::Target& stage, const Gl::Target& target, DrawStats& stats) {
    // Without an effect the stage is the target itself, and resolving it is all there is to do.
    // With one, the quad below samples the resolved picture.
    stage.Resolve();
    if (!camera.Effect()) return;
    const auto& [tint, grey] = *camera.Effect();
    const glm::u8vec4 color = glm::clamp(Vec4(tint.r, tint.g, tint.b, 1), 0.0f, 1.0f) * 255.0f;
    DrawList list{.indices = {0, 1, 2, 0, 2, 3}, .batches = {{.rendererTexture = kEffectStage, .indexCount = 6}}};
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        list.vertices.push_back(
            {.position = {corner, 0}, .uv = corner, .color = {color.r, color.g, color.b, color.a}, .grey = grey});
    }
    target.BindResolved();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    _flat.Draw(list, PixelsToClipSpace(Vec2(1)), stats);
}

void Renderer::DrawDebugLines(const Camera& camera, DrawStats& stats) {
    DrawList list;
    for (const DebugLines::Line& line : GetModule<DebugLines>().lines) {
        const Vec3 from = camera.WorldToScreenPoint(line.from), to = camera.WorldToScreenPoint(line.to);
        // A point behind the camera has no usable place on the screen, so the whole line is
        // dropped.
        if (from.z <= 0 || to.z <= 0) continue;
        // One pixel at a right angle to the line, which makes it two pixels wide: from (0, 0) to
        // (10, 0) it is (0, -1).
        const Vec3 across = Normalized(Vec3(to.y - from.y, from.x - to.x, 0));
        // Premultiplied by alpha: red at alpha 0.5 becomes 127, 0, 0, 127.
        const glm::u8vec4 color =
            glm::clamp(Vec4(line.color.r, line.color.g, line.color.b, 1) * line.color.a, 0.0f, 1.0f) * 255.0f;
        for (const Vec3& corner :
             {from - across, from + across, to + across, from - across, to + across, to - across}) {
            list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
            list.vertices.push_back({.position = corner, .color = {color.r, color.g, color.b, color.a}});
        }
    }
    list.batches.push_back({.page = &_white, .indexCount = static_cast<std::uint32_t>(list.indices.size())});
    _flat.Draw(list, PixelsToClipSpace(camera.PixelSize()), stats);
}

void Renderer::PrepareTextures(const DrawList& list, DrawStats& stats) {
    std::set<std::string_view> drawn;
    for (const DrawBatch& batch : list.batches) {
        const std::string& name = batch.rendererTexture;
        if (name.starts_with(kModelPrefix) && !_icons.contains(name)) CallAndLog([&] { PrepareIcon(name); });
        // The set has a texture drawn once however many batches of this list show it. Unlike
        // icons, which are kept, it is drawn again on the next call.
        if (!name.starts_with(kTexturePrefix) || !drawn.insert(name).second) continue;
        if (const Camera* camera = Camera::ForTexture(name.substr(kTexturePrefix.size()))) {
            auto& target = _cameraTextures[name];
            Fit(target, camera->PixelSize());
            const Gl::Target& stage = StageFor(*camera, *target);
            DrawWorld(*camera, stage, stats);
            Present(*camera, stage, *target, stats);
        }
    }
}

void Renderer::PrepareIcon(const std::string& spriteName) {
    // Entered first, so that a broken model is reported once and not in every frame.
    const Gl::Texture& texture = _icons[spriteName];
    const Bitmap icon = DrawIcon(*GetModule<Models>().Load(spriteName.substr(kModelPrefix.size())), kIconSize);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kIconSize, kIconSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int row = 0; row < kIconSize; ++row) {
        // The bitmap starts with its top row and GL with the bottom one, so row 0 goes to y = 191.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, kIconSize - 1 - row, kIconSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        &icon.pixels[static_cast<std::size_t>(row) * kIconSize * 4]);
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
}

GLuint Renderer::FindTexture(const std::string& name) const {
    // Gives 0 for a name that has no texture yet, such as one whose camera was not found.
    if (const auto icon = _icons.find(name); icon != _icons.end()) return icon->second;
    const auto target = _cameraTextures.find(name);
    return target != _cameraTextures.end() && target->second ? static_cast<GLuint>(target->second->Picture()) : 0;
}

Bitmap Renderer::DrawIcon(const Model& model, int size) {
    std::vector<MeshInstance> instances;
    AddModel(instances, model, glm::mat4_cast(model.IconRotation()), {}, true);
    Bounds bounds;
    for (const MeshInstance& instance : instances) {
        // Measures the turned vertices themselves, which fits tighter than turning the box around
        // the mesh.
        for (const MeshVertex& vertex : instance.mesh->vertices) bounds.Add(instance.world * Vec4(vertex.position, 1));
    }
    if (bounds.IsEmpty()) bounds = {Vec3(-1), Vec3(1)};

    const int outline = std::max(size / 32, 1);
    // Leaves a margin for the outline: the longer side fills 1 / 1.1 of the picture, so at 192
    // pixels about 8.7 stay free on either side, and the outline takes 192 / 32 = 6.
    const float half = std::max(bounds.Size().x, bounds.Size().y) * 0.55f;
    const Vec3 centre = bounds.Center();
    SceneView view{.viewProjection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                                     bounds.min.z - 1, bounds.max.z + 1),
                   .light = {.sunElevation = 42,
                             .sunHeading = 212,
                             .sky = {0.92f, 0.94f, 1},
                             .bounce = {0.92f, 0.84f, 0.9f},
                             .shadowStrength = 0.6f},
                   .background = {0, 0, 0, 0}};
    for (int corner = 0; corner < 8; ++corner) {
        // Three bits choose the corner: 5 is 101 in binary and takes the largest x and z with the
        // smallest y.
        view.shadowed.push_back(glm::mix(bounds.min, bounds.max, glm::bvec3(corner & 1, corner & 2, corner & 4)));
    }
    const Gl::Target target{glm::ivec2(size)};
    // Counted apart and dropped, so icons do not show in the frame's figures.
    DrawStats stats;
    _models.Draw(instances, view, target, stats);
    target.Resolve();
    Bitmap icon = target.Read();
    Outline(icon, outline);
    return icon;
}

}  // namespace Norvane::Engine
