#include "engine/animation/Animated.h"

#include "engine/core/Engine.h"

namespace nf {

class AnimationSystem : public System {
public:
    void Run(Phase phase) override {
        if (phase != Phase::Animation) return;
        // By index: an event may enable further components, which join in the next frame.
        for (size_t i = 0, count = members.size(); i < count; ++i) {
            // Fetched ahead: a crowd's animators lie scattered in memory.
            if (i + 2 < count) members[i + 2].Prefetch(2 * kCacheLine);
            const Ref<Animated> member = members[i].Get();
            if (member && member->IsActiveAndEnabled()) {
                Guarded([&] { return member->Label() + " Animate"; }, [&] { member->Animate(); });
            }
        }
        std::erase_if(members, [](const Handle<Animated>& member) {
            return !member || !(member->inAnimationPass = member->IsActiveAndEnabled());
        });
    }

    std::vector<Handle<Animated>> members;
};

void Animated::OnEnabled() {
    if (!std::exchange(inAnimationPass, true)) Engine::Get<AnimationSystem>().members.emplace_back(this);
}

}  // namespace nf
