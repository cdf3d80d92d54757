/*
 * Holds a copy of the mailbox and changes it as the server answers. Opening the window replaces
 * the whole list, while reading, claiming and deleting each send one mail's id and then alter the
 * entries. MailCnt is set again wherever the list's length changes, because the mail button
 * depends on it.
 */
#include "services/MailCore.h"

#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "services/BagCore.h"
#include "services/Delivery.h"
#include "services/RedPointCore.h"

namespace nf {

void MailCore::OpenMailUI() {
    HttpMgr::Post(Cmd::GetMailList, {}, {this, &MailCore::OnListReply});
}

void MailCore::OnListReply(const protos::GetMailListResp& reply) {
    // An empty mailbox arrives as an error code, so it takes the same path as a success. After
    // other errors the old list stays, and the window opens all the same.
    if (Succeeded(reply) || reply.errcode() == ErrCode::EmptyMailList) {
        mailList = ListOf(reply.maillist());
        // Ids 3, 9 and 5 become 9, 5, 3.
        std::ranges::stable_sort(mailList, std::greater(), &protos::MailStruct::id);
        MailCnt = static_cast<int>(mailList.size());
    }
    UICore::Ins().Open("MailUI");
}

void MailCore::ReadMail(int mailId) {
    const auto mail = std::ranges::find(mailList, mailId, &protos::MailStruct::id);
    // A claimed mail must keep its status, or it would look as if its attachments were still
    // waiting.
    if (mail != mailList.end() && mail->status() == MailStatus::Unread) mail->set_status(MailStatus::Read);

    protos::ReadMailReq request;
    request.add_mailid(mailId);
    HttpMgr::Post(Cmd::ReadMail, request, {this, [this](const protos::ReadMailResp& reply) {
                                               // Counted when the reply arrives, so mails opened in
                                               // the meantime are included. Claimed ones count as
                                               // read.
                                               const bool allRead =
                                                   std::ranges::count(mailList, MailStatus::Unread,
                                                                      &protos::MailStruct::status) == 0;
                                               if (Succeeded(reply) && allRead)
                                                   RedPointCore::Ins().CloseRedPoint(E_RedPoint::Mail);
                                           }});
}

void MailCore::GetMailAttach(int mailId) {
    protos::GetMailAttachReq request;
    request.add_mailid(mailId);
    // This empties the bag's count of used rounds and pills, so it belongs only in a request that
    // is about to be sent.
    BagCore::Ins().GetAmmoReq(request);
    HttpMgr::Post(Cmd::GetMailAttach, request, {this, &MailCore::OnAttachReply});
}

void MailCore::OnAttachReply(const protos::GetMailAttachResp& reply) {
    if (!Succeeded(reply)) return;
    // Goes by the ids that the server confirms, not by the one requested.
    for (protos::MailStruct& mail : mailList) {
        if (std::ranges::count(reply.mailid(), mail.id()) > 0) mail.set_status(MailStatus::Claimed);
    }
    ReceiveDelivery(reply);
    EventTool::Send(EventKey::OnMailRefresh);
}

void MailCore::DelMail(int mailId) {
    protos::DelMailReq request;
    request.add_mailid(mailId);
    HttpMgr::Post(Cmd::DelMail, request, {this, [this](const protos::DelMailResp& reply) {
                                              if (!Succeeded(reply)) return;
                                              std::erase_if(mailList, [&](auto& mail) {
                                                  return std::ranges::count(reply.mailid(), mail.id()) > 0;
                                              });
                                              MailCnt = static_cast<int>(mailList.size());
                                              EventTool::Send(EventKey::OnDelMail);
                                              EventTool::Send(EventKey::OnRefreshMailBtn);
                                          }});
}

bool MailCore::IsShowMailBtn() const {
    // The dot can show the button while MailCnt is still 0, as it is before the first fetch.
    return MailCnt > 0 || RedPointCore::Ins().CheckIsOpen(E_RedPoint::Mail);
}

}  // namespace nf
