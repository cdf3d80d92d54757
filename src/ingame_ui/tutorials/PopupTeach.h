// Popup tutorials: pages of explanation over the mask, each shown once for each account. One tutorial serves them
// all; the text of its trigger names the popup, by a tutorial's name or by a number.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "ingame_ui/tutorials/TeachBase.h"

namespace nf {

class Image;
class PopupTeachUI;
class Text;
class UIBtnBase;
struct TeachPopupConfig;

class PopupTeach : public TeachBase {
public:
    /// A popup after which the mask stays, for the level to go on with.
    static constexpr int kKeepMaskId = 1009;

    TeachType teachType() const override { return TeachType::Popup; }
    void RegisterTriggerEvent() override;
    void UnRegisterTriggerEvent() override;
    /// Ignores a text that names no popup with a row, and one that is recorded.
    void GetEvent(const std::string& text) override;
    void RegisterStep() override;
    /// Closes the window; the popup was recorded before it was shown.
    void FinishTeach() override;

    /// Made below the mask, on its first page.
    static Handle<PopupTeachUI> OpenPopupCustom(int teachId, Handle<TeachBase> teach);
    const Handle<PopupTeachUI>& GetPopupTeachUI() const { return _teachUI; }
    int TeachId() const { return _teachId; }

private:
    void OpenPopup();
    void OnSaved();

    int _teachId = 0;
    Handle<PopupTeachUI> _teachUI;
};

/// The window of a popup tutorial: a title, a text and a picture for each page, marks for the pages, and buttons to
/// page and to close.
class PopupTeachUI : public Component {
public:
    static constexpr const char* kName = "PopupTeachUI";

    void Describe(Fields& fields) override;
    void Validate() override;

    void Init(const TeachPopupConfig& config, Handle<TeachBase> teach);
    void Refresh();
    void OnClickLastBtn();
    void OnClickNextBtn();
    void OnClickExit();
    int CurIndex() const { return _curIndex; }

private:
    void OnCreated() override;
    void OnDisabled() override;

    Handle<Text> teachName, teachDesc;
    std::vector<Handle<SceneObject>> progressList;
    std::vector<Handle<Image>> progressSelectList;
    Handle<Image> teachPic;
    Handle<UIBtnBase> lastBtn, nextBtn, overBtn, exitBtn;

    const TeachPopupConfig* DBConfig = nullptr;
    Handle<TeachBase> Teach;
    int _curIndex = 0;
};

}  // namespace nf
