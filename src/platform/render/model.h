// Models are files of shapes under content/models/; docs/models.md describes them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/core/json.h"
#include "platform/core/math.h"

namespace Norvane::Engine {

struct ModelNode;

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};

    void Add(Vec3 point) { min = glm::min(min, point), max = glm::max(max, point); }
    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

struct MeshVertex {
    Vec3 position, normal;
    /// Red, green, blue, and how much it glows.
    std::array<std::uint8_t, 4> color;
    std::uint8_t opacity = 255;
};

/// Triangles that run clockwise as seen from outside.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// The triangles that cast shadows come first, and take this many indices.
    std::size_t shadowIndexCount = 0;
    Bounds bounds;
};

/// A model with its parameters applied. Its meshes are baked when they are first asked for.
class Model {
public:
    struct Piece {
        std::string name;
        /// The index of the piece that carries it.
        std::size_t parent = 0;
        /// In the model's space. At rest a piece is neither turned nor scaled.
        Vec3 pivot{0};
        bool hidden = false;
    };

    Model(std::shared_ptr<const ModelNode> root, Vec3 iconRotation);

    /// Parents first. The first has no name, and holds whatever is in no other.
    const std::vector<Piece>& Pieces() const { return _pieces; }
    /// Relative to the piece's pivot. A piece that covers much ground is cut up, so that it can be culled in parts.
    std::span<const Mesh> MeshesOf(std::size_t piece) const;
    /// Of all pieces at rest. Worked out when first asked for.
    Bounds GetBounds() const;
    int TriangleCount() const;
    /// How it is turned before a viewer who looks along Z when it serves as an icon.
    Quat IconRotation() const;

private:
    std::shared_ptr<const ModelNode> _root;
    Vec3 _iconRotation;
    std::vector<Piece> _pieces;
    mutable std::vector<std::vector<Mesh>> _meshes;
    mutable std::optional<Bounds> _bounds;
};

/// `GetModule<Models>()`. A model stays loaded as long as the runtime.
class Models {
public:
    /// "props/barrel" is models/props/barrel.jsonc. Parameters that are plain texts or numbers may also follow the
    /// name: "props/barrel?body=roof&hoops=3". Throws `ContentError`.
    std::shared_ptr<const Model> Load(std::string_view name, const Json& parameters = {});

private:
    std::unordered_map<std::string, std::shared_ptr<const Model>> _loaded;
};

bool ModelExists(std::string_view name);

}  // namespace Norvane::Engine
