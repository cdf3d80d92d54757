/*
 * Drives each frame through its phases and owns the parts made by Get, which run in the order of
 * their creation and are destroyed in reverse. Each part is reachable through a slot numbered by
 * its type.
 */
#include "engine/core/Engine.h"

#include "engine/assets/Assets.h"
#include "engine/core/Enums.h"
#include "engine/core/Failure.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"

namespace nf {

Engine::Engine(EngineSettings settings) : settings(std::move(settings)) {
    if (current) Fail("there is already an engine");
    current = this;
}

Engine::~Engine() {
    // Objects go first, while every system that their hooks may call is still there.
    Scenes::Shutdown();
    Scheduler::StopAll();
    Assets::UnloadAll();
    while (!parts.empty()) {
        // The slot is cleared before the part dies at the end of this pass, so Find gives null for
        // it in its own destructor but still finds older parts.
        const Part last = std::move(parts.back());
        parts.pop_back();
        slots[last.slot] = nullptr;
    }
    current = nullptr;
}

void Engine::Tick(float seconds) {
    Time::BeginFrame(seconds);
    Run(Phase::Input);
    Run(Phase::Deliver);
    while (Time::BeginFixedStep()) {
        Run(Phase::FixedUpdate);
        Run(Phase::Physics);
    }
    for (int phase = int(Phase::Update); phase <= int(Phase::Cleanup); ++phase) Run(Phase(phase));
}

void Engine::Run(Phase phase) {
    // By index: a system may bring another into being.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (System* system = parts[i].system) {
            // Guarded for each system, so one that throws does not keep the rest from running.
            Guarded([&] { return fmt::format("{} ({})", TypeName(typeid(*system)), NameOf(phase)); },
                    [&] { system->Run(phase); });
        }
    }
}

const EngineSettings& Engine::Settings() {
    return Current().settings;
}

void Engine::Quit() {
    // Keeps a status already set, such as the 1 from Abort.
    Current().exitStatus = Current().exitStatus.value_or(0);
}

void Engine::Abort(const std::string& message) {
    Log::Error(message);
    Current().exitStatus = 1;
}

Engine& Engine::Current() {
    if (!current) Fail("there is no engine");
    return *current;
}

size_t Engine::NextSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::Adopt(size_t slot, std::shared_ptr<void> state, System* system) {
    Engine& engine = Current();
    if (engine.slots.size() <= slot) engine.slots.resize(slot + 1);
    engine.slots[slot] = state.get();
    // The state is already constructed, so parts that its constructor asked for stand earlier and
    // outlive it.
    engine.parts.push_back({slot, std::move(state), system});
}

}  // namespace nf
