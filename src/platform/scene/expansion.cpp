/*
 * Expands a file in two stages. `Expander::Apply` first fills in the parameters of one file
 * through a `Scope`, then `Expand` replaces each object that has a "template" by that template's
 * own expansion, with the placement's changes merged over it. Placements were substituted with the
 * file they stand in, so the values they pass on are already final. One budget runs through all
 * the files of a call. Problems travel up as JSON errors that gain file and object names on the
 * way, until `ExpandScene` or `ExpandTemplate` turns them into a `ContentError`.
 */
#include "platform/scene/expansion.h"

#include <fmt/core.h>

#include <charconv>

namespace Norvane::Engine {
namespace {

// Counts templates within templates, not levels of children.
constexpr int kDeepestTemplate = 40;
constexpr std::int64_t kMostRepeats = 2000;
/// Bounds the work that repeats within repeats can ask for.
constexpr int kMostValues = 2'000'000;

[[noreturn]] void Fail(const std::string& problem) {
    throw JsonMappingError(problem);
}

// Null, false, 0, "", [] and {} count as false. The strings "false" and "0" are not empty, so they
// count as true.
bool IsTrue(const Json& value) {
    switch (value.Kind()) {
        case JsonKind::Null: return false;
        case JsonKind::Boolean: return value.AsBool();
        case JsonKind::String: return !value.AsString().empty();
        case JsonKind::Array: return !value.Items().empty();
        case JsonKind::Object: return !value.Members().empty();
        default: return value.AsNumber() != 0;
    }
}

// True for a string that is a parameter as a whole, such as "$count"; "$5" and "${count}" are
// plain text here. The whole rest is taken as the path, so "$count items" looks for a parameter
// "count items"; mixed text needs the braces.
bool IsParameter(const Json& value) {
    if (!value.IsString()) return false;
    const std::string& text = value.AsString();
    return text.size() > 1 && text[0] == '$' && (std::isalpha(static_cast<unsigned char>(text[1])) || text[1] == '_');
}

/// The parameters in force in one file.
class Scope {
public:
    // The budget belongs to the `Expander`, so the scopes of nested templates draw on the same
    // count.
    explicit Scope(int& budget) : _budget(budget) {}

    // Adds without replacing. `Lookup` searches from the back, so the newest value of a name hides
    // older ones until it is popped.
    void Define(std::string name, Json value) { _values.emplace_back(std::move(name), std::move(value)); }

    // A whole "$count" keeps its type, while text around it makes a string: with count 3, "$count"
    // gives the number 3 and "${count}" the string "3". A value that was looked up is not
    // substituted again.
    Json Substitute(const Json& value) {
        if (--_budget < 0) Fail("it expands to too much");
        if (IsParameter(value)) return Lookup(std::string_view(value.AsString()).substr(1));
        if (value.IsString()) return Interpolate(value.AsString());
        if (value.IsArray()) return SubstituteList(value);
        return value.IsObject() ? SubstituteObject(value) : value;
    }

private:
    // Follows a dotted path: "item.costs.0" finds the parameter "item", then its member "costs",
    // then the first element. An unknown parameter fails, but an index outside its list gives
    // null.
    const Json& Lookup(std::string_view path) const {
        static const Json kNull;
        std::string_view step = path.substr(0, path.find('.'));
        const auto found = std::ranges::find(_values.rbegin(), _values.rend(), step, &Json::Member::first);
        if (found == _values.rend()) Fail(fmt::format("there is no parameter \"{}\"", step));
        const Json* value = &found->second;
        while (step.size() < path.size()) {
            path.remove_prefix(step.size() + 1);
            step = path.substr(0, path.find('.'));
            if (value->IsArray()) {
                // Starts out of range: `from_chars` leaves it alone when the step is no number,
                // and the result is then null.
                std::size_t index = value->Items().size();
                std::from_chars(step.data(), step.data() + step.size(), index);
                value = index < value->Items().size() ? &value->Items()[index] : &kNull;
            } else {
                value = &(*value)[step];
            }
        }
        return *value;
    }

