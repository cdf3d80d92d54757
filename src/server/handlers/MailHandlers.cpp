// The mailbox.
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

// The reference points into the account's own state, so a status set through it is a change to the
// saved mail. An id that matches no mail is answered with MailNotExist.
MailStruct& MailOf(Account& account, int id) {
    const auto idOf = [](const saved::Mail& mail) { return mail.content().id(); };
    return *Found(FindBy(*account.state.mutable_mails(), idOf, id), ErrCode::MailNotExist).mutable_content();
}

// Counts five attachment lists. A mail with none of them has nothing to claim whatever its status,
// so it can be deleted while still unread.
bool HasUnclaimedAttachments(const MailStruct& mail) {
    const int attachments =
        mail.props_size() + mail.armors_size() + mail.randomarmors_size() + mail.weapons_size() + mail.shops_size();
    return attachments > 0 && mail.status() != kMailClaimed;
}

void OnGetMailList(Call& call, const NoBody&, GetMailListResp& reply) {
    // Has to come before the copying: it may send ranking rewards as new mails, which would
    // otherwise be missing from this reply.
    SettleBoards(call);
    for (const saved::Mail& mail : call.account->state.mails()) *reply.add_maillist() = mail.content();
    // The code is set on the reply instead of being thrown as a refusal, because Attempt would
    // then undo what SettleBoards has just done.
    if (reply.maillist().empty()) reply.set_errcode(ErrCode::EmptyMailList);
}

void OnReadMail(Call& call, const ReadMailReq& request, ReadMailResp&) {
    for (const int id : request.mailid()) {
        MailStruct& mail = MailOf(*call.account, id);
        // A claimed mail must keep its status. Setting it back to read would make its attachments
        // claimable again.
        if (mail.status() == kMailUnread) mail.set_status(kMailRead);
    }
}

// Leaves out armors and shops, which OnGetMailAttach hands over itself: armor as finished pieces,
// shop goods through GiveGoodsFree.
std::vector<RewardObj> RewardsOf(const MailStruct& mail) {
    std::vector<RewardObj> rewards;
    for (const auto* stacks : {&mail.props(), &mail.randomarmors(), &mail.weapons()}) {
        for (const PropItem& stack : *stacks) {
            const int id = static_cast<int>(stack.id());
            rewards.push_back({KindOfId(id), id, stack.count()});
        }
    }
    return rewards;
}

void OnGetMailAttach(Call& call, const GetMailAttachReq& request, GetMailAttachResp& reply) {
    Account& account = *call.account;
    Loot loot;
    for (const int id : request.mailid()) {
        MailStruct& mail = MailOf(account, id);
        Require(HasUnclaimedAttachments(mail), ErrCode::Reuse);
        // Marked before the next id is looked at, so an id listed twice is refused with Reuse, and
        // Attempt then undoes the whole request.
        mail.set_status(kMailClaimed);
        account.Grant(RewardsOf(mail), loot, Room::Checked);
        for (const ArmorItem& piece : mail.armors()) loot.armor.push_back(*account.state.add_armor() = piece);
        for (const PropItem& goods : mail.shops()) GiveGoodsFree(account, static_cast<int>(goods.id()), loot, reply);
        reply.add_mailid(id);
    }
    // What does not fit waits in the mailbox.
    Require(loot.overflow.empty(), ErrCode::BagFull);
    // The pieces are already in the account here, so 0 free cells means they just fit and a
    // negative number means too many.
    for (const ArmorItem& piece : loot.armor) Require(account.FreeArmorCells(piece.armortype()) >= 0, ErrCode::BagFull);
    Hand(loot, reply);
}

void OnDelMail(Call& call, const DelMailReq& request, DelMailResp& reply) {
    for (const int id : request.mailid()) {
        // An id listed twice is no longer found the second time, and that refusal brings back the
        // mails removed before it.
        Require(!HasUnclaimedAttachments(MailOf(*call.account, id)));
        RemoveIf(call.account->state.mutable_mails(),
                 [&](const saved::Mail& mail) { return mail.content().id() == id; });
        reply.add_mailid(id);
    }
}

}  // namespace

void AddMailRoutes(Routes& routes) {
    routes.Add(Cmd::GetMailList, OnGetMailList);
    routes.Add(Cmd::ReadMail, OnReadMail);
    routes.Add(Cmd::GetMailAttach, OnGetMailAttach);
    routes.Add(Cmd::DelMail, OnDelMail);
}

}  // namespace nf::server
