// A bubble of text above a tapped control. It takes no touches, so the one that dismisses it reaches what lies below.
#pragma once

#include <string>

#include "framework/ui/UIItems.h"

namespace nf {

class Text;
class UiRect;

class ItemTip : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    void Show(const std::string& text, const SceneObject& control);

private:
    void OnUpdate(float) override;

    Handle<Text> tip;
    Handle<UiRect> mainNode;

    int64_t shownInFrame = 0;
};

/// The tips' parent. Reach it through UITools::ItemTip().
class ItemTipUI : public Component {
public:
    void Show(const std::string& text, const SceneObject& control);
};

}  // namespace nf
