// A control that is on or off: a check box, or one tab of a group.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

/// Of the toggles below it, one at most is on, and a click never switches that one off.
class ToggleGroup : public Component {};

class Toggle : public Control, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return isOn; }
    /// Raises `onChanged` if that is a change: first on the toggle of its group that goes off.
    void SetOn(bool value) { Set(value, true); }
    void SetOnWithoutNotify(bool value) { Set(value, false); }
    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> onChanged;

protected:
    void OnEnabled() override;

private:
    void Set(bool value, bool notify);
    void ShowMarks();
    Handle<ToggleGroup> Group() const;

    bool isOn = false;
    Handle<SceneObject> onMark, offMark;
};

}  // namespace nf
