// The bedroom computer's screens: the choice between a new story run and a challenge, the choice of the story's
// difficulty, and the notice that a challenge was given up.
#pragma once

#include <vector>

#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class UIBtnBase;
class SelectDifficultUI;

class SelectModeUI : public UIWindowView {
public:
    static constexpr const char* kName = "SelectModeUI";

    void Describe(Fields& fields) override;
    void OnInit() override;

private:
    void OnClickNormalMode();
    void OnClickChallengeMode();

    Handle<UIBtnBase> normalMode, challengeMode;
};

/// A card of one difficulty. Its lock mark is its locked state.
class DifficultItem : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;

    void Init(Handle<SelectDifficultUI> window);
    void Refresh();
    void OnClickSelfBtn() override;
    /// The chosen card stands out by its size.
    void OnSelect(bool enable) override;

    int Difficult() const { return difficult; }
    bool IsLocked() const { return lockObj->IsActiveSelf(); }

private:
    int difficult = 1;
    Handle<SceneObject> lockObj, passObj;
};

class SelectDifficultUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "SelectDifficultUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Always chooses the card of the highest difficulty that is open.
    void OnRefresh(const UIArgs& args) override;
    void OnClickItem(SelectableUIItem& item) override;

    /// The revive point at which a run of that difficulty begins; -1 outside 1 to 3.
    static int StartPoint(int difficulty);

private:
    void OnClickEnter();
    void StartNewGame();

    std::vector<Handle<DifficultItem>> items;
    Handle<UIBtnBase> enterBtn;
};

/// Shown in the bedroom after a challenge has been given up.
class ChallengeFailedPopup : public UIPopupView {
public:
    static constexpr const char* kName = "ChallengeFailedPopup";

    void Describe(Fields& fields) override;
    void OnInit() override;

private:
    Handle<UIBtnBase> confirmBtn;
};

}  // namespace nf
