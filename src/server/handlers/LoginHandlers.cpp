// Logging in: finding or creating the account, and handing the game its whole state.
#include <nlohmann/json.hpp>

#include "protocol/DevPlatform.h"
#include "server/handlers/Routes.h"
#include "server/store/Secrets.h"

namespace nf::server {
namespace {

using namespace protos;

// These are the values of LoginReq's method, so the order matters: the later two are 2 and 3.
enum LoginMethod { kByName = 1, kByPlatform, kAsVisitor };

constexpr size_t kMaxKeyBytes = 256;

/// The identity in a sign-in result, if its token is that identity's.
std::string VerifiedIdentity(const std::string& signInResult) {
    // With exceptions off, malformed text gives a discarded value. That contains no keys, so
    // `text` refuses it like an object with a missing or non-string field.
    const auto result = nlohmann::json::parse(signInResult, nullptr, /*allow_exceptions=*/false);
    const auto text = [&](const char* key) {
        Require(result.contains(key) && result[key].is_string());
        return result[key].get<std::string>();
    };
    std::string id = text("id");
    // IdentityOf returns an optional, and an empty one equals no string, so a token without an
    // identity is refused as well.
    Require(DevPlatform::IdentityOf(text("token")) == id, ErrCode::PwdException);
    return id;
}

/// Enters the account that the request names. Returns whether it is new.
bool EnterAccount(Call& call, const LoginReq& request, LoginResp& reply) {
    // Only the visitor method refuses an unknown name; the other two create an account for a key
    // not seen before.
    switch (request.method()) {
        case kByName:
            // The name becomes a key in the store, so its length is bounded, in bytes.
            Require(!request.account().empty() && request.account().size() <= kMaxKeyBytes);
            return EnterByKey(call, KeyKind::Name, request.account());
        case kByPlatform: return EnterByKey(call, KeyKind::Platform, VerifiedIdentity(request.account()));
        case kAsVisitor:
            Require(request.account().empty() || call.store.FindKey(KeyKind::Name, request.account()),
                    ErrCode::UserNotFound);
            // A first visit sends no name and gets a fresh secret as its key. The reply carries it
            // because the game must send it to reach the same account again.
            reply.set_visitoraccount(request.account().empty() ? NewSecret() : request.account());
            return EnterByKey(call, KeyKind::Name, reply.visitoraccount());
        default: throw Refusal{ErrCode::ParamException};
    }
}

// Each card has its own flag in today's record, so a second login on the same day pays nothing,
// and an account with both cards is paid for both. The reply shows what GiveItem returned, which
// need not be the configured amount.
void PayCards(Account& account, LoginResp& reply) {
    saved::Today& today = *account.state.mutable_today();
    const auto pay = [&](int coins) { return Stack(kCoins, account.GiveItem(kCoins, coins)); };
    if (account.HasMonthCard() && !today.month_card_paid()) {
        today.set_month_card_paid(true);
        *reply.add_monthcardaward() = pay(account.catalog.monthCardCoins);
    }
    if (account.state.shop().lifetime_card() && !today.lifetime_card_paid()) {
        today.set_lifetime_card_paid(true);
        *reply.add_finalcardaward() = pay(account.catalog.lifetimeCardCoins);
    }
}

void DeliverMail(Account& account) {
    for (const LiveData::Mail& mail : account.catalog.live.mails) {
        // The key decides whether a mail is new to the account. Changing the letter under an old
        // key does not send it again; a new key does, at the next login.
        if (Contains(account.state.delivered_mails(), mail.key)) continue;
        account.state.add_delivered_mails(mail.key);
        account.SendMail(mail.letter, mail.gift, mail.days);
    }
}

void DescribePossessions(const Account& account, LoginResp& reply) {
    const saved::Account& state = account.state;
    for (const saved::Weapon& weapon : state.weapons()) *reply.add_weapons() = account.DescribeWeapon(weapon);
    *reply.mutable_props() = state.items();
    *reply.mutable_proplist() = state.formulas();
    *reply.mutable_talent() = state.talents();
    *reply.mutable_armors() = state.armor();
    *reply.mutable_armorcellcount() = state.armor_cells();
    ReportGuarantees(account, reply);
}

void DescribeProgress(const saved::Account& state, LoginResp& reply) {
    const saved::Run& run = state.run();
    // All points are reported under a single level with id 1.
    LevelItem& level = *reply.add_level();
    level.set_levelid(1);
    // A protobuf map has no defined order, so the copy into std::map lists the points by ascending
    // id.
    for (const auto& [pointId, status] : std::map<int, int>(run.point_statuses().begin(), run.point_statuses().end())) {
        LevelSave& save = *level.add_saves();
        save.set_pointid(pointId);
        save.set_status(status);
    }
    *level.mutable_propuse() = run.key_uses();
    reply.set_gameprogress(run.progress());
    *reply.mutable_drops() = run.drops();

    const saved::Story& story = state.story();
    // Two different figures: the highest difficulty completed, and below it the one now chosen.
    reply.set_difficulty(story.highest_completed());
    reply.set_curdifficulty(story.difficulty());
    reply.set_revivepoint(story.revive_point());
    reply.set_lastrevivepoint(story.last_revive_point());
    reply.set_backtype(story.back_type());
    *reply.mutable_unlockmaplist() = story.map_areas();
    *reply.mutable_beginnertask() = story.tutorials();
    // The game gets a map; each key already used up appears with the value 1.
    for (const int id : story.once_only_pickups()) (*reply.mutable_pickuplimit())[id] = 1;

    reply.set_curlevel(state.level());
    reply.set_curexp(state.exp());
    *reply.mutable_challengetaskid() = state.challenges().passed();
    reply.set_challengetaskstatus(state.challenges().failure_unseen());
    reply.set_sweepnum(state.today().sweeps());
}

void DescribeServices(const saved::Account& state, LoginResp& reply) {
    reply.set_uid(state.uid());
    reply.set_name(state.nick());
    reply.set_changenicktimes(state.nick_changes());
    *reply.mutable_thirdparty() = state.bound_sign_ins();
    *reply.mutable_goodslist() = state.shop().bought();
    reply.set_monthcardtime(state.shop().month_card_end());
    reply.set_finalcardstatus(state.shop().lifetime_card());
    reply.set_giftshowtime(state.shop().gifts_start());
    reply.set_advancedstatus(state.pass().advanced_status());
    // Counts all mails, read or not, so mail must be delivered before this is called.
    reply.set_mailnum(state.mails_size());
    reply.set_signinnum(state.sign_in_days());
    reply.set_singstatus(state.today().signed_in());
}

void OnLogin(Call& call, const LoginReq& request, LoginResp& reply) {
    // Has to come first: the session and everything after it need the account that this enters.
    reply.set_isnew(EnterAccount(call, request, reply));
    reply.set_token(call.store.OpenSession(call.Uid()));
    if (Contains(call.catalog.live.bannedUids, call.Uid())) {
        // Not a refusal, which would undo the session: the game sends feedback with this token.
        reply.set_errcode(ErrCode::UserBanned);
        // A banned account gets its token but no mail, card coins or description of its state.
        return;
    }

    Account& account = *call.account;
    if (IsLanguage(request.lang())) account.state.set_language(request.lang());
    // The steps from here to PayCards change the account, and the Describe functions copy it into
    // the reply, so they must run in this order. Otherwise the game would miss coins just paid or
    // count too few mails.
    AbandonChallenge(account);
    DeliverMail(account);
    SettleBoards(call);
    PayCards(account, reply);

    DescribePossessions(account, reply);
    DescribeProgress(account.state, reply);
    DescribeServices(account.state, reply);
    reply.set_servertime(call.now);
}

}  // namespace

bool EnterByKey(Call& call, KeyKind kind, const std::string& key) {
    // A known key loads its account and brings it up to date; value() throws if the key leads to
    // an account that is not stored.
    if (const std::optional<int> uid = call.store.FindKey(kind, key)) {
        call.Enter(call.store.LoadAccount(*uid).value());
        call.account->CatchUp();
        return false;
    }
    // The account is created in the store first, because the key can only be added once there is a
    // uid to tie it to.
    call.Enter(call.store.LoadAccount(call.store.CreateAccount()).value());
    call.account->SetUp();
    call.store.AddKey(kind, key, call.Uid());
    // Signing up through the platform counts as a binding, so OnBindThirdParty will refuse another
    // one.
    if (kind == KeyKind::Platform) call.account->state.add_bound_sign_ins(DevPlatform::kSignInType);
    return true;
}

// Open to anyone, as this is where a caller first gets an account and a token.
void AddLoginRoutes(Routes& routes) {
    routes.Add(Cmd::Login, OnLogin, Access::Anyone);
}

}  // namespace nf::server
