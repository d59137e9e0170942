/*
 * Reads model files, which are JSON, into a tree of nodes that hold shapes, paint and copies. A
 * file's parameters are settled first, then its entries are read one by one; an entry holds a
 * group, includes another file or names a shape, so reading recurses through groups and files.
 * Colour, flatness and shadow pass down in a scope, while parameters belong to one file. Sizes and
 * counts are checked during the read, but a shape becomes a function that builds its triangles
 * only when called. Each object tracks the keys that were asked for, so it must be read completely
 * before the rest are refused as mistakes.
 */
#include "platform/render/model_file.h"

#include <charconv>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/content.h"

namespace Norvane::Engine {
namespace {

using Shapes::Outline;

// The twelfth include inside another is still read; the thirteenth is refused. This is what stops
// a file that includes itself.
constexpr int kDeepestInclude = 12;
// The limit is for one entry. Groups multiply the copies of what they hold, so a whole model can
// have more.
constexpr int kMostCopies = 4096;

class ModelMistake : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What an entry inherits from the file and the groups around it.
struct Scope {
    // Points at a local of the `ReadFile` call that is running, so nothing that outlives the read
    // may keep it.
    const Json* parameters;
    int depth = 0;
    Color color;
    // Unset leaves the choice to the shape: a rock is flat and a ribbon casts no shadow unless an
    // entry around it says otherwise.
    std::optional<bool> flat, castsShadow;
};

ModelFile ReadFile(std::string_view name, const Json& given, Scope scope);

Mat4 Placement(Vec3 at, Vec3 degrees = Vec3(0), Vec3 scale = Vec3(1)) {
    // A point is scaled first, then turned, then moved.
    return glm::scale(glm::translate(Mat4(1), at) * glm::mat4_cast(FromEuler(degrees)), scale);
}

/// Replaces each "$name" in a value. What follows the name is kept, for shades: "$roof-20".
Json Substituted(const Json& value, const Json& parameters) {
    Json result = value;
    if (value.IsArray()) {
        for (Json& item : result.Items()) item = Substituted(item, parameters);
    } else if (value.IsObject()) {
        for (auto& [key, member] : result.Members()) member = Substituted(member, parameters);
    } else if (value.IsString() && value.AsString().starts_with('$')) {
        const std::string& text = value.AsString();
        // In "$roof-20" the name ends before the sign, so with roof set to "red" the result is
        // "red-20". Names therefore cannot contain + or -. Without a suffix the parameter is
        // copied as it is and keeps its type, so it can be a number or a list.
        const std::size_t end = std::min(text.find_first_of("+-"), text.size());
        const Json* parameter = parameters.Find(std::string_view(text).substr(1, end - 1));
        if (!parameter) throw ModelMistake(fmt::format("there is no parameter \"{}\"", text.substr(0, end)));
        result = end == text.size() ? *parameter : Json(parameter->AsString() + text.substr(end));
    }
    return result;
}

Color ParseColor(std::string_view text) {
    // The last sign is split off and the rest parsed again: "red-20" is red shaded by -0.2, and
    // "red-20+10" lightens that by 0.1. When no whole number follows the sign, the full text is
    // looked up as a name, so a name may contain a hyphen.
    if (const std::size_t sign = text.find_last_of("+-"); sign != std::string_view::npos) {
        int percent = 0;
        const auto [end, error] = std::from_chars(text.data() + sign + 1, text.data() + text.size(), percent);
        if (error == std::errc() && end == text.data() + text.size()) {
            return Shaded(ParseColor(text.substr(0, sign)),
                          static_cast<float>(percent) / (text[sign] == '+' ? 100 : -100));
        }
    }
    const auto color = text.starts_with('#') ? Color::Parse(text) : GetContent().PaletteColor(text);
    if (!color) throw ModelMistake(fmt::format("there is no colour \"{}\"", text));
    return *color;
}

/// From a list of exactly that many numbers, or one number for all.
template <class Vector>
Vector ParseVector(const Json& json) {
    if (json.IsNumber()) return Vector(static_cast<float>(json.AsNumber()));
    if (!json.IsArray() || json.Items().size() != Vector::length()) {
        throw ModelMistake(fmt::format("{} is not a list of {} numbers", json.Dump(), Vector::length()));
    }
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = static_cast<float>(json.Items()[i].AsNumber());
    return vector;
}

template <class Vector>
Vector ParseSize(const Json& json) {
    const auto size = ParseVector<Vector>(json);
    // One component at or below 0 is enough to refuse the whole size.
    if (glm::any(glm::lessThanEqual(size, Vector(0)))) throw ModelMistake("sizes must be above 0");
    return size;
}

template <class Vector>
std::vector<Vector> ParsePoints(const Json& json, std::size_t least) {
    std::vector<Vector> points;
    for (const Json& item : json.Items()) points.push_back(ParseVector<Vector>(item));
    if (points.size() < least) throw ModelMistake(fmt::format("it needs at least {} points", least));
    return points;
}

int ParseCount(const Json& json, int least, int most) {
    // The range, which includes both ends, is checked on 64 bits, so that a huge number is refused
    // before it could be cut down to an int.
    const std::int64_t count = json.AsInteger();
    if (count < least || count > most) throw ModelMistake(fmt::format("{} is not from {} to {}", count, least, most));
    return static_cast<int>(count);
}

int ParseAxis(char letter) {
    if (letter < 'x' || letter > 'z') throw ModelMistake(fmt::format("there is no axis \"{}\"", letter));
    return letter - 'x';
}

bool IsTrue(const Json& json) {
    // Only null, false, 0 and the empty text are false; the text "false" counts as true.
    return !(json.IsNull() || json == Json(false) || json == Json(0) || json == Json(""));
}

/// The members of one object of a model file. It remembers which were asked for, to refuse the others.
class Members {
public:
    // Keeps references, so both values must outlive this object. Parameters changed later are
    // still seen, which `ReadFile` relies on.
    Members(const Json& json, const Json& parameters) : _json(json), _parameters(parameters) {}

