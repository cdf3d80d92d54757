// The frame loop, and the owner of all state that would otherwise be global. A test makes a new Engine and so starts
// from nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nf {

/// The passes of a frame, in order.
enum class Phase {
    Input,        ///< Host events arrive and touches are dispatched.
    Deliver,      ///< Replies and finished loads are handed out.
    FixedUpdate,  ///< With Physics: once for every fixed step that is due, never while paused.
    Physics,
    Update,
    Tasks,
    Tweens,
    Animation,
    LateUpdate,
    Cameras,  ///< Virtual cameras and visibility.
    Layout,
    Audio,
    Draw,
    EndOfFrame,
    Cleanup,  ///< Deferred destruction and scene changes.
};

/// A part of the engine that works every frame, from its first Engine::Get() on.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase phase) = 0;
};

struct EngineSettings {
    std::filesystem::path packageDir;  ///< What `bake` made.
    std::filesystem::path userDir;     ///< Where preferences and the save file are kept.
    uint64_t seed = 0;
    /// With a value, the wall clock starts at these Unix seconds and moves with the frames, not with the host's clock.
    std::optional<int64_t> steppedClockStart;
};

/// At most one exists at a time, and it is used from one thread.
class Engine {
public:
    explicit Engine(EngineSettings settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Runs one frame that took `seconds` of real time.
    void Tick(float seconds);

    /// Set once something has asked the program to end.
    std::optional<int> ExitStatus() const { return exitStatus; }

    static bool Exists() { return current != nullptr; }
    static const EngineSettings& Settings();

    static void Quit();
    /// Ends the program after this frame, with the message and a non-zero status. For what makes start-up impossible.
    static void Abort(const std::string& message);

    /// The engine's one T, made on first use and destroyed with the engine, latest first. Use it in place of a mutable
    /// static. If T is a System, it joins the frame loop.
    template <class T>
    static T& Get() {
        if (T* existing = Find<T>()) return *existing;
        auto made = std::make_shared<T>();
        System* system = nullptr;
        if constexpr (std::is_base_of_v<System, T>) system = made.get();
        Adopt(SlotOf<T>(), made, system);
        return *made;
    }

    /// The same without making one: null if there is none yet, or no longer. Destructors use this form.
    template <class T>
    static T* Find() {
        const size_t slot = SlotOf<T>();
        return current && slot < current->slots.size() ? static_cast<T*>(current->slots[slot]) : nullptr;
    }

private:
    struct Part {
        size_t slot;
        std::shared_ptr<void> state;
        System* system;
    };

    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    static Engine& Current();
    static size_t NextSlot();
    static void Adopt(size_t slot, std::shared_ptr<void> state, System* system);
    void Run(Phase phase);

    static inline Engine* current = nullptr;
    EngineSettings settings;
    std::vector<void*> slots;
    std::vector<Part> parts;
    std::optional<int> exitStatus;
};

}  // namespace nf
