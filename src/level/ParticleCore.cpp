/*
 * Steps visual effects by hand and governs how long they live. A ParticleProxy joins
 * ParticleCore's list when it is enabled and leaves it when disabled; in between, ParticleCore
 * passes it the frame's time. Spawned effects get their path and pool flag from LoadParticleSync,
 * and these later decide whether and how the effect is removed.
 */
#include "level/ParticleCore.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/ResSandbox.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"

namespace nf {

void ParticleProxy::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("particle", particle);
    fields.Optional("duration", duration);
    fields.Optional("screenFixParticle", screenFixParticle);
    fields.Optional("useRect", useRect);
    fields.Optional("ignoreTimeScale", ignoreTimeScale);
}

// Inactive systems are gathered too, so that pausing also reaches those switched on later.
void ParticleProxy::OnCreated() {
    if (!particle) particle = GetObject().GetComponentInChildren<ParticleSystem>(Inactive::Include);
    allParticles = GetObject().GetComponentsInChildren<ParticleSystem>(Inactive::Include);
}

void ParticleProxy::OnEnabled() {
    // Only the effects that are on when the freeze comes are frozen: one that went back to its pool frozen comes out
    // of it playing.
    if (paused) SetPaused(false);
    if (particle) {
        // Off the engine's clock, and from its first frame.
        particle->Pause();
        particle->Restart();
    }
    // A pooled effect is enabled again and again, and each use must count its life from zero.
    runTime = 0;
    core = &ParticleCore::Ins();
    core->particles.push_back(this);

    if (screenFixParticle) {
        const Handle<UiRect> rect = useRect ? GetObject().GetComponent<UiRect>() : nullptr;
        // Measured at each enabling, so a change of size shows when the effect is next enabled.
        const Vector2 cover = rect ? rect->Size()
                                   : Vector2(static_cast<float>(SettingCore::Ins().OriginScreenWidth()),
                                             static_cast<float>(SettingCore::Ins().OriginScreenHeight()));
        screenFixParticle->proportions = cover;
    }
}

void ParticleProxy::OnDisabled() {
    if (core) std::erase(core->particles, Handle<ParticleProxy>(this));
}

// A paused effect does not age. With a duration of 2 and steps of 0.5, the fourth step brings
// runTime to 2.0, which is not yet past it; the fifth, at 2.5, ends the effect. An effect placed
// in a scene has no dynamicPath and so does not expire, whatever its duration.
void ParticleProxy::Advance(float dt) {
    if (paused) return;
    // Replaces the step for both the lifetime and the simulation.
    if (ignoreTimeScale) dt = TimeTools::DeltaUnscaledTime();
    runTime += dt;
    if (duration > 0 && runTime > duration && !dynamicPath.empty()) RecycleOrDestroy();
    if (particle) particle->Simulate(dt);
}

void ParticleProxy::RecycleOrDestroy() {
    if (!IsAlive()) return;
    if (needReturnToPool) {
        ResSandbox::RecycleObject(&GetObject());
    } else {
        // An effect outside the pool gives back the asset under the path it was loaded by, so
        // dynamicPath must still hold that path here.
        AssetMgr::ReleaseAsset(dynamicPath);
        GetObject().Destroy();
    }
}

// Does nothing when the state is unchanged. Advance halts on the flag alone; switching the systems
// off is what hides them.
void ParticleProxy::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    if (!particle) return;
    for (const Handle<ParticleSystem>& system : allParticles) {
        if (system) system->SetEnabled(!value);
    }
}

void ParticleCore::OnUpdate(float dt) {
    // An effect may end, or spawn another, while the list is walked.
    updating.assign(particles.begin(), particles.end());
    for (const Handle<ParticleProxy>& proxy : updating) {
        // The copy may hold an effect that an earlier one in this same walk has destroyed, hence
        // the test of the handle.
        if (proxy) proxy->Advance(dt);
    }
    updating.clear();
}

Handle<ParticleProxy> ParticleCore::LoadParticleSync(const std::string& path, Handle<SceneObject> parent, bool pooled,
                                                     bool autoActive) {
    const Handle<ResSandbox> sandbox = ResSandbox::Current();
    if (!sandbox) return nullptr;
    const Handle<ParticleProxy> proxy = pooled ? sandbox->LoadObjectSyncWithPool<ParticleProxy>(path, autoActive)
                                               : sandbox->LoadObjectSync<ParticleProxy>(path);
    proxy->dynamicPath = path;
    proxy->needReturnToPool = pooled;
    SceneObject& effect = proxy->GetObject();
    // Position and rotation are reset under the new parent, but the scale is left as it is.
    effect.SetParent(parent, Keep::Local);
    effect.GetTransform().SetLocalPosition({});
    effect.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    return proxy;
}

Handle<ParticleProxy> ParticleCore::LoadParticleAtPointSync(const std::string& path, Vector3 position, Vector3 euler,
                                                            bool pooled) {
    // Asked for inactive, so that a pooled effect is enabled, and thus restarted, only once it
    // stands in its place.
    const Handle<ParticleProxy> proxy = LoadParticleSync(path, nullptr, pooled, false);
    if (!proxy) return nullptr;
    SceneObject& effect = proxy->GetObject();
    effect.GetTransform().SetPosition(position);
    effect.GetTransform().SetEuler(euler);
    effect.SetActive(true);
    return proxy;
}

void ParticleCore::PauseAllParticles() {
    // Walks a copy, so that a change to the list on the way cannot upset the loop. An effect
    // enabled after this call plays on.
    for (const Handle<ParticleProxy>& proxy : std::vector(particles)) {
        if (proxy) proxy->Pause();
    }
}

void ParticleCore::ResumeAllParticles() {
    for (const Handle<ParticleProxy>& proxy : std::vector(particles)) {
        if (proxy) proxy->Resume();
    }
}

}  // namespace nf
