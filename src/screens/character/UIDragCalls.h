// Tells a page when a finger starts and stops dragging over an area, such as the one in front of a turning model.
#pragma once

#include <vector>

#include "engine/scene/Binding.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"

namespace nf {

class UIDragCalls : public UiComponent, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void OnBeginDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;
    bool DragsAtOnce() const override { return true; }

private:
    std::vector<Binding> beginDrag, endDrag;
};

}  // namespace nf
