// The base of what the player presses. Its whole rectangle takes touches, and a graphic is tinted to show its state.
#pragma once

#include <vector>

#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"

namespace nf {

/// A subclass that overrides a hook or a handler calls its base.
class Control : public UiComponent, public PressHandler {
public:
    void Describe(Fields& fields) override;

    /// Its own flag.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    /// Enabled and interactable, in groups that are too.
    bool IsUsable() const;
    /// Usable, with a finger held on it.
    bool IsPressed() const { return !fingers.empty() && IsUsable(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowState();

    bool interactable = true;
    /// By default, the object's own graphic.
    std::vector<Handle<Graphic>> tinted;
    Color pressedTint{0.7f, 0.7f, 0.7f};
    Color disabledTint{0.45f, 0.45f, 0.45f, 0.7f};

    std::vector<int> fingers;
};

}  // namespace nf
