// A horizontal value that is dragged or, when it is not interactable, only shown.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

class Slider : public Control, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    /// Clamps, and raises `onChanged` if that is a change.
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    float MinValue() const { return range.x; }
    float MaxValue() const { return range.y; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    bool DragsAtOnce() const override { return true; }

    Event<float> onChanged;

protected:
    void OnEnabled() override;

private:
    void Follow(const PointerEvent& event);

    float value = 0;
    Vector2 range{0, 1};
    bool wholeNumbers = false;
    /// Each runs along its own parent's width.
    Handle<UiRect> fill, knob;
};

}  // namespace nf
