/*
 * Edits UTF-8 text at a caret that counts code points, decoding it for each edit and encoding it
 * again. While focused, OnUpdate() passes the input's edits to Apply(), which changes the
 * characters and hands them to Store(). That keeps the text, calls Show() to bring the label,
 * placeholder and caret up to date, and then tells the listeners.
 */
#include "engine/ui/TextEntry.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace nf {
namespace {

constexpr double kBlinkSeconds = 1;

bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

void TextEntry::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("text", text);
    fields.Optional("characterLimit", characterLimit);
    fields.Required("label", label);
    fields.Optional("placeholder", placeholder);
    fields.Optional("caret", caret);
}

void TextEntry::OnEnabled() {
    Control::OnEnabled();
    Show();
}

void TextEntry::OnDisabled() {
    Control::OnDisabled();
    Unfocus();
}

void TextEntry::SetText(std::string_view value) {
    std::u32string characters = DecodeUtf8(value);
    if (characterLimit > 0) characters.resize(std::min<size_t>(characters.size(), characterLimit));
    // Setting the same text again leaves the caret alone. This comes before Store(), since Show()
    // inserts at the caret, and an index past the end of a shorter text would throw.
    if (EncodeUtf8(characters) != text) caretIndex = characters.size();
    Store(characters);
}

void TextEntry::Store(std::u32string_view characters) {
    const bool changed = std::exchange(text, EncodeUtf8(characters)) != text;
    // Edits that only move the caret come through here too: they restart its blinking but raise no
    // event.
    lastEditTime = Time::UnscaledNow();
    Show();
    // A copy, since a listener may set the text again.
    if (changed) onChanged(std::string(text));
}

void TextEntry::Focus() {
    if (focused || !IsUsable()) return;
    // The others let go first, because Unfocus() clears the input's text area and would otherwise
    // wipe the one set below.
    for (const Handle<TextEntry>& other : Scenes::FindAll<TextEntry>()) {
        if (other) other->Unfocus();
    }
    focused = true;
    caretIndex = DecodeUtf8(text).size();
    lastEditTime = Time::UnscaledNow();
    Input::SetTextArea(GetRect().ScreenRect());
}

void TextEntry::Unfocus() {
    // Cleared before anything else, so a listener that calls Unfocus() again returns here and the
    // end is not announced twice.
    if (!std::exchange(focused, false)) return;
    Input::SetTextArea(std::nullopt);
    Show();
    onEndEdit(std::string(text));
}

void TextEntry::OnPointerClick(const PointerEvent& event) {
    if (!focused) return Focus();
    const float x = label->GetRect().ScreenToLocal(event.position).x;
    const int count = std::ssize(DecodeUtf8(text));
    // The caret goes before the first character whose middle is not left of the pointer: for one
    // from 10 to 20, a click at 14 lands before it and one at 16 after it.
    int before = 0;
    while (before < count && (label->CaretX(before) + label->CaretX(before + 1)) / 2 < x) ++before;
    caretIndex = before;
    lastEditTime = Time::UnscaledNow();
}

void TextEntry::OnUpdate(float) {
    if (!focused) return;
    for (const TextEdit& edit : Input::TextEdits()) {
        // Checked for each edit, since a Submit ends the focus and the edits after it are then
        // dropped.
        if (focused) Apply(edit);
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && !GetRect().ContainsScreenPoint(touch.position)) Unfocus();
    }
    if (focused) Show();
}

void TextEntry::Apply(const TextEdit& edit) {
    using enum TextEdit::Kind;
    std::u32string characters = DecodeUtf8(text);
    switch (edit.kind) {
        case Insert:
            for (const char32_t code : DecodeUtf8(edit.text)) {
                // Checked for each character, so a long insertion is cut to fit: with a limit of 5
                // and 3 characters present, the first 2 of 4 go in.
                const bool full = characterLimit > 0 && std::ssize(characters) >= characterLimit;
                if (!full && !IsControlCharacter(code)) characters.insert(caretIndex++, 1, code);
            }
            break;
        case Backspace:
            if (caretIndex > 0) characters.erase(--caretIndex, 1);
            break;
        // At the end of the text this erases nothing.
        case Delete: characters.erase(caretIndex, 1); break;
        case Left: caretIndex -= caretIndex > 0; break;
        case Right: caretIndex += caretIndex < characters.size(); break;
        case Home: caretIndex = 0; break;
        case End: caretIndex = characters.size(); break;
        case Submit: return Unfocus();
    }
    Store(characters);
}

void TextEntry::Show() {
    const std::u32string composing = focused ? DecodeUtf8(Input::Composition()) : U"";
    // Text still being composed is shown at the caret but not stored, so it raises no event.
    const std::u32string shown = DecodeUtf8(text).insert(caretIndex, composing);
    label->SetPlainText(EncodeUtf8(shown));
    if (placeholder) placeholder->SetActive(shown.empty());

    UiRect& rect = label->GetRect();
    const float caretX = focused ? label->CaretX(caretIndex + composing.size()) - rect.LocalRect().min.x : 0;
    // Slides the label left just far enough to keep the caret in view: at a width of 200, a caret
    // 2 wide at 230 gives -32, while one at 50 gives 0.
    rect.SetAnchoredPosition({std::min(rect.Size().x - caretX - (caret ? caret->Size().x : 0), 0.0f), 0});
    if (!caret) return;
    caret->SetAnchoredPosition({caretX, 0});
    // Counted from the last edit, so the caret is lit for the first half of each period and stays
    // lit during steady typing.
    const double sinceBlink = std::fmod(Time::UnscaledNow() - lastEditTime, kBlinkSeconds);
    caret->GetObject().SetActive(focused && sinceBlink < kBlinkSeconds / 2);
}

}  // namespace nf
