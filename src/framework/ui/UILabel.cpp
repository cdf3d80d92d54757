/*
 * Refreshes the Text on a language change while the label is enabled. Disabling unsubscribes, so
 * OnEnabled() compares langCache with the current language to catch up on a change it missed.
 */
#include "framework/ui/UILabel.h"

#include "engine/ui/Text.h"
#include "framework/ConfigCheck.h"
#include "framework/LangCore.h"

namespace nf {

void UILabel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("UseConfig", useConfig);
    fields.Optional("IsTitle", isTitle);
    fields.Optional("langId", langId);
}

void UILabel::Validate() {
    if (!GetComponent<Text>()) Fail("needs a Text");
    if (useConfig && langId != 0) ConfigCheck::Text(langId);
}

void UILabel::SetLangId(int id) {
    langId = id;
    // Needed for a label whose template turned this off, or the id would be ignored.
    useConfig = true;
    OnLanguageChanged(LangCore::CurLang());
}

void UILabel::OnEnabled() {
    LangCore::OnLanguageChanged().Add({this, &UILabel::OnLanguageChanged});
    if (const std::string code = LangCore::CurLang(); code != langCache) OnLanguageChanged(code);
}

void UILabel::OnDisabled() {
    LangCore::OnLanguageChanged().Remove({this, &UILabel::OnLanguageChanged});
}

void UILabel::OnLanguageChanged(const std::string& code) {
    langCache = code;
    Text& text = *GetComponent<Text>();
    const FontConfig* fonts = LangCore::GetInfo();
    // Only "en" switches the font, and only if the configuration has one for it; otherwise the
    // Text keeps the font it has.
    if (!isTitle && code == "en" && fonts && fonts->fontInfos.contains(code)) text.SetFont(fonts->fontInfos.at(code));
    if (useConfig && langId != 0) text.SetText(LangCore::GetLanguage(langId));
}

}  // namespace nf
