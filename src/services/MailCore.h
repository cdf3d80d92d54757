// The mailbox, as it was when its window was last opened.
#pragma once

#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Messages.h"

namespace nf {

/// The values of a mail's Status.
namespace MailStatus {
inline constexpr int Unread = 0;
inline constexpr int Read = 1;
inline constexpr int Claimed = 2;
}  // namespace MailStatus

class MailCore : public CoreComponent<MailCore> {
public:
    /// Fetches the list first.
    void OpenMailUI();
    /// The mail counts as read at once.
    void ReadMail(int mailId);
    void GetMailAttach(int mailId);
    void DelMail(int mailId);

    bool IsShowMailBtn() const;
    /// The newest first.
    const std::vector<protos::MailStruct>& MailList() const { return mailList; }

    int MailCnt = 0;

private:
    void OnListReply(const protos::GetMailListResp& reply);
    void OnAttachReply(const protos::GetMailAttachResp& reply);

    std::vector<protos::MailStruct> mailList;
};

}  // namespace nf