    // Replaces "${path}" and turns "$$" into "$": with price 5, "Costs $$${price}" becomes "Costs
    // $5". A lone "$", or a "${" that is never closed, stays as text.
    std::string Interpolate(std::string_view text) const {
        std::string result;
        for (std::size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
            result += text.substr(0, dollar);
            text.remove_prefix(dollar);
            const std::size_t close = text.find('}');
            if (text.starts_with("${") && close != std::string_view::npos) {
                const Json& value = Lookup(text.substr(2, close - 2));
                // Null adds nothing; lists and objects are written as JSON text.
                result += value.IsString() ? value.AsString() : value.IsNull() ? "" : value.Dump();
                text.remove_prefix(close + 1);
            } else {
                result += '$';
                text.remove_prefix(text.starts_with("$$") ? 2 : 1);
            }
        }
        return result += text;
    }

    /// Calls `emit` once for each copy that the value's "each", "if" and "unless" ask for.
    void Repeat(const Json& value, const std::function<void()>& emit) {
        // Runs anew for each copy, after the loop has defined its item, so that "if" and "unless"
        // can test the item. "unless" is not even substituted when "if" has failed.
        const auto emitIfWanted = [&] {
            const Json *condition = value.Find("if"), *exception = value.Find("unless");
            if ((!condition || IsTrue(Substitute(*condition))) && !(exception && IsTrue(Substitute(*exception))))
                emit();
        };
        if (!value.Find("each")) return emitIfWanted();

        const Json over = Substitute(value["each"]);
        // A number counts up from zero: "each": 3 gives the items 0, 1 and 2. Null, zero and
        // negative numbers give no copies.
        const std::int64_t count = over.IsNull() ? 0 : over.IsArray() ? std::ssize(over.Items()) : over.AsInteger();
        if (count > kMostRepeats) Fail("\"each\" repeats too often");
        const std::string item = value.Find("as") ? value["as"].AsString() : "item";
        for (std::int64_t index = 0; index < count; ++index) {
            // Charged per round, so rounds that "if" turns down cost something too.
            if (--_budget < 0) Fail("it expands to too much");
            Define(item, over.IsArray() ? over.Items()[index] : Json(index));
            // The default "item" comes with "index"; "as": "row" defines "row" and "rowIndex".
            Define(item == "item" ? "index" : item + "Index", index);
            emitIfWanted();
            // Pops exactly the two values defined above; the numbers must stay in step. After a
            // throw they remain, but `Apply` then drops the whole scope.
            _values.resize(_values.size() - 2);
        }
    }

    Json SubstituteList(const Json& list) {
        Json result = Json::Array();
        for (const Json& item : list.Items()) {
            // Splices a list in place: with extras [3, 4], [1, "...$extras"] becomes [1, 3, 4]. A
            // null list adds nothing.
            if (item.IsString() && item.AsString().starts_with("...$")) {
                const Json& spread = Lookup(std::string_view(item.AsString()).substr(4));
                if (spread.IsNull()) continue;
                for (const Json& element : spread.Items()) result.Append(element);
            } else {
                Repeat(item, [&] { result.Append(Substitute(item)); });
            }
        }
        return result;
    }

    Json SubstituteObject(const Json& object) {
        Json result = Json::Object();
        for (const auto& [key, member] : object.Members()) {
            // These steer `Repeat`, which has read them from the object before it comes here, and
            // must not reach the result.
            if (key == "if" || key == "unless" || key == "each" || key == "as") continue;
            Repeat(member, [&] {
                Json value = Substitute(member);
                // A null parameter leaves the member out, as if it had not been written. A literal
                // null stays, since `MergeComponents` takes it as the order to remove a component.
                if (value.IsNull() && IsParameter(member)) return;
                // The members of the value join this object, over those of the same name set so
                // far. The rest of the key is not used.
                if (key.starts_with("...")) {
                    for (auto& [spreadKey, spread] : value.Members()) result.Set(spreadKey, std::move(spread));
                    return;
                }
                std::string name = Interpolate(key);
                // Keeps the copies apart when their keys come out the same: a second "Label" in a
                // result that has three members becomes "Label#3". Keys that contain "${index}"
                // differ already.
                if (member.Find("each") && result.Find(name)) name += fmt::format("#{}", result.Members().size());
                result.Set(name, std::move(value));
            });
        }
        return result;
    }

