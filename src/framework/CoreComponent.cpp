#include "framework/CoreComponent.h"

#include <algorithm>

#include "engine/core/Failure.h"

namespace nf {

Task CoreLifeCycle::Init() {
    co_await NextFrame();
}

void CoreRegistry::Register(Ref<CoreLifeCycle> core) {
    if (std::ranges::find(cores, core) == cores.end()) cores.push_back(std::move(core));
}

void CoreRegistry::Update(float dt) {
    // By index: a manager that is first used during the pass joins it.
    for (size_t i = 0; i < cores.size(); ++i) {
        if (cores[i]->IsAlive()) cores[i]->OnUpdate(dt);
    }
}

void CoreRegistry::DisposeAll() {
    // By index, for the same reason.
    for (size_t i = 0; i < cores.size(); ++i) {
        Guarded("disposing of a manager", [&] { cores[i]->Dispose(); });
        cores[i]->MarkDead();
    }
    disposed = std::exchange(cores, {});
}

}  // namespace nf
