#include "framework/ui/TitleUI.h"

#include "engine/ui/Text.h"
#include "framework/Lang.h"

namespace nf {

void TitleUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Optional("letterDelay", letterDelay);
}

void TitleUI::ShowTitle(int textId) {
    GetObject().SetActive(true);
    titleText->SetText(Lang::Get(textId));
    Scheduler::Stop(typing);
    typing = Scheduler::Start(AnimText(), TaskStage::RealTime);
}

void TitleUI::HideTitle() {
    GetObject().SetActive(false);
}

Task TitleUI::AnimText() {
    // The whole caption is laid out from the start, so its markup costs no time and its letters do not shift.
    for (int shown = 1; titleText && shown <= titleText->CharacterCount(); ++shown) {
        titleText->SetVisibleCharacters(shown);
        co_await Seconds(letterDelay);
    }
}

}  // namespace nf
