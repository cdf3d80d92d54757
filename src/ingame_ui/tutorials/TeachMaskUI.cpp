/*
 * Keeps the mask reachable through one engine-wide slot and controls two independent things:
 * whether it counts as open, from its object's activity and its image's alpha, and whether its
 * image takes touches.
 */
#include "ingame_ui/tutorials/TeachMaskUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"

namespace nf {
namespace {

struct MaskSlot {
    Handle<TeachMaskUI> instance;
};

}  // namespace

Handle<TeachMaskUI> TeachMaskUI::Instance() {
    return Engine::Get<MaskSlot>().instance;
}

void TeachMaskUI::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Required("maskImage", maskImage);
}

void TeachMaskUI::OnCreated() {
    Engine::Get<MaskSlot>().instance = this;
    GetObject().SetActive(false);
    SetAlpha(kOpenAlpha);
}

void TeachMaskUI::OpenMask() {
    GetObject().SetActive(true);
    // Set again at each opening, because closing keeps the last alpha and a mask once made
    // transparent would come back active yet not count as open.
    SetAlpha(kOpenAlpha);
}

void TeachMaskUI::SetAlpha(float alpha) {
    maskImage->SetAlpha(Clamp01(alpha));
}

float TeachMaskUI::Alpha() const {
    return maskImage->Alpha();
}

bool TeachMaskUI::IsOpen() const {
    return GetObject().IsActiveSelf() && maskImage->Alpha() > 0;
}

void TeachMaskUI::CloseMaskRaycastTarget() {
    maskImage->SetTouchable(false);
}

void TeachMaskUI::OpenMaskRaycastTarget() {
    maskImage->SetTouchable(true);
}

bool TeachMaskUI::TakesTouches() const {
    return maskImage->IsTouchable();
}

}  // namespace nf
