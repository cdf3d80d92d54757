// What follows a weapon draw: the chest opens, the prizes are presented one at a time, and for more than one prize an
// overview shows them all. The framework's reward popups present weapons won elsewhere the same way.
#pragma once

#include <vector>

#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"
#include "protocol/Messages.h"

namespace nf {

class Image;
class KeyframePlayer;
class Text;
class UIBtnBase;

/// The chest of the draw window. Its opening clip calls ShowLight() and OnComplete().
class DrawWeaponAni : public Component {
public:
    static constexpr const char* kOpenClip = "dj_baoxiang_an";
    static constexpr const char* kIdleClip = "IdleAni";

    void Describe(Fields& fields) override;

    void Play(int quality);
    void ShowLight();
    void OnComplete();
    void OnSkipAni();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Handle<KeyframePlayer> animator;
    Handle<SceneObject> nomoalEft, drawEft;
    int showQuality = 2;
    std::vector<Handle<SceneObject>> lightEfts;
};

/// Shows an effect again from its start: its clips and particles begin whenever it is enabled.
void RestartEffect(const Handle<SceneObject>& effect);

/// "DrawAniPopUp": the prizes one by one.
class DrawAniNode : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;

    void ShowDrawAni(int idx);
    void OnClickSkipBtn();
    void OnClickContinueBtn();

    int CurShowIdx() const { return curShowIdx; }

private:
    void Finish();

    Handle<Image> aniBg, qualityBg, nameBg;
    Handle<Text> txtTiele, txtType, txtQuality;
    Handle<SceneObject> changeNode, newNode;
    Handle<UIBtnBase> skipBtn, continueBtn;
    Handle<SceneObject> awardParent;
    Handle<Image> weaponImg;
    std::vector<Handle<SceneObject>> psList;

    std::vector<protos::WeaponIdPropItem> resultList;
    int curShowIdx = 0;
    Action<> confirmCall;
};

class DrawResultItem;

/// "DrawResultPopUp": every prize of a draw at once.
class DrawResultNode : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;

    void ShowResult();
    void OnClickSureBtn();

private:
    Handle<SceneObject> content;
    Handle<UIBtnBase> sureBtn;
    std::vector<protos::WeaponIdPropItem> resultList;
    std::vector<Handle<DrawResultItem>> drawResultList;
};

class DrawResultItem : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;

    void OnRefresh(const protos::WeaponIdPropItem& item);
    void Recycle() override;

private:
    Handle<Text> text;
    Handle<SceneObject> newNode, changeNode, awardParent;
    Handle<Image> bg, quality, icon;
    std::vector<Handle<SceneObject>> eftList;
};

}  // namespace nf