    Json::Object _values;
    int& _budget;
};

class Expander {
public:
    explicit Expander(Content& content) : _content(content) {}

    /// The file without its "params", which are filled in from `given` and the defaults.
    Json Apply(const std::string& file, const std::string& name, const Json& given) {
        // A copy, because "params" is removed below and the cached document must stay whole for
        // the next use.
        Json body = _content.ReadJson(file);
        try {
            Scope scope(_budget);
            // Comes first, so that defaults can use "$name" and a declared parameter called "name"
            // hides it.
            scope.Define("name", name);
            const Json declared = body.Find("params") ? body["params"] : Json::Object();
            if (!given.IsNull()) {
                for (const auto& [key, value] : given.Members()) {
                    // A misspelled parameter is reported here instead of leaving the default in
                    // force unnoticed.
                    if (!declared.Find(key)) Fail(fmt::format("there is no parameter \"{}\"", key));
                }
            }
            for (const auto& [key, fallback] : declared.Members()) {
                const Json* value = given.Find(key);
                if (!value && fallback == "$required") Fail(fmt::format("the parameter \"{}\" must be given", key));
                // Parameters are defined in the order of declaration, so a default can refer to
                // those above it but not to those below. A null that was given counts as given and
                // keeps the default out.
                scope.Define(key, value ? *value : scope.Substitute(fallback));
            }
            if (!body.IsObject()) Fail("expected an object");
            body.Remove("params");
            return scope.Substitute(body);
        } catch (const JsonError& error) {
            Fail(fmt::format("{}: {}", file, error.what()));
        }
    }

    Json Expand(Json object, int depth) {
        // Copied before `object` is moved from, since the handler below still needs it.
        const std::string name = object["name"].IsString() ? object["name"].AsString() : "";
        try {
            if (!object.IsObject()) Fail("expected an object");
            // The placement's own children are expanded here; those of the template are expanded
            // within `Place`, before the two lists are joined.
            ExpandAll(object.Find("children"), depth);
            return object.Find("template") ? Place(std::move(object), depth) : std::move(object);
        } catch (const JsonError& error) {
            // Names are put in front only down to the third nested template, which keeps the
            // message short.
            if (name.empty() || depth > 3) throw;
            Fail(fmt::format("{}: {}", name, error.what()));
        }
    }

    // Takes the result of `Find` directly: null means that there is no such list.
    void ExpandAll(Json* objects, int depth) {
        if (!objects) return;
        for (Json& object : objects->Items()) object = Expand(std::move(object), depth);
    }

private:
    Json Place(Json placement, int depth) {
        const std::string templateName = placement["template"].AsString();
        const std::string file = TemplateFile(templateName);
        if (!_content.Exists(file)) Fail(fmt::format("there is no template \"{}\"", templateName));
        if (depth == kDeepestTemplate) Fail(fmt::format("the template \"{}\" contains itself", templateName));

        // The name must be known before `Apply`, which offers it as "$name". It comes from the
        // placement, else from the template as written, else from the last step of the path:
        // "ui/Button" gives "Button".
        const Json& givenName = placement.Find("name") ? placement["name"] : _content.ReadJson(file)["name"];
        const std::string name =
            givenName.IsString() ? givenName.AsString() : templateName.substr(templateName.rfind('/') + 1);
        Json object = Apply(file, name, placement["with"]);
        if (placement.Find("name") || !object.Find("name")) object.Set("name", name);
        // The template may itself place another one. It is expanded fully before the merge, so
        // that "edit" can reach children from the inner templates too.
        object = Expand(std::move(object), depth + 1);
        // Set after the expansion, so it replaces the file of an inner template: the object names
        // the outermost one.
        object.Set(kSourceFileKey, file);

        // Both have done their work and would otherwise be merged into the object as members.
        placement.Remove("template");
        placement.Remove("with");
        Merge(object, std::move(placement), depth);
        return object;
    }

