// A control that is clicked.
#pragma once

#include "engine/scene/Binding.h"
#include "engine/ui/Control.h"

namespace nf {

class Button : public Control, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// As if the player had: the template's calls, then `onClick`. Nothing happens unless it is usable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }

    Event<> onClick;

private:
    std::vector<Binding> calls;
};

}  // namespace nf
