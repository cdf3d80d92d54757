#include "enemies/skills/SkillEffects.h"

#include "framework/audio/AudioSourceProxy.h"
#include "level/ParticleCore.h"

namespace nf {

void SkillEffects::Keep(std::string name, Handle<ParticleProxy> effect) {
    if (!effect) return;
    effects.push_back({std::move(name), std::move(effect), 0});
}

void SkillEffects::Keep(Handle<AudioSourceProxy> sound) {
    if (!sound) return;
    // A sound that ends by itself goes back to its pool, and may be somebody else's when the release ends.
    const AudioSourceProxy* kept = sound.Get();
    sound->OnStop(Action<>(this, [this, kept] {
        std::erase_if(sounds, [kept](const Handle<AudioSourceProxy>& held) { return held.Get() == kept; });
    }));
    sounds.push_back(std::move(sound));
}

void SkillEffects::Effect::Stop() const {
    // One that has gone back to its pool by itself is inactive, or already in other hands; it is left alone then.
    if (proxy && proxy->IsActiveAndEnabled()) proxy->RecycleOrDestroy();
}

void SkillEffects::StopEffect(const std::string& name) {
    const auto found = std::ranges::find(effects, name, &Effect::name);
    if (found == effects.end()) return;
    const Effect effect = *found;
    effects.erase(found);
    effect.Stop();
}

void SkillEffects::StopAll() {
    const std::vector<Effect> ending = std::move(effects);
    effects.clear();
    for (const Effect& effect : ending) effect.Stop();
    const std::vector<Handle<AudioSourceProxy>> silenced = std::move(sounds);
    sounds.clear();
    for (const auto& sound : silenced) {
        if (sound) sound->Stop(true);
    }
}

void SkillEffects::SetSoundsPaused(bool paused) const {
    for (const auto& sound : sounds) {
        if (!sound) continue;
        if (paused) {
            sound->PauseForce();
        } else {
            sound->Resume();
        }
    }
}

}  // namespace nf
