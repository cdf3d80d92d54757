// The table that pairs each message id with its request and its reply. An entry carries both types, so whatever takes
// one (the transport's Post, the server's routes) is checked by the compiler.
#pragma once

#include "protocol/Forward.h"

namespace nf {

/// The request of an id that is posted with an empty body.
struct NoBody {};

// The two message types exist only at compile time, and id is the sole data member, so an entry is
// as cheap to pass as an int. Entries with the same two messages would have the same type, so it
// is id that tells exchanges apart.
template <class RequestType, class ReplyType>
struct Exchange {
    using Request = RequestType;
    using Reply = ReplyType;

    // Implicit, so an entry can stand where a plain number is wanted: Cmd::Login gives 10001, also
    // in a constant expression such as a case label. The number alone no longer carries the
    // message types.
    constexpr operator int() const { return id; }

    /// The request's URL is the server's address followed by this number.
    int id;
};

namespace Cmd {

// The ids are written out and not counted from the position, so adding or moving an entry leaves
// the others as they are. Changing one changes the URL it is posted to, so both ends have to
// change together.
inline constexpr Exchange<protos::LoginReq, protos::LoginResp> Login{10001};
inline constexpr Exchange<protos::LevelSyncReq, protos::LevelSyncResp> LevelSync{10002};
inline constexpr Exchange<protos::WeaponUpReq, protos::WeaponUpResp> WeaponUp{10003};
inline constexpr Exchange<protos::WeaponResetReq, protos::WeaponResetResp> WeaponReset{10004};
inline constexpr Exchange<protos::PartUpReq, protos::PartUpResp> PartUp{10005};
inline constexpr Exchange<protos::PropLimitUpReq, protos::PropLimitUpResp> PropLimitUp{10006};
inline constexpr Exchange<protos::AddPropReq, protos::AddPropResp> AddProp{10007};
inline constexpr Exchange<protos::UsePropReq, protos::UsePropResp> UseProp{10008};
inline constexpr Exchange<protos::AddWeaponReq, protos::AddWeaponResp> AddWeapon{10009};
inline constexpr Exchange<protos::EquipWeaponReq, protos::EquipWeaponResp> EquipWeapon{10010};
inline constexpr Exchange<protos::WeaponLotteryReq, protos::WeaponLotteryResp> WeaponLottery{10011};
inline constexpr Exchange<protos::TalentUpReq, protos::TalentUpResp> TalentUp{10012};
// Only the reply is a protobuf message here. NoBody is a plain empty struct, so code that
// serialises a Request has to treat it apart.
inline constexpr Exchange<NoBody, protos::TalentResetResp> TalentReset{10013};
inline constexpr Exchange<protos::RevivePointSyncReq, protos::RevivePointSyncResp> RevivePointSync{10014};
inline constexpr Exchange<protos::AddArmorReq, protos::AddArmorResp> AddArmor{10015};
// Locking and unlocking are two exchanges with messages of their own, not one with a flag: see
// UnLockArmor, 10024.
inline constexpr Exchange<protos::LockArmorReq, protos::LockArmorResp> LockArmor{10016};
inline constexpr Exchange<protos::UseArmorReq, protos::UseArmorResp> UseArmor{10017};
inline constexpr Exchange<protos::ArmorUpReq, protos::ArmorUpResp> ArmorUp{10018};
inline constexpr Exchange<protos::ArmorConversionReq, protos::ArmorConversionResp> ArmorConversion{10019};
inline constexpr Exchange<protos::ArmorCellUnlockReq, protos::ArmorCellUnlockResp> ArmorCellUnlock{10020};
inline constexpr Exchange<protos::StartNewGameReq, protos::StartNewGameResp> StartNewGame{10021};
inline constexpr Exchange<protos::ProgressSyncReq, protos::ProgressSyncResp> ProgressSync{10022};
inline constexpr Exchange<protos::BulletSyncReq, protos::BulletSyncResp> BulletSync{10023};
// Written with a capital L like its messages, unlike UnlockMap and ArmorCellUnlock, which matters
// in a search that minds case.
inline constexpr Exchange<protos::UnLockArmorReq, protos::UnLockArmorResp> UnLockArmor{10024};
inline constexpr Exchange<protos::LevelDropReq, protos::LevelDropResp> LevelDrop{10025};
inline constexpr Exchange<protos::PickUpDropReq, protos::PickUpDropResp> PickUpDrop{10026};
inline constexpr Exchange<protos::ChallengeTaskRewardReq, protos::ChallengeTaskRewardResp> ChallengeTaskReward{10027};
// The start sends no data, while ChallengeTaskReward above and ChallengeTaskStatus, 10055, each
// have a request message.
inline constexpr Exchange<NoBody, protos::StartChallengeTaskResp> StartChallengeTask{10028};
inline constexpr Exchange<NoBody, protos::ShopInfoResp> ShopInfo{10029};
inline constexpr Exchange<protos::GoodsBuyReq, protos::GoodsBuyResp> GoodsBuy{10030};
inline constexpr Exchange<NoBody, protos::LicenseInfoResp> LicenseInfo{10031};
// The body does not say which level is meant, whereas LicenseTaskAward below has a request message
// to fill in.
inline constexpr Exchange<NoBody, protos::LicenseLevelAwardResp> LicenseLevelAward{10032};
inline constexpr Exchange<protos::LicenseTaskAwardReq, protos::LicenseTaskAwardResp> LicenseTaskAward{10033};
inline constexpr Exchange<protos::LicenseTaskSyncReq, protos::LicenseTaskSyncResp> LicenseTaskSync{10034};
// The numbers have gaps: 10035, 10041 and 10046 have no entry. An id can therefore not be worked
// out from an entry's place in the table.
inline constexpr Exchange<protos::SyncBackTypeReq, protos::SyncBackTypeResp> SyncBackType{10036};
inline constexpr Exchange<NoBody, protos::MonthCardInfoResp> MonthCardInfo{10037};
inline constexpr Exchange<protos::MakePropReq, protos::MakePropResp> MakeProp{10038};
inline constexpr Exchange<protos::UnloadArmorReq, protos::UnloadArmorResp> UnloadArmor{10039};
// The body does not name the account, so the server has to know it from something other than the
// body.
inline constexpr Exchange<NoBody, protos::DelAccountResp> DelAccount{10040};
inline constexpr Exchange<protos::SweepReq, protos::SweepResp> Sweep{10042};
inline constexpr Exchange<NoBody, protos::GetMailListResp> GetMailList{10043};
inline constexpr Exchange<protos::GetMailAttachReq, protos::GetMailAttachResp> GetMailAttach{10044};
inline constexpr Exchange<protos::DelMailReq, protos::DelMailResp> DelMail{10045};
// The one entry whose name is not that of its messages without the ending: they are RedeemCodeReq
// and RedeemCodeResp.
inline constexpr Exchange<protos::RedeemCodeReq, protos::RedeemCodeResp> Redeem{10047};
inline constexpr Exchange<protos::ReadMailReq, protos::ReadMailResp> ReadMail{10048};
inline constexpr Exchange<NoBody, protos::SynthesisUnlockStatusResp> SynthesisUnlockStatus{10049};
inline constexpr Exchange<protos::QuickShopPickReq, protos::QuickShopPickResp> QuickShopPick{10050};
inline constexpr Exchange<protos::BeginnerTaskReq, protos::BeginnerTaskResp> BeginnerTask{10051};
inline constexpr Exchange<protos::GetNoticeReq, protos::GetNoticeResp> GetNotice{10052};
inline constexpr Exchange<protos::SwithLangReq, protos::SwithLangResp> SwithLang{10053};
inline constexpr Exchange<protos::UnlockMapReq, protos::UnlockMapResp> UnlockMap{10054};
inline constexpr Exchange<protos::ChallengeTaskStatusReq, protos::ChallengeTaskStatusResp> ChallengeTaskStatus{10055};
inline constexpr Exchange<protos::IndexSyncReq, protos::IndexSyncResp> IndexSync{10056};
inline constexpr Exchange<NoBody, protos::SignInResp> SignIn{10057};
inline constexpr Exchange<protos::FeedbackReq, protos::FeedbackResp> Feedback{10058};
inline constexpr Exchange<protos::EventDataReq, protos::EventDataResp> EventData{10059};
inline constexpr Exchange<protos::RankReq, protos::RankResp> Rank{10060};
inline constexpr Exchange<protos::ChangeNickReq, protos::ChangeNickResp> ChangeNick{10061};
inline constexpr Exchange<protos::AppreciationReq, protos::AppreciationResp> Appreciation{10062};
// Posted with an empty body, unlike Rank, 10060, which has a request message.
inline constexpr Exchange<NoBody, protos::RankRewardResp> RankReward{10063};
inline constexpr Exchange<protos::GetUserInfoReq, protos::GetUserInfoResp> GetUserInfo{10064};
inline constexpr Exchange<protos::BindThirdPartyReq, protos::BindThirdPartyResp> BindThirdParty{10065};

}  // namespace Cmd
}  // namespace nf
