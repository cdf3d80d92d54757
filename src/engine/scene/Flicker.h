// Switches an object on and off at uneven intervals, like a failing fluorescent tube.
#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class Flicker : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Task Blink(Random random);

    Handle<SceneObject> target;
    /// The shortest and the longest spell, in game seconds.
    Vector2 onSeconds{0.05f, 2.5f};
    Vector2 offSeconds{0.04f, 0.2f};

    TaskHandle blinking = 0;
};

}  // namespace nf