    // Children are added to those present, components are merged by type and "rect" by member;
    // anything else replaces the old value. Where the object has no such member, the change is
    // taken whole.
    void Merge(Json& object, Json changes, int depth) {
        for (auto& [key, value] : changes.Members()) {
            Json* existing = object.Find(key);
            if (key == "edit") continue;
            if (key == "children" && existing) {
                for (Json& child : value.Items()) existing->Append(std::move(child));
            } else if (key == "components" && existing) {
                MergeComponents(*existing, std::move(value));
            } else if (key == "rect" && existing) {
                MergeMembers(*existing, std::move(value));
            } else {
                object.Set(key, std::move(value));
            }
        }
        // Comes after the loop, so that a path can also lead to children the placement has just
        // added.
        if (Json* edits = changes.Find("edit")) {
            for (auto& [path, edit] : edits->Members()) {
                // `Expand` looks only under "children", so objects added through an edit have not
                // been expanded yet.
                ExpandAll(edit.Find("children"), depth);
                Merge(Descendant(object, path), std::move(edit), depth);
            }
        }
    }

    static void MergeComponents(Json& components, Json changes) {
        for (auto& [type, fields] : changes.Members()) {
            if (fields.IsNull()) {
                components.Remove(type);
            } else if (Json* existing = components.Find(type)) {
                MergeMembers(*existing, std::move(fields));
            } else {
                components.Set(type, std::move(fields));
            }
        }
    }

    // Goes one level deep: {"size": 10, "text": "A"} changed by {"text": "B"} keeps its size, but
    // a nested object is replaced as a whole.
    static void MergeMembers(Json& object, Json changes) {
        for (auto& [key, value] : changes.Members()) object.Set(key, std::move(value));
    }

    // Takes one step per call: "Panel/Title" finds the child "Panel", then looks for "Title" below
    // it. The first child of a name is taken, with no return to a later one of the same name.
    static Json& Descendant(Json& object, std::string_view path) {
        const std::string_view name = path.substr(0, path.find('/'));
        if (Json* children = object.Find("children")) {
            for (Json& child : children->Items()) {
                if (child["name"] == name)
                    return name == path ? child : Descendant(child, path.substr(name.size() + 1));
            }
        }
        Fail(fmt::format("there is no child \"{}\" to edit", name));
    }

    Content& _content;
    int _budget = kMostValues;
};

}  // namespace

std::string TemplateFile(std::string_view name) {
    return fmt::format("templates/{}.jsonc", name);
}

// A scene is given no parameters, so its own "params" take their defaults, and a "$required" one
// makes it fail.
Json ExpandScene(Content& content, const std::string& file) {
    Expander expander(content);
    std::string context;
    try {
        Json scene = expander.Apply(file, "", {});
        // Still empty while `Apply` runs, which names the file in its own errors; set earlier, it
        // would name it twice.
        context = file + ": ";
        expander.ExpandAll(scene.Find("objects"), 0);
        return scene;
    } catch (const JsonError& error) {
        throw ContentError(context + error.what());
    }
}

// Wraps the request as a placement without a name, so it takes the same path through `Place` as a
// template inside a scene.
Json ExpandTemplate(Content& content, std::string_view name, const Json& parameters) {
    try {
        return Expander(content).Expand(Json::Object{{"template", name}, {"with", parameters}}, 0);
    } catch (const JsonError& error) {
        throw ContentError(fmt::format("{}: {}", TemplateFile(name), error.what()));
    }
}

}  // namespace Norvane::Engine
