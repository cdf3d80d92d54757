// The small popups that change the nickname, delete the account, and appeal against a ban.
#pragma once

#include "framework/ui/UIPopupView.h"
#include "protocol/Forward.h"

namespace nf {

class Text;
class TextEntry;

/// The first change is free.
class NickPopup : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

private:
    void OnTyped(const std::string& text);
    void ShowTip(int textId, bool isError);
    void Submit();
    void OnReply(const protos::ChangeNickResp& reply, const std::string& nickname);

    Handle<TextEntry> nickTxt;
    Handle<SceneObject> firstNode, secondNode, redPanel;
    Handle<Text> costTxt, tipTxt;
    int cost = 0;  ///< Gold coins.
};

class DelAccountPopup : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;

private:
    void Delete();

    Handle<TextEntry> input;
};

class LoginFeedbackPopup : public UIPopupView {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void Submit();

    Handle<TextEntry> addressfield, field;
};

}  // namespace nf
