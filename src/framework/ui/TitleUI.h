// The caption of a voice line, typed out letter by letter in real time. Reach it through UITools::TitleUI().
#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class Text;

class TitleUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// Replaces the caption that is showing.
    void ShowTitle(int textId);
    void HideTitle();

private:
    Task AnimText();

    Handle<Text> titleText;
    float letterDelay = 0.006f;

    TaskHandle typing = 0;
};

}  // namespace nf
