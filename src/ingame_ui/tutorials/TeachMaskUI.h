// The dark layer that covers the interface while a tutorial waits for the player, and swallows touches. The control
// that a step is about is lifted above it; prompts and the popup tutorial's window hang below it.
#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"

namespace nf {

class Image;

/// Open exactly while its object is active and its image's alpha is above 0. The player cannot walk while it is open,
/// so a transparent mask lets them.
class TeachMaskUI : public UiComponent, public ClickHandler {
public:
    static constexpr float kOpenAlpha = 0.9f;

    /// Empty until the interface root has been made.
    static Handle<TeachMaskUI> Instance();

    void Describe(Fields& fields) override;

    void OpenMask();
    void CloseMask() { GetObject().SetActive(false); }
    /// Clamped to 0..1.
    void SetAlpha(float alpha);
    float Alpha() const;
    bool IsOpen() const;
    bool GetCurrentIsShow() const { return GetObject().IsActiveSelf(); }
    /// Off: touches reach whatever lies under the mask. The flag outlasts a closing.
    void CloseMaskRaycastTarget();
    void OpenMaskRaycastTarget();
    bool TakesTouches() const;

    /// A touch on the mask only stops there.
    void OnPointerClick(const PointerEvent&) override {}

private:
    void OnCreated() override;

    Handle<Image> maskImage;
};

}  // namespace nf
