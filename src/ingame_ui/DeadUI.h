// The windows that end a stretch of play: death, with the ways on from it, and the record of a finished run.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/UIWindowView.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
struct Sprite;

class DeadUI : public UIWindowView {
public:
    static constexpr const char* kName = "DeadUI";
    static constexpr const char* kShowSound = "Siwangjiemian";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    /// From the last revive point; after a challenge, from the bedroom.
    void OnClickContinueBtn();
    /// Asks first.
    void OnClickBackHomeBtn();
    void UnLockAll();

private:
    void ReturnToBedroom();

    Handle<UIBtnBase> ContinueBtn, backHomeBtn;
};

class CompletedUI : public UIWindowView {
public:
    static constexpr const char* kName = "CompletedUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    void OnClickBtnClose();

private:
    Handle<UIBtnBase> btnClose;
    Handle<Text> txtTime, txtDeadCnt, txtKillCnt, txtConsume, txtDifficult;
    Handle<Image> imgDifficult;
    /// From difficulty 1.
    std::vector<std::shared_ptr<Sprite>> sprites;
    /// Shown while the run's reward weapon is, or is not, owned.
    Handle<SceneObject> ownNode, notOwnNode;
};

}  // namespace nf