    // Gives the value without replacing parameters. Lists of entries are read this way, because
    // each entry replaces its own, and one that is switched off may then name a parameter that
    // does not exist.
    const Json* Raw(std::string_view key) {
        const Json* value = _json.Find(key);
        if (value) _asked.insert(key);
        return value;
    }
    /// Null when absent.
    Json operator[](std::string_view key) {
        const Json* value = Raw(key);
        return value ? Substituted(*value, _parameters) : Json();
    }
    // An explicit null, or a parameter that is null, counts as absent and leads to the fallback.
    // The result is a decayed copy because the value it is parsed from dies on return.
    template <class Parse>
    auto Get(std::string_view key, Parse parse) -> std::optional<std::decay_t<decltype(parse(Json()))>> {
        const Json value = (*this)[key];
        return value.IsNull() ? std::nullopt : std::optional(parse(value));
    }
    float Number(std::string_view key, float fallback) {
        return static_cast<float>(Get(key, std::mem_fn(&Json::AsNumber)).value_or(fallback));
    }
    int Count(std::string_view key, int fallback, int least, int most) {
        return Get(key, [&](const Json& json) { return ParseCount(json, least, most); }).value_or(fallback);
    }
    std::optional<bool> Flag(std::string_view key) { return Get(key, std::mem_fn(&Json::AsBool)); }
    std::optional<Color> Colour(std::string_view key) {
        return Get(key, [](const Json& json) { return ParseColor(json.AsString()); });
    }
    template <class Vector>
    Vector Numbers(std::string_view key, Vector fallback) {
        return Get(key, ParseVector<Vector>).value_or(fallback);
    }
    // Call it after the last key has been read. A key that is only asked for in another case is
    // refused as well, such as "height" on a box.
    void RefuseOthers() const {
        for (const auto& [key, value] : _json.Members()) {
            if (!_asked.contains(key)) throw ModelMistake(fmt::format("\"{}\" means nothing here", key));
        }
    }

private:
    const Json& _json;
    const Json& _parameters;
    // Views of the callers' keys, which must live as long as this object: literals, or keys of the
    // JSON itself.
    std::set<std::string_view> _asked;
};

/// The shape that the entry's first key names; empty when it names none. May change the paint's defaults.
std::function<Surface()> ReadShape(std::string_view kind, Members& entry, ModelNode::Paint& paint) {
    const Json value = entry[kind];
    const auto sides = [&](int fallback) { return entry.Count("sides", fallback, 3, 64); };
    // Small parts get no bevel unless they ask for one: it would triple their triangles unseen.
    const auto bevel = [&](float thinnest) {
        // A thinnest side of 0.5 gives a bevel of 0.08; from about 0.56 upwards the limit of 0.09
        // holds.
        return entry.Number("bevel", thinnest < 0.15f ? 0 : std::min(thinnest * 0.16f, 0.09f));
    };
    const auto outline = [&](bool closed) {
        return Shapes::Rounded(ParsePoints<Vec2>(value, closed ? 3 : 2), entry.Count("round", 0, 0, 4), closed);
    };
    if (kind == "box") {
        const Vec3 size = ParseSize<Vec3>(value);
        return std::bind(Shapes::Box, size, bevel(std::min({size.x, size.y, size.z})), entry.Numbers("taper", Vec2(1)));
    }
    if (kind == "cylinder" || kind == "cone") {
        const Vec2 size = ParseSize<Vec2>(value);
        // A cone is a cylinder whose top radius defaults to 0, so "top" can blunt it.
        return std::bind(Shapes::Cylinder, size.x, entry.Number("top", kind == "cone" ? 0 : size.x), size.y,
                         bevel(std::min(size.x, size.y)), sides(size.x < 0.15f ? 6 : 10));
    }
    if (kind == "sphere" || kind == "dome") {
        const Vec3 radii = ParseSize<Vec3>(value);
        return std::bind(kind == "dome" ? Shapes::Dome : Shapes::Sphere, radii, sides(radii.x < 0.15f ? 6 : 10));
    }
    if (kind == "torus") {
        const Vec2 size = ParseSize<Vec2>(value);
        return std::bind(Shapes::Torus, size.x, size.y, sides(12));
    }
    if (kind == "lathe") return std::bind(Shapes::Lathe, outline(false), sides(10));
    if (kind == "rock") {
        // Just a default: `ReadEntry` applies the scope's flatness after this call.
        paint.flat = true;
        return std::bind(Shapes::Rock, ParseSize<Vec3>(value), entry.Count("seed", 1, 0, 1'000'000));
    }
    if (kind == "prism") {
        const Vec3 size = ParseSize<Vec3>(value);
        // The peak is measured from the middle in half widths: with a width of 4, a peak of 0.5
        // puts the tip at x 1, and 1 puts it above the right end.
        const Outline gable{{-size.x / 2, 0}, {size.x / 2, 0}, {entry.Number("peak", 0) * size.x / 2, size.y}};
        return std::bind(Shapes::Extrusion, gable, size.z, entry.Number("bevel", 0));
    }
    if (kind == "roof") {
        return std::bind(Shapes::Roof, ParseSize<Vec3>(value), entry.Count("rows", 3, 1, 16),
                         entry.Get("thickness", ParseSize<Vec2>).value_or(Vec2(0.16f)).x);
    }
    if (kind == "extrude") {
        return std::bind(Shapes::Extrusion, outline(true), entry.Number("depth", 0.1f), entry.Number("bevel", 0));
    }
    if (kind == "slab" || kind == "disc") {
        Outline rim;
        if (kind == "slab") {
            rim = outline(true);
        } else {
            const Vec2 radii = ParseSize<Vec2>(value);
            const int count = sides(20);
            const float wobble = entry.Number("wobble", 0);
            Random random(entry.Count("seed", 1, 0, 1'000'000));
            for (int i = 0; i < count; ++i) {
                const Vec3 out = AngleAxis(360.0f * static_cast<float>(i) / static_cast<float>(count), kUp) * kForward;
                // A wobble of 0.1 moves each corner to between 90% and 110% of its radius. The
                // seed keeps the outline the same at every load.
                rim.push_back(Vec2(out.x, out.z) * radii * (1 + random.Range(-wobble, wobble)));
            }
            rim = Shapes::Rounded(rim, entry.Count("round", 0, 0, 4), true);
        }
        const float height = entry.Number("height", 0);
        // A low slab lies on the ground like paint, so by default it casts a shadow only when it
        // is higher than 0.1.
        paint.castsShadow = height > 0.1f;
        return std::bind(Shapes::Slab, rim, height, entry.Number("bevel", 0));
    }
    if (kind == "ribbon") {
        paint.castsShadow = false;
        return std::bind(Shapes::Ribbon, outline(false), entry.Number("width", 1));
    }
    if (kind == "rod")
        return std::bind(Shapes::Rod, ParsePoints<Vec3>(value, 2), entry.Number("radius", 0.05f), sides(6));
    // Reached only for an unknown kind; the caller turns the empty function into a mistake.
    return nullptr;
}

/// Moves a shape's middle to its origin, and lays what was its Y along `axis`.
std::function<Surface()> Centred(std::function<Surface()> shape, int axis) {
    // The height is known only once the shape is built, so it is measured inside the returned
    // function.
    return [shape = std::move(shape), axis] {
        const Surface standing = shape();
        // The limits start as opposites, so a shape without triangles gets a shift of 0.
        float low = std::numeric_limits<float>::max(), high = -low;
        for (const auto& triangle : standing.triangles) {
            for (const auto& point : triangle)
                low = std::min(low, point.position.y), high = std::max(high, point.position.y);
        }
        const Vec3 turn = axis == 0 ? Vec3(0, 0, -90) : Vec3(axis == 2 ? 90 : 0, 0, 0);
        Surface centred;
        // The shift comes before the turn: a shape from y 0 to 2 moves down by 1, then tips over.
        // Only its Y is centred.
        centred.Append(standing, Placement(Vec3(0), turn) * Placement(kUp * (-(low + high) / 2)));
        return centred;
    };
}

/// Random places in a rectangle round the origin, kept apart and out of the rectangles to avoid.
std::vector<Mat4> Scatter(Members scatter) {
    const int count = scatter.Count("count", 1, 0, kMostCopies);
    // The area is halved because places lie on both sides of the origin: 10 by 4 gives x from -5
    // to 5 and z from -2 to 2.
    const Vec2 half = scatter.Numbers("area", Vec2(1)) / 2.0f, sizes = scatter.Numbers("scale", Vec2(0.8f, 1.2f));
    const float apart = scatter.Number("apart", 0);
    const auto avoid = scatter.Get("avoid", [](const Json& json) { return ParsePoints<Vec4>(json, 0); });
    Random random(scatter.Count("seed", 1, 0, 1'000'000));
    scatter.RefuseOthers();

    std::vector<Vec2> taken;
    std::vector<Mat4> places;
    // Twenty tries for each place wanted, so a crowded area ends with fewer places instead of
    // looping forever.
    for (int tries = count * 20; tries > 0 && std::ssize(places) < count; --tries) {
        const Vec2 at{random.Range(-half.x, half.x), random.Range(-half.y, half.y)};
        const auto covers = [&](Vec4 zone) { return Rect{{zone.x, zone.y}, {zone.z, zone.w}}.Contains(at); };
        const auto crowds = [&](Vec2 other) { return std::hypot(at.x - other.x, at.y - other.y) < apart; };
        if ((avoid && std::ranges::any_of(*avoid, covers)) || (apart > 0 && std::ranges::any_of(taken, crowds)))
            continue;
        taken.push_back(at);
        const float heading = random.Range(0.0f, 360.0f);
        places.push_back(Placement({at.x, 0, at.y}, kUp * heading, Vec3(random.Range(sizes.x, sizes.y))));
    }
    return places;
}

// Builds the placements from the inside out: the entry's own scale and rotation, then scatter, at,
// places, repeat, ring and mirror. Each step acts on the result of those before it, so changing
// the order changes models. A ring of 4 with "at" [3, 0, 0] stands on a circle of radius 3,
// because the move comes before the turns.
std::vector<Mat4> ReadCopies(Members& entry, const Json& parameters) {
    const Json rotation = entry["rotation"];
    // A single number turns about Y; a list gives all three angles.
    const Vec3 degrees = rotation.IsArray() ? ParseVector<Vec3>(rotation) : kUp * entry.Number("rotation", 0);
    const Vec3 at = entry.Numbers("at", Vec3(0)) + kUp * entry.Number("y", 0);
    std::vector<Mat4> copies{Placement(Vec3(0), degrees, entry.Get("scale", ParseSize<Vec3>).value_or(Vec3(1)))};
    const auto multiply = [&](const std::vector<Mat4>& places) {
        // Checked before the product is built. A step with no places, such as a repeat of 0,
        // leaves no copies at all.
        if (places.size() * copies.size() > kMostCopies) throw ModelMistake("it makes too many copies");
        std::vector<Mat4> more;
        // All earlier copies are repeated for one place before the next. Piece names are dealt out
        // in this order, so a single copy mirrored once takes the first name and its reflection
        // the second.
        for (const Mat4& place : places) {
            for (const Mat4& copy : copies) more.push_back(place * copy);
        }
        copies = std::move(more);
    };
    const auto multiplyBy = [&](int count, const std::function<Mat4(float)>& place) {
        std::vector<Mat4> places;
        for (int i = 0; i < count; ++i) places.push_back(place(static_cast<float>(i)));
        multiply(places);
    };

    if (const Json scatter = entry["scatter"]; !scatter.IsNull()) multiply(Scatter({scatter, parameters}));
    multiply({Placement(at)});
    if (const Json list = entry["places"]; !list.IsNull()) {
        std::vector<Mat4> places;
        for (const Json& place : list.Items()) {
            // The defaults are a heading of 0 and a scale of 1, so [2, 0, 5] is just a position.
            std::array<float, 5> v{0, 0, 0, 0, 1};
            const Json::Array& numbers = place.Items();
            if (numbers.size() < 3 || numbers.size() > v.size()) throw ModelMistake("a place has 3 to 5 numbers");
            std::ranges::transform(numbers, v.begin(), [](const Json& n) { return static_cast<float>(n.AsNumber()); });
            places.push_back(Placement({v[0], v[1], v[2]}, kUp * v[3], Vec3(v[4])));
        }
        multiply(places);
    }
    if (const Json repeat = entry["repeat"]; !repeat.IsNull()) {
        const Json::Array& pairs = repeat.Items();
        if (pairs.size() % 2 != 0) throw ModelMistake("\"repeat\" takes pairs of a count and a step");
        // Pairs multiply each other: [3, [2, 0, 0], 2, [0, 0, 4]] makes a row at x 0, 2 and 4, and
        // the same row again at z 4, six copies in all.
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            const Vec3 step = ParseVector<Vec3>(pairs[i + 1]);
            multiplyBy(ParseCount(pairs[i], 0, kMostCopies), [&](float index) { return Placement(step * index); });
        }
    }
    // Without a ring, "about" and "step" are not asked for, so they are refused. By default the
    // copies share a full turn: 4 stand at 0, 90, 180 and 270 degrees.
    if (const int count = entry.Count("ring", 0, 0, kMostCopies)) {
        const std::string about = entry.Get("about", std::mem_fn(&Json::AsString)).value_or("y");
        Vec3 step{0};
        step[ParseAxis(about[0])] = entry.Number("step", 360.0f / static_cast<float>(count));
        multiplyBy(count, [&](float index) { return Placement(Vec3(0), step * index); });
    }
    for (const char letter : entry.Get("mirror", std::mem_fn(&Json::AsString)).value_or("")) {
        Mat4 mirror{1};
        // Negating one column reflects across the plane through the origin. Each letter doubles
        // the copies, so "xz" gives four times as many.
        mirror[ParseAxis(letter)] *= -1;
        multiply({Mat4(1), mirror});
    }
    return copies;
}

void ReadEntries(const Json& list, const Scope& scope, ModelNode& parent);

// The scope is a copy, so what an entry sets reaches what is inside it but not the entries that
// follow.
std::optional<ModelNode> ReadEntry(const Json& json, Scope scope) {
    Members entry(json, *scope.parameters);
    // A missing "if" keeps the entry, while one whose value is null drops it; `Raw` tells the two
    // apart. A dropped entry has none of its other keys checked.
    if ((entry.Raw("if") && !IsTrue(entry["if"])) || IsTrue(entry["unless"])) return std::nullopt;
    scope.color = entry.Colour("color").value_or(scope.color);
    if (const auto flat = entry.Flag("flat")) scope.flat = flat;
    if (const auto shadow = entry.Flag("shadow")) scope.castsShadow = shadow;

    ModelNode node;
    if (const Json piece = entry["piece"]; !piece.IsNull()) {
        for (const Json& name : piece.IsArray() ? piece.Items() : Json::Array{piece}) {
            node.pieceNames.push_back(name.AsString());
        }
        node.hidden = entry.Flag("hidden").value_or(false);
        node.hasPieces = true;
    }
    if (const Json* group = entry.Raw("group")) {
        ReadEntries(*group, scope, node);
    } else if (const Json include = entry["include"]; !include.IsNull()) {
        // Counted in this entry's own scope, so it measures nesting and not the number of
        // includes.
        if (++scope.depth > kDeepestInclude) throw ModelMistake("models include each other without end");
        node.children.push_back(ReadFile(include.AsString(), entry["with"], scope).root);
        node.hasPieces |= node.children.back().hasPieces;
    } else {
        if (json.Members().empty()) throw ModelMistake("it is empty");
        // The shape has to be the entry's first key; options such as "color" come after it.
        const std::string& kind = json.Members().front().first;
        ModelNode::Paint& paint = node.paint;
        node.shape = ReadShape(kind, entry, paint);
        if (!node.shape) throw ModelMistake(fmt::format("its first key, \"{}\", is no shape", kind));
        const auto axis = entry.Get("axis", [](const Json& name) { return ParseAxis(name.AsString()[0]); });
        // Naming an axis also centres the shape, while "center" alone leaves it upright.
        if (entry.Flag("center").value_or(false) || axis) node.shape = Centred(node.shape, axis.value_or(1));
        paint.color = scope.color;
        paint.ends = entry.Colour("ends");
        paint.fade = entry.Colour("fade");
        paint.glow = entry.Number("glow", 0);
        // `ReadShape` must have run by now, since its defaults stand where the scope sets nothing.
        paint.flat = scope.flat.value_or(paint.flat);
        paint.castsShadow = scope.castsShadow.value_or(paint.castsShadow);
    }
    // Written in percent: 5 becomes 0.05, and a copy's shade then shifts by up to that much either
    // way.
    node.vary = entry.Number("vary", 0) / 100;
    node.copies = ReadCopies(entry, *scope.parameters);
    entry.RefuseOthers();
    return node;
}

void ReadEntries(const Json& list, const Scope& scope, ModelNode& parent) {
    int number = 0;
    for (const Json& json : list.Items()) {
        // Counts from 1 and includes dropped entries, so the number matches the place in the file.
        // Groups add theirs in front, as in "shape 2: shape 1: ...".
        ++number;
        try {
            if (auto node = ReadEntry(json, scope)) {
                // Passed up through every group, because the walk that lists pieces skips nodes
                // without this flag.
                parent.hasPieces |= node->hasPieces;
                parent.children.push_back(std::move(*node));
            }
        } catch (const std::runtime_error& error) {
            throw ModelMistake(fmt::format("shape {}: {}", number, error.what()));
        }
    }
}

ModelFile ReadFile(std::string_view name, const Json& given, Scope scope) {
    const std::string path = ModelFile::PathOf(name);
    const Json& json = GetContent().ReadJson(path);
    try {
        Json parameters = json["params"];
        Members members(json, parameters);
        // Marks the key as asked for, or `RefuseOthers` would reject it.
        members.Raw("params");
        for (const auto& [key, value] : given.IsNull() ? Json::Object() : given.Members()) {
            // Only parameters that the file declares can be given, which catches misspelt names; a
            // given value then replaces the default.
            if (!parameters.Find(key)) throw ModelMistake(fmt::format("there is no parameter \"{}\"", key));
            parameters.Set(key, value);
        }
        scope.parameters = &parameters;

        ModelFile file;
        file.iconRotation = members.Numbers("icon", file.iconRotation);
        // The root needs this one copy even at scale 1, since a node without copies places
        // nothing.
        file.root.copies = {glm::scale(Mat4(1), members.Get("scale", ParseSize<Vec3>).value_or(Vec3(1)))};
        const Json* shapes = members.Raw("shapes");
        if (!shapes) throw ModelMistake("it has no \"shapes\"");
        members.RefuseOthers();
        ReadEntries(*shapes, scope, file.root);
        return file;
    } catch (const std::runtime_error& error) {
        throw ContentError(fmt::format("{}: {}", path, error.what()));
    }
}

}  // namespace

