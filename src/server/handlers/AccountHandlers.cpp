// The account outside play: deletion, notices, language, feedback, nickname, binding.
#include "protocol/DevPlatform.h"
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

constexpr size_t kMaxNickLength = 16;

// The call's account is written back when the request ends, so it is emptied here; otherwise the
// deleted account would be saved again. Uid() has to be read first, as it gives 0 once the account
// is gone.
void OnDelAccount(Call& call, const NoBody&, DelAccountResp&) {
    call.store.DeleteAccount(call.Uid());
    call.account.reset();
}

void OnGetNotice(Call& call, const GetNoticeReq&, GetNoticeResp& reply) {
    // Notices can be asked for before login, when there is no account to take a language from.
    const std::string language = call.account ? call.account->state.language() : "";
    for (const Letter& letter : call.catalog.live.notices) {
        NoticeStruct& notice = *reply.add_notice();
        notice.set_title(letter.title.In(language));
        notice.set_body(letter.body.In(language));
    }
}

void OnSwithLang(Call& call, const SwithLangReq& request, SwithLangResp&) {
    // An unknown code is refused even before login, when a known one is accepted without being
    // kept.
    Require(IsLanguage(request.lang()));
    if (call.account) call.account->state.set_language(request.lang());
}

void OnFeedback(Call& call, const FeedbackReq& request, FeedbackResp&) {
    Require(!request.body().empty());
    // The report carries uid 0 if the sender is not logged in.
    call.store.AddReport("feedback", call.Uid(), request.body(), call.now);
}

void OnChangeNick(Call& call, const ChangeNickReq& request, ChangeNickResp&) {
    const std::string& nick = request.nick();
    // std::isalnum is undefined for negative values, hence the unsigned char. An empty name passes
    // all_of, so emptiness is tested separately below.
    const bool plain = std::all_of(nick.begin(), nick.end(), [](unsigned char each) { return std::isalnum(each); });
    Require(plain && !nick.empty() && nick.size() <= kMaxNickLength, ErrCode::NickNotAllow);
    Require(!call.store.FindNick(nick), ErrCode::NickRepeat);

    saved::Account& state = call.account->state;
    // The first change is free: with nick_changes at 0 nothing is paid, and from 1 on each change
    // costs nickPrice coins.
    if (state.nick_changes() > 0) call.account->Pay(kCoins, call.catalog.nickPrice);
    state.set_nick(nick);
    state.set_nick_changes(state.nick_changes() + 1);
}

void OnBindThirdParty(Call& call, const BindThirdPartyReq& request, BindThirdPartyResp& reply) {
    Require(request.thirdparty() == DevPlatform::kSignInType);
    const std::optional<std::string> identity = DevPlatform::IdentityOf(request.account());
    Require(identity.has_value(), ErrCode::PwdException);
    saved::Account& state = call.account->state;
    // An account holds one binding at most, and an identity leads to one account. Accounts created
    // by a platform login already list their binding, so they are refused here too.
    Require(state.bound_sign_ins().empty() && !call.store.FindKey(KeyKind::Platform, *identity), ErrCode::ReBind);

    // The key lets a later platform login find this account; the list below is what the login
    // reply shows.
    call.store.AddKey(KeyKind::Platform, *identity, call.Uid());
    state.add_bound_sign_ins(request.thirdparty());
    *reply.mutable_thirdparty() = state.bound_sign_ins();
}

}  // namespace

bool IsLanguage(std::string_view code) {
    return Contains(std::array{"de", "en", "es", "fr", "ja", "ko", "pt", "tw", "zh"}, code);
}

// Handlers registered without Access::Anyone use call.account unchecked, so they must not be
// opened to callers who are not logged in.
void AddAccountRoutes(Routes& routes) {
    routes.Add(Cmd::DelAccount, OnDelAccount);
    routes.Add(Cmd::GetNotice, OnGetNotice, Access::Anyone);
    routes.Add(Cmd::SwithLang, OnSwithLang, Access::Anyone);
    routes.Add(Cmd::Feedback, OnFeedback, Access::Anyone);
    routes.Add(Cmd::ChangeNick, OnChangeNick);
    routes.Add(Cmd::BindThirdParty, OnBindThirdParty);
}

}  // namespace nf::server
