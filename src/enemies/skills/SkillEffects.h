// The effects and sounds that a skill keeps until its release ends. They are pooled, so one that ends by itself is let
// go of: it may be somebody else's by then.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace nf {

class AudioSourceProxy;
class ParticleProxy;

class SkillEffects : public Object {
public:
    // An empty one is passed over.
    void Keep(std::string name, Handle<ParticleProxy> effect);
    void Keep(Handle<AudioSourceProxy> sound);

    /// The first of that name.
    void StopEffect(const std::string& name);
    void StopAll();
    void SetSoundsPaused(bool paused) const;

private:
    struct Effect {
        void Stop() const;

        std::string name;
        Handle<ParticleProxy> proxy;
        int life;
    };

    std::vector<Effect> effects;
    std::vector<Handle<AudioSourceProxy>> sounds;
};

}  // namespace nf
