#pragma once

#include "platform/canvas/graphic.h"
#include "platform/core/random.h"
#include "platform/scene/authored_event.h"

namespace Norvane::Engine {

class Model;
class ParticleAttractor;

/// What happens to the object once its last particle is gone. `stopped` is raised in any case.
NAMED_ENUM(ParticleStopAction, None, Callback, Disable, Destroy);

/// Throws out small models in the world, or sprites when its object is on a canvas.
/// Distances are in the object's own units. Pairs of numbers are ranges to pick from.
class ParticleSystem : public Graphic {
public:
    /// One particle as it is now, in world space.
    struct Look {
        Vec3 position;
        float size;
        float angle;
        Vec3 axis;
        Color color;
    };

    ParticleSystem() { _raycastTarget = false; }
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenLoaded() override;
    void Paint(Painter& painter) override;
    bool IsHit(Vec2) const override { return false; }
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Starts emitting from the beginning; particles in flight stay. On an inactive object it does nothing.
    void Play(bool withChildren = true);
    /// Ends the emission, and lets the particles live on.
    void Stop(bool withChildren = true);
    /// Removes the particles in flight.
    void Clear(bool withChildren = true);
    void Emit(int count);
    /// True while it emits or has particles.
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    /// How many particles each start throws out at once.
    int BurstCount() const { return _burst; }
    void SetBurstCount(int count) { _burst = count; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }
    /// Kept for menus that shift the orders below them; on a canvas, particles are drawn in hierarchy order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Null on a canvas.
    const Model* GetModel() const { return _loadedModel.get(); }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    std::vector<Look> Looks() const;

    /// The emission has ended and the last particle is gone, here and in the systems below.
    Signal<> stopped;

private:
    friend class ParticleAttractor;
    friend class ParticleRunner;
    template <class>
    friend class LiveSet;

    // Its path is a formula of its age, so a frame that is not drawn only has to count time.
    struct Particle {
        Vec3 origin, velocity, axis;
        float scale, size, angle, spin, age, lifetime, pullStart;
        Color color;
        bool pulled;
    };
    void Advance(float seconds);
    void FinishIfSpent();
    void ForSystemsBelow(const std::function<void(ParticleSystem&)>& visit);
    bool IsOnCanvas() const;
    void Wake();

    std::string _model = "effects/puff";
    std::shared_ptr<const Model> _loadedModel;
    std::shared_ptr<Sprite> _sprite;
    bool _playOnEnable = false, _loop = false;
    int _burst = 10;
    float _rate = 0, _duration = 0, _delay = 0;
    Vec2 _lifetime{0.6f, 0.9f}, _speed{2, 4}, _size{0.2f, 0.3f}, _spin{0};
    Vec2 _spread{0, 60};  // degrees away from the object's up
    float _radius = 0;
    Vec3 _box{0};
    float _gravity = 0, _drag = 0;
    std::vector<float> _sizeOverLife{0.5f, 1, 1, 0.8f, 0}, _alphaOverLife;
    std::vector<Color> _colors;
    bool _unscaledTime = false;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    int _sortingOrder = 0;

    std::vector<Particle> _particles;
    Random _random{0};
    Ref<ParticleAttractor> _attractor;
    float _time = 0, _owed = 0;
    bool _playing = false, _emitting = false, _burstDue = false;
    int _liveSlot = -1;
};

/// While enabled, pulls the particles of a system to its own position. None of them dies on the way, and each
/// raises `attracted` exactly once as it arrives.
class ParticleAttractor : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    void SetParticleSystem(ParticleSystem* system);
    /// The points, in world space, that a pulled particle passes through on its way to the attractor, in order, so
    /// that it goes round what lies between; none for the straight way. It takes no longer on the way round.
    void SetWay(std::vector<Vec3> way) { _way = std::move(way); }
    const std::vector<Vec3>& Way() const { return _way; }
    /// Where a particle that has left `from` stands on its way here, `share` of the way on, from 0 to 1.
    Vec3 Along(Vec3 from, float share) const;

    AuthoredEvent attracted;

private:
    friend class ParticleSystem;

    std::vector<Vec3> _way;
    Ref<ParticleSystem> _particleSystem;
    Vec2 _delay{0.35f, 0.75f};  // of free flight
    float _duration = 0.5f;     // of the pull
};

void RegisterParticleTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
