// The desktop's stand-in for the thumbs of a phone. In a level, the keys and the captured mouse become fingers on the
// heads-up display's own controls, so the game sees nothing but touches: WASD the stick, Shift sprint, the mouse
// look, its left button fire and its right aim, R reload, C crouch, V melee, E use or assassinate what is looked at, Q
// the weapon wheel and H a pill. In the boat, W and S move the throttle a notch up or down and A and D hold the
// steering over. Tab frees the pointer, and it frees itself whenever something wants tapping. F stays unbound. A line
// low on the display says which it is.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace nf {

class GameUI;
class GameUIPrompts;
class SceneObject;
enum class Key;

class DesktopFingers : public System {
public:
    /// The display's lessons name the keys and the mouse from then on, not the touches that they stand for.
    DesktopFingers();

    void Run(Phase phase) override;

    /// Whether the mouse is held by the game: false outside a level, after Tab, and while something wants tapping.
    bool IsCaptured() const { return captured; }

    /// What E stands for: the use or assassination button of the thing under the crosshair, else the button on the
    /// screen nearest its middle. Null if none is on the screen.
    static const SceneObject* LookedAt(const GameUIPrompts& prompts);

private:
    /// What the line on the display says, by the name of its child.
    enum class Pointer { Looking, Free, Clicking };

    /// The fingers that keys can hold, each under a source of its own.
    enum class Finger { Stick, Look, Fire, Melee, Aim, Reload, Crouch, Use, Wheel, Pill, Throttle, Steering, Count };

    struct Held {
        Vector2 position;
        bool tapping = false;   ///< Lifts again in the next frame.
        bool dragging = false;  ///< Has strayed far enough from where it pressed for its moves to count.
    };

    void Steer(GameUI& hud);
    static void DrawRunZone(GameUI& hud, bool drawn);
    void Sail(GameUI& hud);
    /// W and S while the boat's controls are covered (a question, a window over the display) are kept: the throttle
    /// takes the place that they asked for once the keys drive the boat again.
    void KeepThrottleKeys();
    /// What W and S ask of the throttle in this frame, counted on from `from`.
    static std::optional<float> ThrottleWanted(float from);
    void Look(GameUI& hud);
    /// Holds the control's finger down while the key is, and taps it for a key that went down and up in one frame.
    void Hold(Finger finger, const SceneObject* control, Key key);
    void Tap(Finger finger, const SceneObject* control);
    void Lift(Finger finger);
    void LiftAll();
    void Capture(bool capture);
    void Show(GameUI& hud, Pointer pointer);
    /// Empty outside a level, and while another window covers the display.
    static GameUI* ShownHud();
    /// The loading screen, a window, a popup, the weapon wheel or a lesson that holds the game.
    static bool WantsTapping(const GameUI& hud);
    /// A cutscene plays, or the display is faded out for one: the wheel cannot come up.
    static bool ViewIsTaken(const GameUI& hud);

    std::array<std::optional<Held>, static_cast<size_t>(Finger::Count)> fingers;
    /// Mouse motion that the look finger has not yet passed on, in screen pixels: what it would lose to the drag
    /// threshold just after it was put down again.
    Vector2 unsentLook{};
    bool captured = false;
    /// Tab freed the pointer: Tab takes it back, and so does the end of whatever it was freed to click.
    bool freedByHand = false;
    /// Q was pressed while the wheel could not come up: it comes up as soon as it can.
    bool wheelOwed = false;
    /// Where W or S, pressed while the throttle could not be touched, put it.
    std::optional<float> throttleOwed;
    /// The line, in the display that it was made for.
    Handle<SceneObject> line;
};

}  // namespace nf
