// The mailbox: the player's mails, newest first, and the chosen one with its attachments, which can be claimed if the
// bag and the armour slots have room for them, and deleted once there is nothing left to claim.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "protocol/Messages.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
struct Sprite;

/// A mail in the list.
class MailToggle : public SelectableUIItem, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;

    void Refresh(int mailId);
    /// Choosing an unread mail reads it.
    void OnSelect(bool enable) override;
    void Recycle() override;

    int MailId() const { return mailId; }

private:
    Handle<SceneObject> unSelect, readNode;
    Handle<Text> txtTitle, txtTime;
    Handle<Image> icon;
    Color selectColor, unSelectColor, unReadColor;
    /// Chosen, read, unread.
    std::vector<std::shared_ptr<Sprite>> icons;
    int mailId = 0;
};

class MailUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "MailUI";
    static constexpr int kNoRoomText = 116070;

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

    /// Whole days from now until a deletion date such as "2026-01-08 12:00:00 +00:00"; one without an offset is the
    /// device's local time. 0 for a text that is no date.
    static int DaysLeft(const std::string& expireTime, int64_t nowUtc);
    /// Whether the bag and the armour slots can take everything that the mail holds.
    static bool HasRoomFor(const protos::MailStruct& mail);

private:
    void RebuildList();
    void ShowMail();
    void OnClickClaim();
    void OnClickDelete();
    const protos::MailStruct* Selected() const;

    Handle<UIBtnBase> btnClose, delBtn, claimBtn;
    Handle<SceneObject> mailItemContent, delTimeNode, rewardContent, contetnNode;
    Handle<Text> txtTitle, txtContent, txtDelTime;
    std::vector<Handle<MailToggle>> mailToggleList;
    std::vector<Handle<SceneObject>> rewardCells;
    int selectMail = 0;
    bool canClaim = true;
};

}  // namespace nf
