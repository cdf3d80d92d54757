// Lines for looking at ranges, cones and rays while developing. They are off unless a developer switches them on, and
// while they are off nothing is kept and nothing is drawn: adding one only reads a flag.
#pragma once

#include <vector>

#include "engine/core/Maths.h"

namespace nf {

class DebugLines {
public:
    struct Line {
        Vector3 from, to;
        Color color;
        /// Real seconds, and the frame, until which it is kept.
        double until = 0;
        int64_t frame = 0;
    };

    static bool IsOn();
    /// Switching them off forgets every line that is kept.
    static void SetOn(bool on);

    /// With 0 seconds the line is drawn with the frame in which it was added, and dropped as the next one begins;
    /// otherwise it is kept for that many real seconds, so that it stays while the game is paused.
    static void Add(Vector3 from, Vector3 to, Color color, float seconds = 0);

    /// What the next drawn frame shows. Empty while they are off.
    static const std::vector<Line>& Lines();

    /// Draws the lines over the picture, as the main camera sees them, through walls and all. Needs a GL context.
    static void Draw();
};

}  // namespace nf
