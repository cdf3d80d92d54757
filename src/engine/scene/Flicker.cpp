/*
 * Toggles a target object from a task that lives between OnEnabled() and OnDisabled(), waiting a
 * random time after each switch.
 */
#include "engine/scene/Flicker.h"

#include "engine/core/Fields.h"

namespace nf {

void Flicker::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("target", target);
    fields.Optional("onSeconds", onSeconds);
    fields.Optional("offSeconds", offSeconds);
}

void Flicker::Validate() {
    if (GetObject().IsInside(*target)) Fail("target: switching it off would stop the flicker itself");
}

void Flicker::OnEnabled() {
    // The task gets a generator of its own, seeded with one draw from the shared one.
    blinking = Scheduler::Start(Blink(Random(Random::Shared().Next())));
}

void Flicker::OnDisabled() {
    // Tasks outlive whatever began them, so this one must be told.
    Scheduler::Stop(blinking);
}

Task Flicker::Blink(Random random) {
    // Ends by itself once the target is gone. The first pass switches it on.
    for (bool lit = true; target; lit = !lit) {
        target->SetActive(lit);
        const Vector2 spell = lit ? onSeconds : offSeconds;
        co_await Seconds(random.Range(spell.x, spell.y));
    }
}

}  // namespace nf
