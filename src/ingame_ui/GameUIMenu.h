// The top bar of the heads-up display and its panel of further buttons: the ways into the other windows.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace nf {

class CanvasGroup;
class UIBtnBase;

/// A button is shown once the player has earned it, and only if the package holds the window that it leads to.
class GameUIMenu : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void RefreshBtns();
    /// Fades the bar and the stick out after a moment, or with `force` shows or hides them at once.
    void TweenTopBtn(bool show, bool force);
    void OnClickMoreBtn();
    void CloseMorePanel();
    /// A button of the bar as it stands opens the panel of further buttons.
    bool CanOpenMorePanel() const;

    // In the bar.
    Handle<UIBtnBase> roleBtn, mapBtn, bagBtn, shopBtn, moreBtn, signInBtn, beginnerBtn, newPlayerPackBtn;
    // In the panel.
    Handle<UIBtnBase> settingBtn, achieveBtn, composeBtn, suplyBtn, mailBtn, feedBtn, rankBtn;

private:
    struct Entry {
        Handle<UIBtnBase> button;
        const char* window;
        bool (*isEarned)();
        /// Null where opening the window by its name is all there is to it.
        void (*open)() = nullptr;
    };

    std::vector<Entry> Entries() const;
    void FadeBar(float alpha);

    Handle<UIBtnBase> onlyMoreBtn, closeMoreBtn;
    Handle<CanvasGroup> topBtnsCG, joysticCG, morePanelCG;

    Tween topBtnSeq, morePanelSeq;
    bool isPanelOpen = false;
};

}  // namespace nf
