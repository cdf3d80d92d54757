// Visual effects. They are stepped by hand, so that they stand still with the game and a cutscene can freeze them.
#pragma once

#include <string>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "framework/CoreComponent.h"

namespace nf {

class ParticleCore;
class ParticleSystem;

/// The root component of an effect's template.
class ParticleProxy : public Component {
public:
    void Describe(Fields& fields) override;

    /// For the owner of a spawned effect that does not expire. Does nothing if it has already gone.
    void RecycleOrDestroy();
    /// Holds and hides it.
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }

private:
    friend class ParticleCore;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Advance(float dt);
    void SetPaused(bool value);

    /// Stepped with all the systems below it. The first on or below the object, unless another is named.
    Handle<ParticleSystem> particle;
    /// The seconds that a spawned effect lives; with 0, until its owner removes it.
    float duration = 0;
    /// Its particles are sized to cover the screen, or with `useRect` the effect's own rectangle.
    Handle<ParticleSystem> screenFixParticle;
    bool useRect = false;
    bool ignoreTimeScale = false;

    std::vector<Handle<ParticleSystem>> allParticles;
    Handle<ParticleCore> core;
    std::string dynamicPath;  ///< Empty unless it was spawned.
    bool needReturnToPool = false;
    float runTime = 0;
    bool paused = false;
};

class ParticleCore : public CoreComponent<ParticleCore> {
public:
    void OnUpdate(float dt) override;

    // Effects belong to the level: without one, these give nothing.
    /// At its parent's origin.
    Handle<ParticleProxy> LoadParticleSync(const std::string& path, Handle<SceneObject> parent, bool pooled = true,
                                           bool autoActive = true);
    /// Active, at a place in the world.
    Handle<ParticleProxy> LoadParticleAtPointSync(const std::string& path, Vector3 position, Vector3 euler = {},
                                                  bool pooled = true);

    /// Those that are enabled now.
    void PauseAllParticles();
    void ResumeAllParticles();

private:
    friend class ParticleProxy;

    std::vector<Handle<ParticleProxy>> particles;
    std::vector<Handle<ParticleProxy>> updating;  ///< A copy, kept so that a frame allocates nothing.
};

}  // namespace nf
