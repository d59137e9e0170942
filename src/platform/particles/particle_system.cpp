/*
 * Ages particles, works out how they look now and paints them as sprites on a canvas. Play and
 * Emit put a system into the live set; in the particle phase of the frame the runner advances the
 * playing systems of that set, then finishes the spent ones in a second pass. A particle keeps its
 * starting values and its age, from which Looks derives place, turn, size and colour on demand. An
 * attractor registers itself with its system, which then rewrites the lifetimes of the particles
 * in flight so that the end of a life is the arrival.
 */
#include "platform/particles/particle_system.h"

#include "platform/render/live_set.h"
#include "platform/render/model.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

/// The value at `t` of a curve whose keys lie evenly from 0 to 1.
float Sample(const std::vector<float>& keys, float t) {
    // A curve without keys is a factor of 1, so it leaves the size or alpha it multiplies as it
    // is.
    if (keys.empty()) return 1;
    // With the five keys 0.5, 1, 1, 0.8, 0 and t = 0.6, `at` is 2.4, so the result lies 0.4 of the
    // way from 1 to 0.8, which is 0.92.
    const float at = Clamp01(t) * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    // At t = 1 the index is already that of the last key, so the upper neighbour is held there
    // too.
    return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], at - static_cast<float>(index));
}

}  // namespace

/// Ages the particles of the systems that are playing.
class ParticleRunner {
public:
    explicit ParticleRunner(Runtime& runtime)
        : _everyFrame(runtime.EveryFrame(FramePhase::Particles, [this] { Run(); })) {}

private:
    void Run() {
        const auto& playing = GetModule<LiveSet<ParticleSystem>>().Items();
        // A copy, since finishing takes systems out of the set and handlers run on the way may
        // change it as well. The references are tested before use because a handler may end a
        // system that comes later.
        const std::vector<Ref<ParticleSystem>> systems(playing.begin(), playing.end());
        const Clock& clock = GetClock();
        for (const auto& system : systems) {
            if (!system || !system->_playing) continue;
            CallAndLog([&] { system->Advance(system->_unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()); });
        }
        // Runs after all have advanced, so a system that waits for those below it sees their state
        // of this frame, whatever their order in the set.
        for (const auto& system : systems) {
            if (system) CallAndLog([&] { system->FinishIfSpent(); });
        }
    }

    Connection _everyFrame;
};

void ParticleSystem::Fields(FieldList& field) {
    Graphic::Fields(field);
    field("model", _model);
    field("sprite", _sprite);
    field("playOnEnable", _playOnEnable);
    field("loop", _loop);
    field("burst", _burst);
    field("rate", _rate);
    field("duration", _duration);
    field("delay", _delay);
    field("lifetime", _lifetime);
    field("speed", _speed);
    field("size", _size);
    field("spin", _spin);
    field("spread", _spread);
    field("radius", _radius);
    field("box", _box);
    field("gravity", _gravity);
    field("drag", _drag);
    field("sizeOverLife", _sizeOverLife);
    field("alphaOverLife", _alphaOverLife);
    field("colors", _colors);
    field("unscaledTime", _unscaledTime);
    field("stopAction", _stopAction);
    field("sortingOrder", _sortingOrder);
}

void ParticleSystem::Methods(MethodList& method) {
    // Called by name, Play and Stop take their default argument and so reach the systems below
    // too.
    method("Play", [this] { Play(); });
    method("Stop", [this] { Stop(); });
}

void ParticleSystem::WhenLoaded() {
    _random = Random(GetObject().InstanceId());
    if (!IsOnCanvas()) _loadedModel = GetModule<Models>().Load(_model);
}

void ParticleSystem::WhenEnabled() {
    // Only this system starts; those below go by their own setting.
    if (_playOnEnable) Play(false);
}

void ParticleSystem::WhenDisabled() {
    // Being disabled drops everything at once and does not raise `stopped`, unlike an emission
    // that runs out.
    _playing = _emitting = false;
    _particles.clear();
    GetModule<LiveSet<ParticleSystem>>().Remove(*this);
}

bool ParticleSystem::IsOnCanvas() const {
    return _sprite || dynamic_cast<RectTransform*>(&GetTransform());
}

void ParticleSystem::ForSystemsBelow(const std::function<void(ParticleSystem&)>& visit) {
    if (GetTransform().Children().empty()) return;
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>()) {
        if (&system->GetObject() != &GetObject()) visit(*system);
    }
}

void ParticleSystem::Wake() {
    _playing = true;
    GetModule<ParticleRunner>();
    GetModule<LiveSet<ParticleSystem>>().Add(*this);
}

