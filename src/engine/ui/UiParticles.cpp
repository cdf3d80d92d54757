/*
 * Simulates short-lived sprites and draws each as a quad. Play() resets the state and OnUpdate()
 * emits, moves and removes particles, marking the mesh dirty so that BuildMesh() draws them
 * afresh. Emission and motion are separate, so particles already born finish their lives after
 * Stop().
 */
#include "engine/ui/UiParticles.h"

#include "engine/core/Time.h"

namespace nf {

void UiParticles::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", sprite);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("burst", burst);
    fields.Optional("rate", rate);
    fields.Optional("life", life);
    fields.Optional("speed", speed);
    fields.Optional("size", size);
    fields.Optional("angle", angle);
    fields.Optional("gravity", gravity);
    fields.Method("Play", this, &UiParticles::Play);
}

void UiParticles::OnEnabled() {
    Graphic::OnEnabled();
    if (playOnEnable) Play();
}

void UiParticles::Play() {
    // The path gives effects started in the same frame different seeds.
    random = Random(std::hash<std::string>()(GetObject().Path()) + Time::FrameCount());
    particles.clear();
    emitting = true;
    // The burst is only owed here; the next update emits it.
    owed = burst;
    MarkMeshDirty();
}

void UiParticles::PlayAll(SceneObject& object) {
    for (const auto& effect : object.GetComponentsInChildren<UiParticles>(Inactive::Include)) effect->Play();
}

void UiParticles::Emit() {
    const auto pick = [&](Vector2 range) { return random.Range(range.x, range.y); };
    const Rect area = GetRect().LocalRect();
    const float heading = pick(angle) * kDegToRad;
    particles.push_back({.position = {pick({area.min.x, area.max.x}), pick({area.min.y, area.max.y})},
                         .velocity = Vector2(std::cos(heading), std::sin(heading)) * pick(speed),
                         .size = pick(size),
                         .life = pick(life)});
}

void UiParticles::OnUpdate(float) {
    // The cap keeps a long frame from releasing a flood of particles or flinging them far.
    const float seconds = std::min(Time::UnscaledDelta(), Time::kMaxDelta);
    if (emitting) {
        // The fraction carries over: at 30 a second and 0.016 s a frame, 0.48 is added each time,
        // so the third frame emits one and keeps 0.44.
        for (owed += rate * seconds; owed >= 1; --owed) Emit();
    }
    if (particles.empty()) return;
    for (Particle& particle : particles) {
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Also reached when the last particle has just died, so its quad goes too.
    MarkMeshDirty();
}

void UiParticles::BuildMesh(UiMesh& mesh) {
    // A particle brightens over this share of its life, and fades over the rest.
    constexpr float kRise = 0.15f;
    for (const Particle& particle : particles) {
        // Life is above zero here, as the update removes whatever has reached its life. Opacity is
        // half at 0.075 of it, full at 0.15 and half again at 0.575.
        const float spent = particle.age / particle.life;
        const float opacity = std::min(spent / kRise, (1 - spent) / (1 - kRise));
        mesh.AddQuad({particle.position - particle.size / 2, particle.position + particle.size / 2},
                     GetColor().WithAlpha(Alpha() * opacity), sprite ? sprite->uv : Rect());
    }
}

}  // namespace nf
