// Emits, moves and shows small camera-facing pictures. It runs by itself on game time, or is stepped by hand.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace nf {

/// A value drawn anew for each particle. In data, one number or [least, most].
using Spread = Vector2;

/// It is its own renderer: SetEnabled(false) hides the particles and keeps them. Play(), Pause(), Stop(), Restart() and
/// Simulate() also act on the systems below it.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position, velocity;  ///< In the world, or in the object's space if `local`.
        float age, life, size, roll, spin;
    };

    void Describe(Fields& fields) override;
    void Validate() override;

    /// Runs on the engine's clock, from the start if it had stopped.
    void Play();
    /// Takes it off the engine's clock.
    void Pause();
    /// Emits no more; the particles live out their time.
    void Stop();
    /// Back to time 0, with no particles.
    void Restart();
    void Simulate(float seconds);

    const std::vector<Particle>& Particles() const { return particles; }
    Color ColorOf(const Particle& particle) const;
    /// Width and height.
    Vector2 SizeOf(const Particle& particle) const;

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

    /// Multiplies every particle's width and height.
    Vector2 proportions{1};

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnUpdate(float dt) override;
    std::vector<Material> BaseMaterials() override;

    template <class Visit>
    void ForTree(const Visit& visit);
    void Rewind();
    void Advance(float seconds);
    void Emit(float age);
    void Move(Particle& particle, float seconds) const;
    Vector3 WorldPosition(const Particle& particle) const;

    int burst = 0;   ///< Emitted at once, after `delay`.
    float rate = 0;  ///< Emitted each second, from then on.
    float delay = 0;
    float duration = 0;  ///< Of the steady emission; 0 is for ever.
    Spread life{1}, speed{0}, size{0.1f}, spin{0};
    Spread roll{0, 360};
    float cone = 180;                    ///< The widest angle between the forward axis and a particle's way.
    Vector3 box;                         ///< The size of the box that particles are born in.
    float gravity = 0;                   ///< Metres a second squared, downwards.
    float drag = 0;                      ///< The rate at which speed decays, for each second.
    float grow = 1;                      ///< The size at death over the size at birth.
    float stretch = 0;                   ///< Seconds of its way that a particle is drawn out along.
    std::vector<Color> colors{Color()};  ///< Evenly spaced over a life.
    bool local = false;
    bool unscaledTime = false;
    bool autoPlay = true;

    std::vector<Particle> particles;
    Random random{0};
    float time = 0;
    int emitted = 0;
    bool burstDone = false;
    bool emitting = true;
    bool paused = false;
};

}  // namespace nf
