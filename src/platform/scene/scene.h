#pragma once

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class FrameCallbacks;

/// The objects loaded from one file of content/scenes/, and the container that injected them.
class Scene : public Tracked {
public:
    const std::string& Name() const { return _name; }
    /// A snapshot, in order.
    std::vector<SceneObject*> Roots() const;
    /// Its own container, or the one that it shares.
    Container& GetContainer() const { return *_container; }

private:
    friend class Scenes;
    friend class SceneLoader;
    friend class SceneObject;
    friend class Transform;

    std::string _name;
    std::vector<Transform*> _roots;
    std::unique_ptr<Container> _ownContainer;
    Container* _container = nullptr;
    bool _holdsTemplates = false;
};

enum class LoadMode { Single, Additive };

/// A load or an unload under way. It can be awaited, and then throws what a failed load threw.
class SceneOperation {
public:
    bool IsDone() const { return _state->done; }
    float Progress() const { return _state->progress; }
    /// Null until a load is done, and after one that failed.
    Scene* LoadedScene() const { return _state->scene.Get(); }
    Routine operator co_await() const;

private:
    friend class Scenes;
    struct State {
        bool done = false;
        float progress = 0;
        Ref<Scene> scene;
        std::exception_ptr error;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

/// The loaded scenes. A scene's file is its name in snake case: "Kestro - Game" is scenes/kestro_game.jsonc and
/// "Cities/Meadow" is scenes/cities/meadow.jsonc.
class Scenes {
public:
    explicit Scenes(Container& appContainer);
    ~Scenes();

    static std::string FileOf(std::string_view name);
    bool Exists(std::string_view name) const;

    /// Builds the objects, runs the installers, injects, creates and enables, and initialises the container.
    /// A single load first unloads the other scenes and makes the new one active. Throws `ContentError` before
    /// anything has changed.
    Scene& Load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Does the same at the start of the next frame; a failure is logged.
    SceneOperation LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Its objects hear of it now; their memory lasts to the end of the frame.
    void Unload(Scene& scene);
    SceneOperation UnloadAsync(std::string_view name);

    /// In load order, without the objects that survive loads.
    std::vector<Scene*> Loaded() const;
    Scene* Find(std::string_view name) const;
    /// Where new root objects go.
    Scene& Active() const;
    void SetActive(Scene& scene) { _active = scene; }
    /// Makes the object a root that no load unloads.
    void KeepAcrossLoads(SceneObject& object);

    /// Walks the objects of every scene, those that survive loads first, until `visit` answers false.
    void Visit(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const;
    SceneObject* FindObject(std::string_view name, Inactive inactive = Inactive::Skip) const;
    SceneObject* FindObjectWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(Inactive inactive = Inactive::Skip) const {
        T* found = nullptr;
        Visit(inactive, [&](SceneObject& object) { return !(found = object.GetComponent<T>()); });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        Visit(inactive, [&](SceneObject& object) { return object.Collect(all), true; });
        return all;
    }

    Signal<Scene&> loaded;
    Signal<Scene&> unloading;

private:
    friend class Runtime;
    friend class Component;
    friend class Content;
    friend class SceneObject;
    friend class SceneLoader;
    friend SceneObject& Instantiate(const SceneObject&, Transform*, Container*);
    friend void Destroy(const Ref<SceneObject>&);
    friend void DestroyComponent(const Ref<Component>&);

    SceneObject& NewObject(std::string name, Scene& scene, Transform* parent, std::unique_ptr<Record> (*transform)());
    SceneObject& Copy(const SceneObject& original, Transform* parent, Container* container);
    void Wake(const std::vector<SceneObject*>& roots);
    void Start(const std::vector<SceneObject*>& roots, Container& container);
    SceneOperation Enqueue(std::function<Scene*()> work);
    void RunQueuedOperations();
    void TickContainers();
    void NotifyComponents(const std::function<void(Component&)>& notify);
    void Finish(const std::vector<SceneObject*>& roots, Container* dispose = nullptr);
    void DestroyPending();
    void UnloadAll();

    Container& _appContainer;
    std::unique_ptr<FrameCallbacks> _callbacks;
    Scene _kept, _templates;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Ref<Scene> _active;
    std::vector<std::string> _loadedAppScenes;
    std::vector<Action> _queuedOperations;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    std::unordered_map<int, std::unique_ptr<SceneObject>> _objects;  // by instance id
    // Finished, and freed at the end of the frame.
    std::vector<int> _finishedObjects;
    std::vector<std::unique_ptr<Scene>> _finishedScenes;
    int _lastInstanceId = 0;
};

/// The current runtime's scenes.
Scenes& GetScenes();

}  // namespace Norvane::Engine
