/*
 * Turns a tree of model nodes into named pieces and triangle meshes. Constructing a model walks
 * the tree without its shapes, which yields just the names, parents and pivots; the first request
 * for meshes, bounds or a triangle count walks it again with shapes and bakes them. Both walks
 * must number the pieces alike, because meshes are looked up by piece index. Baking welds the
 * corners of a shape once, then adds its copies to meshes chosen by piece and by square of ground.
 */
#include "platform/render/model.h"

#include <cstring>
#include <map>

#include "platform/core/random.h"
#include "platform/render/model_file.h"
#include "platform/scene/content.h"

namespace Norvane::Engine {
namespace {

// The side of the squares of ground into which a wide piece is cut.
constexpr float kCellSize = 8;

/// One copy of a shape, in the model's space.
struct PlacedShape {
    const ModelNode* node;
    Mat4 placement;
    std::size_t piece;
    float shade;
};

/// Unfolds a model's groups and copies into its pieces and, when they are wanted, its shapes.
class Unfolding {
public:
    Unfolding(const ModelNode& root, bool withShapes) : _withShapes(withShapes) { Walk(root, Mat4(1), 0, 0); }

    std::vector<Model::Piece> pieces{1};
    std::vector<PlacedShape> shapes;

private:
    void Walk(const ModelNode& node, const Mat4& parent, std::size_t parentPiece, float parentShade) {
        // A node without `hasPieces` has none below it either, so skipping it leaves the piece
        // numbers as they are in the walk with shapes.
        if (!_withShapes && !node.hasPieces) return;
        for (std::size_t i = 0; i < node.copies.size(); ++i) {
            const Mat4 placement = parent * node.copies[i];
            const float shade = parentShade + _random.Range(-node.vary, node.vary);
            std::size_t piece = parentPiece;
            if (!node.pieceNames.empty()) {
                // Copies take the names in turn, and a repeated name gets a number: three copies
                // that share the names a and b become a, b and a2.
                const std::string& name = node.pieceNames[i % node.pieceNames.size()];
                const int use = ++_nameUses[name];
                piece = pieces.size();
                pieces.push_back({use > 1 ? name + std::to_string(use) : name, parentPiece, placement[3], node.hidden});
            }
            if (node.shape && _withShapes) shapes.push_back({&node, placement, piece, shade});
            for (const ModelNode& child : node.children) Walk(child, placement, piece, shade);
        }
    }

    bool _withShapes;
    // The fixed seed gives a model the same shades each time it is baked.
    Random _random{7};
    std::map<std::string, int> _nameUses;
};

std::uint8_t ToByte(float value) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
    return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f);
}

/// A shape in its own space, with the corners that its triangles share welded.
struct WeldedShape {
    explicit WeldedShape(const ModelNode& node);

    std::vector<Surface::Point> points;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
};

WeldedShape::WeldedShape(const ModelNode& node) {
    std::map<std::array<int, 7>, std::uint32_t> known;
    for (auto triangle : node.shape().triangles) {
        auto& [a, b, c] = triangle;
        Vec3 facing = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        // Shapes may give their corners in either order; the swap leaves cross(b - a, c - a) on
        // the side of the normals.
        if (glm::dot(facing, a.normal + b.normal + c.normal) < 0) {
            std::swap(b, c);
            facing = -facing;
        }
        for (Surface::Point& point : triangle) {
            if (node.paint.flat) point.normal = facing;
            // Corners merge when position and normal round to the same steps and `onEnd` agrees,
            // since it can decide the colour. A coordinate of 0.5 becomes 2048. The flat normal
            // has to be set before this, so that the edges of a flat shape stay hard.
            const glm::ivec3 at = glm::round(point.position * 4096.0f), normal = glm::round(point.normal * 64.0f);
            const auto [entry, isNew] = known.try_emplace({at.x, at.y, at.z, normal.x, normal.y, normal.z, point.onEnd},
                                                          static_cast<std::uint32_t>(points.size()));
            if (isNew) points.push_back(point);
            indices.push_back(entry->second);
            bounds.Add(point.position);
        }
    }
}

void AddShape(Mesh& mesh, const PlacedShape& placed, const WeldedShape& shape, Vec3 pivot) {
    const ModelNode::Paint& paint = placed.node->paint;
    // The inverse transpose keeps normals square to their surface when a copy is stretched
    // unevenly.
    const glm::mat3 linear(placed.placement), forNormals = glm::transpose(glm::inverse(linear));
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Surface::Point& point : shape.points) {
        Color color = paint.color;
        // The fade runs over the shape's own height before placement, so a tilted copy carries it
        // along. The end colour replaces the fade, and the copy's shade goes over both.
        if (paint.fade)
            color = Lerp(color, *paint.fade, InverseLerp(shape.bounds.min.y, shape.bounds.max.y, point.position.y));
        if (paint.ends && point.onEnd) color = *paint.ends;
        if (placed.shade != 0) color = Shaded(color, placed.shade);
        const Vec3 position = Vec3(placed.placement * Vec4(point.position, 1)) - pivot;
        mesh.vertices.push_back({position,
                                 Normalized(forNormals * point.normal),
                                 {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(paint.glow)}});
        mesh.bounds.Add(position);
    }
    const std::size_t start = mesh.indices.size();
    for (const std::uint32_t index : shape.indices) mesh.indices.push_back(first + index);
    // Mirroring turns triangles inside out. Reversing the copy's whole index range flips each one
    // back: a b c, d e f becomes f e d, c b a.
    if (glm::determinant(linear) < 0)
        std::reverse(mesh.indices.begin() + static_cast<std::ptrdiff_t>(start), mesh.indices.end());
    // This count holds only while the shapes that cast shadows are added before the others, as
    // `Bake` arranges.
    if (paint.castsShadow) mesh.shadowIndexCount = mesh.indices.size();
}

