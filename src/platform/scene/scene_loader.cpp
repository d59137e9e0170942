/*
 * Turns the JSON of one scene into objects and resolves the names by which their fields refer to
 * one another. `Build` makes the tree and puts each component's fields aside; `ReadFields` must
 * come after it, and reads them once the objects exist. While it reads, the field reader calls
 * back into `Link` and `LinkAsset`, which search relative to the component in `_reading`. Problems
 * with the content leave through `Fail`, which adds the file and object, and an unfinished load is
 * undone by the destructor.
 */
#include "platform/scene/scene_loader.h"

#include <fmt/core.h>

#include "platform/scene/expansion.h"

namespace Norvane::Engine {
namespace {

using Creator = std::unique_ptr<Record> (*)();

Creator ComponentCreator(std::string_view key) {
    // What follows a '#' only keeps keys apart, so that an object can have two components of a
    // type: "Lamp" and "Lamp#2" both give "Lamp".
    const std::string_view name = key.substr(0, key.find('#'));
    const TypeRegistry::Entry* entry = GetTypes().Find(name);
    // The registry may hold other records too, so one is made and dropped just to see whether it
    // is a component.
    if (!entry || !dynamic_cast<Component*>(entry->create().get())) {
        throw JsonMappingError(fmt::format("there is no component \"{}\"", name));
    }
    return entry->create;
}

Transform* FindAmong(const std::vector<Transform*>& candidates, std::string_view path) {
    const std::string_view name = path.substr(0, path.find('/'));
    for (Transform* candidate : candidates) {
        if (candidate->ObjectName() != name) continue;
        // For "Panel/Title", a "Panel" without a "Title" does not end the search: the next
        // candidate of that name is tried.
        if (Transform* found = name == path ? candidate : candidate->Find(path.substr(name.size() + 1))) return found;
    }
    return nullptr;
}

/// The shallowest match at or below `level`, leaving out what lies below `searched`.
Transform* FindBreadthFirst(std::vector<Transform*> level, std::string_view path, const Transform* searched) {
    while (!level.empty()) {
        if (Transform* found = FindAmong(level, path)) return found;
        std::vector<Transform*> below;
        for (const Transform* at : level) {
            // Only the children of `searched` are left out. It still takes part in the match
            // itself, as it was not a candidate before.
            if (at != searched) below.insert(below.end(), at->Children().begin(), at->Children().end());
        }
        level = std::move(below);
    }
    return nullptr;
}

}  // namespace

SceneLoader::SceneLoader(Content& content, std::string file) : _content(content), _file(std::move(file)) {
    _dialect.tags = &GetTypes();
}

SceneLoader::~SceneLoader() {
    // Set at the very end of `ReadFields`, so a throw before that finishes the roots built so far.
    if (_succeeded) return;
    for (Transform* root : _roots) GetScenes().Finish({&root->GetObject()});
}

SceneObject& SceneLoader::Build(const Json& description, Scene& scene, Transform* parent) {
    const std::string_view outerSource = _source;
    // Starts as the parent, so that a failure before the object exists is reported at the nearest
    // place that does.
    SceneObject* object = parent ? &parent->GetObject() : nullptr;
    try {
        if (const Json* source = description.Find(kSourceFileKey)) _source = source->AsString();
        const Creator transform = ComponentCreator(description.Find("rect") ? "RectTransform" : "Transform");
        const std::string name = description.Find("name") ? description["name"].AsString() : "Object";
        object = &GetScenes().NewObject(name, scene, parent, transform);
        // A dormant root keeps its whole tree asleep until the scene wakes it, so children need no
        // mark.
        object->_dormant = !parent;
        if (!parent) _roots.push_back(object->_transform);
        Describe(*object, description);
        if (const Json* children = description.Find("children")) {
            for (const Json& child : children->Items()) Build(child, scene, object->_transform);
        }
    } catch (const JsonError& error) {
        Fail(object, _source, error.what());
    }
    _source = outerSource;
    return *object;
}

void SceneLoader::Describe(SceneObject& object, const Json& description) {
    // The place, rotation and scale stand beside "rect" in the file but are fields of the
    // transform, so they are gathered into one value for it.
    Json pose = description.Find("rect") ? description["rect"] : Json::Object();
    for (const auto& [key, value] : description.Members()) {
        if (key == "at" || key == "rotation" || key == "scale") {
            pose.Set(key, value);
        } else if (key == "tag") {
            object._tag = value.AsString();
        } else if (key == "layer") {
            object._layer = value.AsString();
        } else if (key == "active") {
            object._activeSelf = value.AsBool();
        } else if (key != "name" && key != "rect" && key != "components" && key != "children" &&
                   key != kSourceFileKey) {
            // Unknown keys fail the load, so that a misspelt one does not go unnoticed.
            throw JsonMappingError(fmt::format("an object has no \"{}\"", key));
        }
    }
    _pending.push_back({object._transform, std::move(pose), _source});
    if (!description.Find("components")) return;

    for (auto [type, fields] : description["components"].Members()) {
        Component& component = object.Attach(ComponentCreator(type));
        if (dynamic_cast<Transform*>(&component)) throw JsonMappingError("an object has its transform already");
        if (const Json* enabled = fields.Find("enabled")) component._enabled = enabled->AsBool();
        // Dealt with above, so it is taken out of this copy before the rest is read as the
        // component's own fields.
        fields.Remove("enabled");
        _pending.push_back({&component, std::move(fields), _source});
    }
}

void SceneLoader::ReadFields() {
    const auto forEachComponent = [this](const auto& work) {
        for (Pending& pending : _pending) {
            // Set for each component in turn, as relative paths in its fields start from its
            // transform.
            _reading = &pending.component->GetTransform();
            try {
                work(pending);
            } catch (const std::exception& error) {
                Fail(&_reading->GetObject(), pending.source, error.what());
            }
        }
    };
    // Two passes: `WhenLoaded` may follow a link to a component further down, whose fields must
    // have been read by then.
    forEachComponent(
        [this](Pending& pending) { FieldReader(_dialect, this).Read(*pending.component, pending.fields); });
    forEachComponent([](Pending& pending) { pending.component->WhenLoaded(); });
    _succeeded = true;
}

void SceneLoader::Read(const std::function<void(FieldReader&)>& read) {
    try {
        FieldReader reader(_dialect, this);
        read(reader);
    } catch (const JsonError& error) {
        Fail(nullptr, {}, error.what());
    }
}

void SceneLoader::Link(const Json& name, const std::type_info& wanted, const Taker& take) {
    const std::string_view text = name.IsObject() ? name["template"].AsString() : name.AsString();
    std::string_view path = text.substr(0, text.find(':'));
    // "Door/Handle:Lever" gives the path "Door/Handle" and the type "Lever". Without a colon the
    // path is the whole text, and `min` keeps the start within it: for "Door" that is 4 rather
    // than 5, which leaves the type empty.
    const std::string_view typeName = text.substr(std::min(text.size(), path.size() + 1));

    const bool isTemplate = name.IsObject() || path.starts_with('@');
    if (path.starts_with('@')) path.remove_prefix(1);
    SceneObject* object = isTemplate ? _content.FindTemplate(path, name["with"]) : FindObject(path);
    if (!object) throw JsonMappingError(fmt::format("there is no {} \"{}\"", isTemplate ? "template" : "object", path));

    // Without a type, the object itself is offered first and then its components in order, until
    // `take` accepts one. With a type, only a component of exactly that type is offered, not one
    // derived from it.
    if (typeName.empty() && take(*object)) return;
    const TypeRegistry::Entry* chosen = GetTypes().Find(typeName);
    for (const auto& owned : object->Components()) {
        Component& component = *owned;
        if ((typeName.empty() || (chosen && typeid(component) == *chosen->type)) && take(component)) return;
    }
    throw JsonMappingError(fmt::format("\"{}\" has no {}", text, ShortTypeName(wanted)));
}

std::shared_ptr<Record> SceneLoader::LinkAsset(const std::string& name, Creator create) {
    std::shared_ptr<Record> asset = _content.FindAsset(name, create);
    if (!asset) throw JsonMappingError(fmt::format("there is no asset \"{}\"", name));
    return asset;
}

SceneObject* SceneLoader::FindObject(std::string_view path) const {
    Transform* found = _reading;
    if (!found) return nullptr;
    if (path.starts_with('/')) {
        found = FindAmong(_roots, path.substr(1));
    } else if (path.starts_with('.')) {
        if (path.starts_with("./")) path.remove_prefix(2);
        // "../Lamp" loses 3 characters and goes on as "Lamp" among the parent's children. A bare
        // ".." loses 2 and means the parent itself. Going up from a root gives null, and the
        // search goes on among the roots.
        for (; found && path.starts_with(".."); path.remove_prefix(std::min<std::size_t>(3, path.size()))) {
            found = found->Parent();
        }
        if (!path.empty() && path != ".") found = FindAmong(found ? found->Children() : _roots, path);
    } else {
        found = FindNearest(path);
    }
    return found ? &found->GetObject() : nullptr;
}

Transform* SceneLoader::FindNearest(std::string_view path) const {
    const Transform* searched = nullptr;
    // Widens the search one ancestor at a time, so a match under the same parent wins over one
    // elsewhere. `searched` is the branch just covered, which the next round need not enter again.
    for (const Transform* at = _reading; at; searched = at, at = at->Parent()) {
        if (Transform* found = FindBreadthFirst(at->Children(), path, searched)) return found;
    }
    return FindBreadthFirst(_roots, path, searched);
}

void SceneLoader::Fail(const SceneObject* object, std::string_view source, std::string_view problem) const {
    const std::string place = object ? object->Path() + ": " : "";
    // The source is named only when the object came from another file than the one being loaded.
    const std::string origin = source.empty() || source == _file ? "" : fmt::format(" (see {})", source);
    throw ContentError(fmt::format("{}: {}{}{}", _file, place, problem, origin));
}

}  // namespace Norvane::Engine