// The burst waits for the particle phase, by when the caller has put the object in its place.
void ParticleSystem::Play(bool withChildren) {
    // Comes before the check of this object, so systems below that are active start even if this
    // one cannot.
    if (withChildren) ForSystemsBelow([](ParticleSystem& system) { system.Play(false); });
    if (!IsActiveAndEnabled()) return;
    // The delay is time below zero: with a delay of 0.5 the clock starts at -0.5, and Advance
    // emits nothing until it reaches 0.
    _time = -_delay;
    _owed = 0;
    _emitting = _burstDue = true;
    Wake();
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) ForSystemsBelow([](ParticleSystem& system) { system.Stop(false); });
    // The system stays in play until FinishIfSpent finds its last particle gone.
    _emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) ForSystemsBelow([](ParticleSystem& system) { system.Clear(false); });
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !IsActiveAndEnabled()) return;
    Wake();
    const Transform& place = GetTransform();
    const Quat rotation = place.Rotation();
    const float scale = std::abs(place.Scale().x);
    const bool flat = IsOnCanvas();
    const auto pick = [&](Vec2 range) { return _random.Range(range.x, range.y); };
    const auto anyDirection = [&] { return Vec3{pick({-1, 1}), pick({-1, 1}), pick({-1, 1})}; };
    for (int i = 0; i < count; ++i) {
        // Tilt is the angle away from up: 0 goes straight up, 90 goes sideways. On a canvas the
        // heading only chooses between left and right.
        const float tilt = glm::radians(pick(_spread)), heading = glm::radians(pick({0, 360}));
        const Vec3 outward =
            flat ? kRight * (std::sin(heading) < 0 ? -1.0f : 1.0f) : Vec3(std::sin(heading), 0, std::cos(heading));
        const Vec3 direction = kUp * std::cos(tilt) + outward * std::sin(tilt);
        // In the world particles start on a level ring of `_radius`, on a canvas on an arc along
        // their direction. The box offset runs from -1 to 1 times half the box, so `_box` is its
        // full size. Lifetime is kept above zero because Looks divides by it.
        _particles.push_back({
            .origin = place.TransformPoint((flat ? direction : outward) * _radius + anyDirection() * _box / 2.0f),
            .velocity = rotation * direction * pick(_speed) * scale,
            .axis = Normalized(anyDirection() + kUp * 0.01f),
            .scale = scale,
            .size = pick(_size),
            .angle = _spin == Vec2(0) ? 0 : pick({0, 360}),
            .spin = pick(_spin),
            .age = 0,
            .lifetime = std::max(pick(_lifetime), 0.001f),
            .pullStart = 0,
            .color = _colors.empty() ? Color() : _colors[_random.Range(0, static_cast<int>(_colors.size()))],
            .pulled = false,
        });
    }
}

// Particles age and end before new ones are emitted, so a new one is first seen at age 0.
void ParticleSystem::Advance(float seconds) {
    const Ref<ParticleAttractor> attractor = _attractor;
    // Nothing in this walk can end the attractor, so it is told once rather than for each particle.
    const bool attracted = static_cast<bool>(attractor);
    for (Particle& particle : _particles) {
        if (attracted && !particle.pulled) {
            // The pull never starts in a particle's past: at age 0.5 with a picked delay of 0.4 it
            // starts at 0.5, and with a duration of 0.5 the particle arrives at age 1.
            particle.pullStart = std::max(particle.age, _random.Range(attractor->_delay.x, attractor->_delay.y));
            particle.lifetime = particle.pullStart + std::max(attractor->_duration, 0.001f);
        }
        particle.pulled = attracted;
        particle.age += seconds;
    }
    auto ended = std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // The emission clock runs only while emitting.
    if (_emitting && (_time += seconds) >= 0) {
        if (std::exchange(_burstDue, false)) Emit(_burst);
        // The fraction of a particle is carried over: at a rate of 10 and frames of 0.016 s each
        // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _owed += _rate * seconds;
        const float whole = std::floor(_owed);
        _owed -= whole;
        Emit(SaturatingCast(whole));
        if (_time >= _duration) {
            _emitting = _loop;
            // With a duration of zero this point is reached every frame, and a looping system
            // would otherwise burst each time.
            _burstDue = _duration > 0;
            _time = 0;
        }
    }
    // Raised last, when the walk over the particles is done, since a handler may clear or emit.
    // The attractor is tested each turn because a handler may end it.
    for (; ended > 0 && attractor; --ended) CallAndLog(attractor->attracted);
}