std::vector<std::vector<Mesh>> Bake(const ModelNode& root) {
    Unfolding model(root, true);
    // What casts no shadow is mostly ground, in layers: the higher go first, so that what they hide is never shaded.
    const auto ground = std::ranges::partition(model.shapes, [](auto& s) { return s.node->paint.castsShadow; });
    std::ranges::sort(ground, std::greater(), [](const PlacedShape& shape) { return shape.placement[3].y; });

    std::map<const ModelNode*, WeldedShape> welded;
    std::vector<std::map<std::array<int, 3>, Mesh>> cells(model.pieces.size());
    for (const PlacedShape& placed : model.shapes) {
        const WeldedShape& shape = welded.try_emplace(placed.node, *placed.node).first->second;
        if (shape.indices.empty()) continue;
        const Vec3 pivot = model.pieces[placed.piece].pivot;
        const Vec3 middle = Vec3(placed.placement * Vec4(shape.bounds.Center(), 1)) - pivot;
        const glm::ivec3 cell = glm::round(middle / kCellSize);
        // A shape whose placed diagonal is over 12 shares one mesh with the piece's other wide
        // shapes: a flat 10 by 10 has 14.1 and is wide, 8 by 8 has 11.3 and is not. The rest go by
        // their middle, where an x of 13 gives cell 2, from 12 to 20.
        const bool wide = glm::length(glm::mat3(placed.placement) * shape.bounds.Size()) > 1.5f * kCellSize;
        AddShape(cells[placed.piece][wide ? std::array{0, 0, 1} : std::array{cell.x, cell.z, 0}], placed, shape, pivot);
    }

    std::vector<std::vector<Mesh>> meshes(cells.size());
    for (std::size_t piece = 0; piece < cells.size(); ++piece) {
        for (auto& [cell, mesh] : cells[piece]) meshes[piece].push_back(std::move(mesh));
    }
    return meshes;
}

}  // namespace

Model::Model(std::shared_ptr<const ModelNode> root, Vec3 iconRotation)
    : _root(std::move(root)), _iconRotation(iconRotation), _pieces(Unfolding(*_root, false).pieces) {}

std::span<const Mesh> Model::MeshesOf(std::size_t piece) const {
    // Every model has at least piece 0, so the list is empty only before the first bake.
    if (_meshes.empty()) _meshes = Bake(*_root);
    return _meshes[piece];
}

Bounds Model::GetBounds() const {
    // Asked for every frame by whatever measures where a model is drawn; the pieces never change once loaded.
    if (_bounds) return *_bounds;
    Bounds bounds;
    for (std::size_t piece = 0; piece < _pieces.size(); ++piece) {
        for (const Mesh& mesh : MeshesOf(piece)) {
            // Mesh bounds are relative to the pivot, and a piece at rest is only moved, so adding
            // the pivot is enough. Hidden pieces count too.
            bounds.Add(mesh.bounds.min + _pieces[piece].pivot);
            bounds.Add(mesh.bounds.max + _pieces[piece].pivot);
        }
    }
    _bounds = bounds;
    return bounds;
}

int Model::TriangleCount() const {
    std::size_t indices = 0;
    for (std::size_t piece = 0; piece < _pieces.size(); ++piece) {
        for (const Mesh& mesh : MeshesOf(piece)) indices += mesh.indices.size();
    }
    return static_cast<int>(indices / 3);
}

Quat Model::IconRotation() const {
    // The rightmost turn is applied first: about up, then right, then forward.
    return AngleAxis(_iconRotation.z, kForward) * AngleAxis(-_iconRotation.x, kRight) * AngleAxis(_iconRotation.y, kUp);
}

std::shared_ptr<const Model> Models::Load(std::string_view name, const Json& parameters) {
    // The entry is made before the file is read. If reading throws, it stays null and the next
    // call tries again.
    auto& model = _loaded[std::string(name) + (parameters.IsNull() ? "" : parameters.Dump())];
    if (!model) {
        ModelFile file = ModelFile::Read(name, parameters);
        model = std::make_shared<Model>(std::make_shared<ModelNode>(std::move(file.root)), file.iconRotation);
    }
    return model;
}

bool ModelExists(std::string_view name) {
    return GetContent().Exists(ModelFile::PathOf(name));
}

}  // namespace Norvane::Engine
