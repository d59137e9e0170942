#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// A system's controllers by id, in the order of their registration, made to be walked every frame.
template <class Id, class Controller>
class ControllerRegistry {
public:
    using Map = OrderedMap<Id, std::shared_ptr<Controller>>;
    using IdView = typename Map::KeyView;

    const Map& All() const { return _byId; }
    bool Contains(const IdView& id) const { return _byId.Contains(id); }
    std::shared_ptr<Controller> Find(const IdView& id) const { return _byId.Get(id); }
    std::vector<std::shared_ptr<Controller>> Where(const std::function<bool(Controller&)>& filter) const {
        std::vector<std::shared_ptr<Controller>> passed;
        for (const auto& [id, controller] : _byId) {
            if (!filter || filter(*controller)) passed.push_back(controller);
        }
        return passed;
    }

    /// Throws `std::invalid_argument` when the id is taken.
    void Add(const IdView& id, std::shared_ptr<Controller> controller) {
        _byId.Add(id, std::move(controller));
        _snapshot.reset();
    }
    void Remove(const IdView& id) {
        if (_byId.Remove(id)) _snapshot.reset();
    }
    void Clear() {
        _byId.Clear();
        _snapshot.reset();
    }

    /// `visit` may change the registry: what it adds waits for the next walk, and what it removes is skipped, but
    /// lives until this walk ends. While nothing changes, a walk neither allocates nor looks anything up.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (!_snapshot) _snapshot = std::make_shared<Snapshot>(_byId.begin(), _byId.end());
        const auto snapshot = _snapshot;
        for (const auto& [id, controller] : *snapshot) {
            if (_snapshot == snapshot || Find(id) == controller) visit(*controller);
        }
    }

private:
    using Snapshot = std::vector<std::pair<Id, std::shared_ptr<Controller>>>;

    Map _byId;
    std::shared_ptr<const Snapshot> _snapshot;
};

/// The prefix and a random number, drawn until the registry does not hold that id.
template <class Controller>
std::string UnusedRandomId(std::string_view prefix, const ControllerRegistry<std::string, Controller>& registry) {
    while (true) {
        std::string id = fmt::format("{}{}", prefix, GetRandom().Range(0, std::numeric_limits<int>::max()));
        if (!registry.Contains(id)) return id;
    }
}

}  // namespace Norvane::Zandor