void ParticleSystem::FinishIfSpent() {
    if (!_playing || _emitting || !_particles.empty()) return;
    bool waits = false;
    // A system below that is still in its delay counts as emitting, so it is waited for.
    ForSystemsBelow([&](ParticleSystem& system) { waits |= system._emitting || !system._particles.empty(); });
    if (waits) return;
    // The state is settled before `stopped` is raised, so that a handler can call Play again; the
    // system is then playing and the stop action is skipped.
    _playing = false;
    GetModule<LiveSet<ParticleSystem>>().Remove(*this);
    stopped();
    if (_playing) return;
    if (_stopAction == ParticleStopAction::Disable) GetObject().SetActive(false);
    if (_stopAction == ParticleStopAction::Destroy) Destroy(GetObject());
}

std::vector<ParticleSystem::Look> ParticleSystem::Looks() const {
    std::vector<Look> looks;
    for (const Particle& particle : _particles) {
        const float age = particle.age;
        // Speed fades exponentially under drag, and this is its sum over time: with drag 2 at age
        // 1 it gives about 0.43 instead of 1. Without drag the formula would divide by zero.
        const float coasted = _drag > 0 ? (1 - std::exp(-_drag * age)) / _drag : age;
        const float fallen = _gravity * (_drag > 0 ? (age - coasted) / _drag : age * age / 2);
        Vec3 position = particle.origin + particle.velocity * coasted - kUp * fallen * particle.scale;
        float life = age / particle.lifetime;
        if (particle.pulled && _attractor) {
            const float pull = InverseLerp(particle.pullStart, particle.lifetime, age);
            // Squaring makes the pull start gently: halfway through its time, a particle is a
            // quarter of the way. It starts from where free flight would have it now, so the two
            // motions blend.
            position = _attractor->Along(position, pull * pull);
            life = std::min(life, 0.5f);  // it arrives in its prime
        }
        Color color = particle.color * _color;
        color.a *= Sample(_alphaOverLife, life);
        looks.push_back({position, particle.size * particle.scale * Sample(_sizeOverLife, life),
                         particle.angle + particle.spin * age, particle.axis, color});
    }
    return looks;
}

void ParticleSystem::Paint(Painter& painter) {
    const float scale = std::abs(GetTransform().Scale().x);
    // A zero scale would be divided by below, where world sizes are turned back into the object's
    // own units.
    if (_loadedModel || _particles.empty() || scale <= 0) return;
    // Width is 1 and height follows the sprite's proportions: 64 by 32 gives 1 by 0.5.
    const Vec2 shape = _sprite ? _sprite->Size() / _sprite->Size().x : Vec2(1);
    const TextureRegion region = painter.Region(_sprite.get(), shape * _size.y);
    for (const Look& look : Looks()) {
        painter.TurnedQuad(Vec2(GetTransform().InverseTransformPoint(look.position)), shape * (look.size / scale),
                           look.angle, region, look.color);
    }
}

void ParticleAttractor::Fields(FieldList& field) {
    field("particleSystem", _particleSystem);
    field("delay", _delay);
    field("duration", _duration);
    field("onAttracted", attracted);
}

Vec3 ParticleAttractor::Along(Vec3 from, float share) const {
    const Vec3 end = GetTransform().Position();
    // Without points between, the share applies to the straight line.
    if (_way.empty()) return Lerp(from, end, share);
    // The legs from `from` through the way to the end, walked for that share of their whole length.
    const std::size_t legs = _way.size() + 1;
    const auto point = [&](std::size_t i) { return i == 0 ? from : i < legs ? _way[i - 1] : end; };
    float left = 0;
    for (std::size_t i = 1; i <= legs; ++i) left += glm::length(point(i) - point(i - 1));
    left *= share;
    for (std::size_t i = 1; i <= legs; ++i) {
        const float leg = glm::length(point(i) - point(i - 1));
        // The last leg takes whatever is left, so rounding cannot carry the walk past the end. A
        // leg of no length returns its point rather than dividing by zero.
        if (left <= leg || i == legs)
            return leg > 0 ? Lerp(point(i - 1), point(i), std::min(left / leg, 1.0f)) : point(i);
        left -= leg;
    }
    return end;
}

void ParticleAttractor::WhenEnabled() {
    // A system holds one attractor, so the one enabled last takes over.
    if (_particleSystem) _particleSystem->_attractor = this;
}

void ParticleAttractor::WhenDisabled() {
    // Lets go only if the system still points here, so that another attractor that has taken over
    // keeps its hold.
    if (_particleSystem && _particleSystem->_attractor == this) _particleSystem->_attractor = nullptr;
}

void ParticleAttractor::SetParticleSystem(ParticleSystem* system) {
    // Must come before the pointer changes, or the old system would keep this attractor.
    WhenDisabled();
    _particleSystem = system;
    if (IsActiveAndEnabled()) WhenEnabled();
}

void RegisterParticleTypes(TypeRegistry& types) {
    types.Add<ParticleSystem, ParticleAttractor>();
}

}  // namespace Norvane::Engine
