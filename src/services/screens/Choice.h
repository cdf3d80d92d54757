// A set of buttons, each standing for a value, of which the chosen one shows its mark.
#pragma once

#include <map>

#include "engine/core/Fields.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {

/// A button's mark is its child "On".
inline void ShowMark(const UIBtnBase& button, bool on) {
    button.GetObject().Find("On")->SetActive(on);
}

/// In a template: {"Low": "LowButton", "High": "HighButton"}.
template <class Value>
struct Choice {
    void OnChosen(Action<Value> handler) const {
        for (const auto& [value, button] : buttons) button->AddListener({button, [handler, value] { handler(value); }});
    }

    void Show(const Value& chosen) const {
        for (const auto& [value, button] : buttons) ShowMark(*button, value == chosen);
    }

    std::map<Value, Handle<UIBtnBase>> buttons;
};

}  // namespace nf