std::string ModelFile::PathOf(std::string_view name) {
    return fmt::format("models/{}.jsonc", name.substr(0, name.find('?')));
}

ModelFile ModelFile::Read(std::string_view name, const Json& parameters) {
    Json given = parameters;
    for (std::size_t at = name.find('?'); at != std::string_view::npos;) {
        const std::size_t next = name.find('&', at + 1);
        // After the last pair `next` is npos, the length runs past the end, and substr cuts it to
        // what is left. The loop then stops.
        const std::string_view pair = name.substr(at + 1, next - at - 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) throw ContentError(fmt::format("model {}: \"=\" is missing", name));
        // A value that does not read as JSON is a text, so "?roof=water" needs no quotes.
        const std::string_view text = pair.substr(equals + 1);
        // "hoops=3" gives a number and "body=roof" a text. Values in the name are set last, so
        // they win over the same key in `parameters`.
        given.Set(pair.substr(0, equals), Json::TryParse(text).value_or(Json(text)));
        at = next;
    }
    return ReadFile(name, given, {});
}

Color Shaded(Color color, float amount) {
    // Channels of 0.5 show both ways: an amount of 0.2 lifts red to about 0.60 and blue only to
    // 0.59, and -0.2 takes all three down to about 0.36.
    const Vec3 rgb{color.r, color.g, color.b};
    // Light leans to cream and shade to a deeper hue.
    const Vec3 shaded = amount >= 0 ? Lerp(rgb, Vec3(1, 1, 0.9f), amount * 0.7f) * (1 + amount * 0.3f)
                                    : glm::pow(rgb, Vec3(1 - amount * 1.6f)) * (1 + amount * 0.55f);
    // Lightening can push a channel above 1, hence the clamp. Alpha stays as it was.
    return {Clamp01(shaded.r), Clamp01(shaded.g), Clamp01(shaded.b), color.a};
}

}  // namespace Norvane::Engine
