// The crafting window: the formulas that the player has unlocked, and for the chosen one its product, what it costs
// and the button that makes it. The crafting manager does the making; the window redraws when it is done.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class Image;
class PlayerUIToggle;
class ScrollView;
struct Sprite;
class Text;
class UIBtnBase;
struct FormulaConfig;
struct ItemConfig;

class SynthesisUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "SynthesisUI";
    static constexpr const char* kTogglePath = "UI/SynthesisUI/SynthesisToggle";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickClose();

    void OnClickItem(SelectableUIItem& item) override;
    void OnSynthesisSuccess();
    void OnClickSynthesisBtn();
    void OnClickBtn1();
    void OnClickBtn2();

    void RefeshItemCnt();
    void RefreshName();
    void RefeshSynthesisBtn();
    void SetBtnStatus(bool interactable, int text);
    bool CheckShow(int id) const;
    /// The first shown formula that can be made now, for the crafting lesson to point at; null if there is none.
    Handle<SceneObject> getGuideItem();

    int CurSelectIdx() const { return curSelectIdx; }
    const std::vector<Handle<PlayerUIToggle>>& Tabs() const { return toggleList; }
    const Handle<UIBtnBase>& SynthesisButton() const { return synthesisBtn; }

private:
    struct Held {
        int num, limit;
    };
    static Held HeldOf(int itemId);
    const FormulaConfig& Formula(int index) const { return *synthesisData.at(index); }
    void RefreshTabDot(int index);
    void ShowTip(const std::string& name, const Handle<UIBtnBase>& button);

    Handle<SceneObject> content;
    Handle<Text> titleText, descText;
    Handle<UIBtnBase> closeBtn, synthesisBtn;
    Handle<Text> synthesisBtnText, synthesisCntText;
    std::vector<Handle<SceneObject>> synthesisItemList;
    Handle<SceneObject> particle2;
    Handle<UIBtnBase> btn1, btn2;
    Handle<SceneObject> btnRedPoint;
    Handle<Image> moduleImg;
    Handle<ScrollView> scrollRect;
    Handle<SceneObject> detail, emptyNote;
    std::shared_ptr<Sprite> enabledPlate, disabledPlate;

    std::vector<Handle<PlayerUIToggle>> toggleList;
    std::vector<const FormulaConfig*> synthesisData;
    const ItemConfig* curItemCfg = nullptr;
    int curItemNum = 0, curItemLimit = 0;
    int curSelectIdx = -1;
    std::string name1, name2;
    bool isRefreshStatus = false;
};

}  // namespace nf
