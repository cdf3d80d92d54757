/*
 * Simulates particles on the CPU and turns each into a quad for the camera. OnUpdate() and
 * Simulate() lead to Advance(), which moves the living, drops the dead and then emits what has
 * come due. The number due follows from the whole running time, not from the single step, so
 * uneven frames do not change the rate. Play(), Pause() and the like visit every system in the
 * tree, while Rewind() and Advance() act on one.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Frustum.h"
#include "engine/render/Marks.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

constexpr int kMostParticles = 512;

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("burst", burst);
    fields.Optional("rate", rate);
    fields.Optional("delay", delay);
    fields.Optional("duration", duration);
    fields.Optional("life", life);
    fields.Optional("speed", speed);
    fields.Optional("size", size);
    fields.Optional("proportions", proportions);
    fields.Optional("roll", roll);
    fields.Optional("spin", spin);
    fields.Optional("cone", cone);
    fields.Optional("box", box);
    fields.Optional("gravity", gravity);
    fields.Optional("drag", drag);
    fields.Optional("grow", grow);
    fields.Optional("stretch", stretch);
    fields.Optional("colors", colors);
    fields.Optional("local", local);
    fields.Optional("unscaledTime", unscaledTime);
    fields.Optional("autoPlay", autoPlay);
}

void ParticleSystem::Validate() {
    Renderer::Validate();
    if (colors.empty()) Fail("colors: at least one is needed");
    if (life.x <= 0 || life.y < life.x) Fail("life: must be positive, the least first");
    // Estimates the most that can be alive at once: a burst of 100 and a rate of 200 with lives up
    // to 2 s make 500, which passes; a rate of 210 makes 520 and fails.
    if (burst + rate * life.y > kMostParticles) Fail("it would need more than {} particles", kMostParticles);
}

void ParticleSystem::OnCreated() {
    // Each system draws its own seed, so that two with the same data do not look alike.
    random = Random(RenderScene::Get().random.Next());
    emitting = autoPlay;
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    // Disabling the component alone keeps the particles; only an inactive object starts over.
    if (GetObject().IsActiveInHierarchy()) return;
    Rewind();
    // Has to follow Rewind(), which turns emission on whatever `autoPlay` says.
    emitting = autoPlay;
}

void ParticleSystem::OnUpdate(float dt) {
    if (!paused) Advance(unscaledTime ? Time::UnscaledDelta() : dt);
}

template <class Visit>
void ParticleSystem::ForTree(const Visit& visit) {
    for (const auto& system : GetObject().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) visit(*system);
}

void ParticleSystem::Play() {
    ForTree([](ParticleSystem& system) {
        system.paused = false;
        // Without a steady rate nothing follows the burst, though `emitting` is still true. A
        // system that was merely paused midway matches none of these cases and carries on.
        const bool ranOut = system.burstDone && system.rate <= 0;
        const bool timedOut = system.duration > 0 && system.time > system.delay + system.duration;
        if (!system.emitting || ranOut || timedOut) system.Rewind();
    });
}

void ParticleSystem::Pause() {
    ForTree([](ParticleSystem& system) { system.paused = true; });
}

void ParticleSystem::Stop() {
    ForTree([](ParticleSystem& system) { system.emitting = false; });
}

void ParticleSystem::Restart() {
    ForTree([](ParticleSystem& system) { system.Rewind(); });
}

void ParticleSystem::Simulate(float seconds) {
    ForTree([=](ParticleSystem& system) {
        if (system.GetObject().IsActiveInHierarchy()) system.Advance(seconds);
    });
}

// Leaves `paused` alone, so a paused system that is restarted stays off the clock. The random
// numbers run on too, so a second run differs from the first.
void ParticleSystem::Rewind() {
    particles.clear();
    time = 0;
    emitted = 0;
    burstDone = false;
    emitting = true;
}

void ParticleSystem::Advance(float seconds) {
    // Written this way round, it also turns away a NaN.
    if (!(seconds > 0)) return;
    // Comes before emission, since Emit() has already moved the newborn by their age.
    for (Particle& particle : particles) Move(particle, seconds);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });

    time += seconds;
    const float running = time - delay;
    if (!emitting || running < 0) return;
    // A burst begins unaged, so that a flash shorter than a frame is still seen once.
    if (!std::exchange(burstDone, true)) {
        for (int i = 0; i < std::min(burst, kMostParticles); ++i) Emit(0);
    }
    // Counts all births so far, the first at running time 0. At a rate of 10, a running time of
    // 0.25 s gives 3, born at 0, 0.1 and 0.2 s.
    const int due = CeilToInt(rate * (duration > 0 ? std::min(running, duration) : running));
    // After a very long step only the latest 512 births are made: with 2000 due and none emitted,
    // it starts at 1488. At rate 0 nothing is due, so the division is not reached.
    for (emitted = std::max(emitted, due - kMostParticles); emitted < due; ++emitted) {
        Emit(std::max(running - emitted / rate, 0.0f));
    }
}

void ParticleSystem::Emit(float age) {
    const auto draw = [this](Spread spread) { return random.Range(spread.x, spread.y); };
    Particle particle{.age = 0, .life = draw(life), .size = draw(size), .roll = draw(roll), .spin = draw(spin)};
    // One whose whole life fits within the step is never added.
    if (age >= particle.life || particles.size() >= kMostParticles) return;

    // Drawing the cosine evenly spreads the directions evenly over the cone's cap; drawing the
    // angle would crowd them around the axis. A cone of 60 degrees draws from 0.5 to 1, one of 180
    // covers the whole sphere.
    const float ahead = random.Range(std::cos(cone * kDegToRad), 1.0f), around = random.Range(0.0f, 2 * kPi);
    const float aside = std::sqrt(std::max(1 - ahead * ahead, 0.0f));
    particle.velocity = Vector3(std::cos(around) * aside, std::sin(around) * aside, ahead) * draw(speed);
    particle.position = (Vector3{random.Value(), random.Value(), random.Value()} - 0.5f) * box;
    // In the world, a particle takes the object's placement and scale once, at birth, and no
    // longer follows it.
    if (!local) {
        const float scale = GetTransform().WorldScale().x;
        particle.position = GetTransform().TransformPoint(particle.position);
        particle.velocity = GetTransform().TransformDirection(particle.velocity) * scale;
        particle.size *= scale;
    }
    // Catches up with the time since its birth, so those born within one step are strung out along
    // their way.
    Move(particle, age);
    particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    // Gravity pulls down in the world however the object is turned.
    const Vector3 down = local ? GetTransform().InverseTransformDirection(-kUp) : -kUp;
    const Vector3 before = particle.velocity;
    particle.velocity = (before + down * gravity * seconds) * std::exp(-drag * seconds);
    // The mean of the old and new velocity is exact without drag, whatever the step: from rest at
    // gravity 10, one second gives 10 m/s and 5 m.
    particle.position += (before + particle.velocity) * (seconds / 2);
    particle.roll += particle.spin * seconds;
    particle.age += seconds;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    // With three colours, three quarters of a life gives 1.5, halfway between the second and the
    // third. Validate() makes sure that there is one to subtract.
    const float at = InverseLerp(0, particle.life, particle.age) * (colors.size() - 1);
    const size_t before = size_t(at);
    return Lerp(colors.at(before), colors.at(std::min(before + 1, colors.size() - 1)), at - before);
}

Vector2 ParticleSystem::SizeOf(const Particle& particle) const {
    return proportions * particle.size * Lerp(1, grow, InverseLerp(0, particle.life, particle.age));
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return local ? GetTransform().TransformPoint(particle.position) : particle.position;
}

Bounds ParticleSystem::WorldBounds() {
    const Vector3 first = particles.empty() ? GetTransform().Position() : WorldPosition(particles.front());
    Bounds bounds{first, first};
    for (const Particle& particle : particles) {
        const Vector3 position = WorldPosition(particle);
        bounds = Enclose(bounds, {position, position});
    }
    // The largest size in full, not half of it, leaves room for the corners of a rolled quad: a
    // square's lie 0.71 of its side from the middle.
    const float reach = size.y * std::max(grow, 1.0f) * std::max(proportions.x, proportions.y) *
                        std::abs(GetTransform().WorldScale().x);
    return {bounds.min - reach, bounds.max + reach};
}

void ParticleSystem::Build(const Viewpoint& viewpoint, Geometry& geometry) {
    // Particles in the world were scaled at birth, and must not be scaled again.
    const float scale = local ? GetTransform().WorldScale().x : 1;
    for (const Particle& particle : particles) {
        const Vector3 position = WorldPosition(particle);
        const Vector2 half = SizeOf(particle) * (scale / 2);
        const Quaternion facing = viewpoint.rotation * AngleAxis(particle.roll, kForward);
        Vector3 right = facing * kRight * half.x, up = facing * kUp * half.y;
        // Lays the quad along its flight and drops the roll. At 10 m/s a stretch of 0.1 adds 0.5 m
        // at either end, 1 m in all.
        if (stretch > 0) {
            const Vector3 velocity = local ? GetTransform().TransformDirection(particle.velocity) : particle.velocity;
            const Vector3 across = Normalized(glm::cross(velocity, position - viewpoint.position));
            // At rest, or flying straight along the line of sight, there is no sideways direction,
            // and the camera-facing axes stay.
            if (across != Vector3(0)) {
                right = across * half.x;
                up = Normalized(velocity) * half.y + velocity * (stretch / 2);
            }
        }
        AppendQuad(geometry.loose, position, right, up, ColorOf(particle));
    }
}

std::vector<Material> ParticleSystem::BaseMaterials() {
    return {{.blend = Blend::Alpha, .twoSided = true}};
}

}  // namespace nf
