// One line that the player types. A tap gives it the keyboard; Return or a touch elsewhere takes that away.
#pragma once

#include <string>

#include "engine/ui/Control.h"

namespace nf {

class Text;
struct TextEdit;

class TextEntry : public Control, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    const std::string& GetText() const { return text; }
    /// Raises `onChanged` if that is a change.
    void SetText(std::string_view value);
    /// In code points; 0 is no limit.
    void SetCharacterLimit(int value) { characterLimit = value; }

    bool HasFocus() const { return focused; }
    void Focus();
    void Unfocus();
    void OnPointerClick(const PointerEvent& event) override;

    Event<const std::string&> onChanged;
    Event<const std::string&> onEndEdit;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUpdate(float) override;
    void Apply(const TextEdit& edit);
    void Store(std::u32string_view characters);
    void Show();

    std::string text;
    int characterLimit = 0;
    /// Left-aligned and unwrapped. It slides inside its parent to keep the caret in view.
    Handle<Text> label;
    Handle<SceneObject> placeholder;
    Handle<UiRect> caret;  ///< A child of the label.

    bool focused = false;
    size_t caretIndex = 0;
    double lastEditTime = 0;
};

}  // namespace nf
