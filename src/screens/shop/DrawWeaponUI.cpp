/*
 * Runs a weapon draw from the click to the prizes, and fills the popup that lists the odds. A
 * button handler compares the bag with the price, Draw locks the window and posts the request, and
 * OnLotteryReply takes the price, keeps the prizes in `weapons` and announces the animation. The
 * prizes reach the bag when the ShowDrawResult event calls ShowResult, which empties `weapons`, so
 * OnRefresh has to register that handler before a draw begins. The rule popup shares no state with
 * this: it groups configuration rows by weapon type and builds its list from them.
 */
#include "screens/shop/DrawWeaponUI.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/ColorUtil.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "screens/shop/MallBase.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr int kPoolId = 1;
// Kinds of draw as the request carries them, not numbers of draws: ten draws are sent as 2.
constexpr int kOneDraw = 1, kTenDraws = 2;
// The quality at which OnLotteryReply stops searching the prizes for a better one.
constexpr int kLegendary = 4;
// Text ids, turned into words by Lang::Get at the moment of display.
constexpr int kDrawTimes = 112001, kPityText = 112002, kMissingTickets = 112003, kCoinShortage = 112004;
constexpr int kEpicName = 104026, kLegendaryName = 104027;
constexpr int kConfirm = 104030, kCancel = 101018, kToShop = 106005;
constexpr const char* kChestModel = "Choujiang_Watch";
constexpr const char* kDrawSound = "Wuqichoujiang";
constexpr const char* kTitleObj = "UI/DrawWeaponUI/Rule/TitleObj";
constexpr const char* kContentObj = "UI/DrawWeaponUI/Rule/ContentObj";
constexpr const char* kProbabilityItem = "UI/DrawWeaponUI/Rule/ProbabilityItem";

int Tickets() {
    return BagCore::Ins().GetItemNum(ItemId::DrawTicket);
}

int Coins() {
    return BagCore::Ins().GetItemNum(ItemId::Gold);
}

// A price equal to what is held still counts as affordable; just one unit less turns it red. The
// colour named white is the dark grey 0x333840.
void ShowPrice(const Handle<Text>& label, int price, int held) {
    label->SetText(Format("{0}", price));
    label->SetColor(held < price ? DrawWeaponUI::colorRed : DrawWeaponUI::colorWhite);
}

/// The first object below `root`, itself included, whose name contains `part`.
Handle<SceneObject> FindNamed(const Handle<SceneObject>& root, std::string_view part) {
    // Depth first, with a parent tested before its children. A part of the name is enough, so
    // "NameText" also finds an object called "NameText2".
    if (root->Name().find(part) != std::string::npos) return root;
    for (const Handle<SceneObject>& child : root->Children()) {
        if (const Handle<SceneObject> found = FindNamed(child, part)) return found;
    }
    return nullptr;
}

}  // namespace

void DrawWeaponUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("mainNode", mainNode);
    fields.Required("closeBtn", closeBtn);
    fields.Required("oneBtn", oneBtn);
    fields.Required("tenBtn", tenBtn);
    fields.Required("helpBtn", helpBtn);
    fields.Required("btnOneText", btnOneText);
    fields.Required("btnTenText", btnTenText);
    fields.Required("oneText", oneText);
    fields.Required("tenText", tenText);
    fields.Required("csDescText", csDescText);
    fields.Required("ssDescText", ssDescText);
    fields.Required("coinText", coinText);
    fields.Required("cardText", cardText);
    fields.Required("drawOneCost", drawOneCost);
    fields.Required("drawTenCost", drawTenCost);
    fields.Required("cardSprite", cardSprite);
    fields.Required("coinSprite", coinSprite);
    fields.Required("moduleImg", moduleImg);
    fields.Required("skipBtn", skipBtn);
}

void DrawWeaponUI::OnInit() {
    poolConfig = &CfgCore::Configs().TbWeaponPoolConfig.Get(kPoolId);
    closeBtn->AddListener({this, &DrawWeaponUI::OnClickCloseBtn});
    oneBtn->AddListener({this, &DrawWeaponUI::OnClickOneBtn});
    tenBtn->AddListener({this, &DrawWeaponUI::OnClickTenBtn});
    helpBtn->AddListener({this, &DrawWeaponUI::OnClickHelpBtn});
    skipBtn->AddListener({this, &DrawWeaponUI::OnClickSkipBtn});
    // The costs are counted in tickets. A coin price is derived from them with kCoinsPerTicket, so
    // a configured cost of 10 tickets is also 1000 coins.
    draw1CostCard = static_cast<int>(poolConfig->Draw1Cost.RewardNum);
    draw10CostCard = static_cast<int>(poolConfig->Draw10Cost.RewardNum);
}

void DrawWeaponUI::OnRefresh(const UIArgs&) {
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    UI3DShow::Ins().OnShow(kChestModel, false);
    oneText->SetText(Lang::Get(kDrawTimes, "<color=#FFA921>1</color>"));
    tenText->SetText(Lang::Get(kDrawTimes, "<color=#FFA921>10</color>"));
    // A handler registered again only moves, so reopening never listens twice.
    EventTool::Reg(EventKey::ShowDrawResult, {this, &DrawWeaponUI::ShowResult});
    RefreshButtonState();
}

// Rereads the bag and both pity counters, so it has to run again after anything that changes them.
// ShowResult calls it once the prizes are in the bag.
void DrawWeaponUI::RefreshButtonState() {
    const int tickets = Tickets(), coins = Coins();
    coinText->SetText(Format("{0}", coins));
    cardText->SetText(Format("{0}", tickets));
    const WeaponCore& weaponCore = WeaponCore::Ins();
    csDescText->SetText(Lang::Get(kPityText, weaponCore.legendaryCount, Lang::Get(kLegendaryName)));
    ssDescText->SetText(Lang::Get(kPityText, weaponCore.epicCount, Lang::Get(kEpicName)));
    // A single ticket switches both buttons to ticket prices. With costs of 1 and 10 and 3 tickets
    // held, the ten-draw price is red, yet that draw is still open to the player: OnClickTenBtn
    // offers to pay the other 7 tickets in coins.
    if (tickets <= 0) {
        ShowPrice(btnOneText, draw1CostCard * kCoinsPerTicket, coins);
        ShowPrice(btnTenText, draw10CostCard * kCoinsPerTicket, coins);
        drawOneCost->SetSprite(coinSprite);
        drawTenCost->SetSprite(coinSprite);
    } else {
        ShowPrice(btnOneText, draw1CostCard, tickets);
        ShowPrice(btnTenText, draw10CostCard, tickets);
        drawOneCost->SetSprite(cardSprite);
        drawTenCost->SetSprite(cardSprite);
    }
}

void DrawWeaponUI::OnClickOneBtn() {
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::WeaponOne);
    // A single draw is refused only when neither currency covers it alone; Charge later prefers
    // the tickets.
    if (Tickets() < draw1CostCard && Coins() < draw1CostCard * kCoinsPerTicket) {
        ShowCoinShortagePopup();
    } else {
        Draw(kOneDraw);
    }
}

void DrawWeaponUI::OnClickTenBtn() {
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::WeaponTen);
    const int tickets = Tickets(), coins = Coins();
    if (tickets >= draw10CostCard) {
        Draw(kTenDraws);
    } else if (tickets > 0) {
        // With a cost of 10 and 7 tickets held, 3 are missing and the popup asks for 300 coins.
        const int missing = draw10CostCard - tickets, coinCost = missing * kCoinsPerTicket;
        const bool shortOfCoins = coins < coinCost;
        UICore::Ins().PopupOnlyDetail(UIPopup::CommonText,
                                      {this,
                                       [this, shortOfCoins] {
                                           // This answer was worked out when the popup opened. The
                                           // bag is read afresh by Charge when the reply arrives.
                                           if (shortOfCoins) {
                                               ShowCoinShortagePopup();
                                           } else {
                                               Draw(kTenDraws);
                                           }
                                       }},
                                      [] {}, Lang::Get(kConfirm), Lang::Get(kCancel),
                                      {Lang::Get(kMissingTickets, missing, coinCost)});
    } else if (coins < draw10CostCard * kCoinsPerTicket) {
        ShowCoinShortagePopup();
    } else {
        Draw(kTenDraws);
    }
}

void DrawWeaponUI::ShowCoinShortagePopup() {
    UICore::Ins().PopupOnlyDetail(
        UIPopup::CommonText, [] { UICore::Ins().Open(MallUI::kName, {MallTab::Coins}); }, [] {}, Lang::Get(kToShop),
        Lang::Get(kCancel), {Lang::Get(kCoinShortage)});
}

void DrawWeaponUI::Draw(int type) {
    TeachCore& teach = TeachCore::Ins();
    // Starting a draw, with either button, is what completes this tutorial step.
    if (!teach.IsTeachComplete(TeachName::ArsenalTeach)) teach.SaveOneTeach(static_cast<int>(TeachName::ArsenalTeach));
    // The window stays locked until OnLotteryReply, so a second click cannot post another draw
    // while the first is unanswered.
    Lock();
    protos::WeaponLotteryReq request;
    request.set_type(type);
    // The kind of draw travels with the callback, because OnLotteryReply needs it to choose the
    // price.
    HttpMgr::Post(Cmd::WeaponLottery, request,
                  {this, [this, type](const protos::WeaponLotteryResp& reply) { OnLotteryReply(type, reply); }});
}

void DrawWeaponUI::OnLotteryReply(int type, const protos::WeaponLotteryResp& reply) {
    // Comes before the success check, or a refused draw would leave the window locked.
    Unlock();
    if (!Succeeded(reply)) return;
    WeaponCore& weaponCore = WeaponCore::Ins();
    // The server's counters replace the local ones; nothing is counted here. The labels follow at
    // the next RefreshButtonState.
    weaponCore.legendaryCount = reply.guarantee4times();
    weaponCore.epicCount = reply.guarantee3times();
    // Charged before the prizes are stored: when Charge fails, `weapons` is left as it was and no
    // animation starts.
    if (!Charge(type == kOneDraw ? draw1CostCard : draw10CostCard)) return;

    const int ticketsLeft = Tickets();
    RedPointCore& dots = RedPointCore::Ins();
    // Counted after the charge, so the dots go out as soon as the remaining tickets no longer
    // reach ten or one.
    if (ticketsLeft <= 9) dots.CloseRedPoint(E_RedPoint::WeaponTen);
    if (ticketsLeft <= 0) dots.CloseRedPoint(E_RedPoint::WeaponOne);

    // Stored before OnDrawWeapon is sent, since ShowResult looks here for the prizes once the
    // animation is over.
    weapons = ListOf(reply.weapon());
    // The announced quality is at least 2. Prizes of quality 2, 3 and 2 announce 3, and the first
    // one of quality 4 ends the search.
    int best = 2;
    for (const protos::WeaponIdPropItem& prize : *weapons) {
        best = std::max(best, weaponCore.GetWeaponData(prize.weaponid())->config.WeaponQuality);
        if (best >= kLegendary) break;
    }
    HideMainNode();
    // Kept so that OnClickSkipBtn can cut the sound short.
    choujiangAudio = AudioCore::Ins().PlayUI(kDrawSound);
    EventTool::Send(EventKey::OnDrawWeapon, best);
    // A timer left from an earlier draw would bring up the skip button too soon in this one.
    Scheduler::Stop(skipShowing);
    skipShowing = Scheduler::Start(ShowSkipLater(), TaskStage::RealTime);
}

// Tries tickets alone, then tickets plus coins, then coins alone, and touches the bag only in the
// branch that covers the whole price. For a need of 10 with 7 tickets and 300 coins, it takes all
// 7 tickets and 3 * 100 coins; with 299 coins it takes nothing and returns false.
bool DrawWeaponUI::Charge(int need) const {
    BagCore& bag = BagCore::Ins();
    const int tickets = Tickets(), coins = Coins();
    if (tickets >= need) {
        bag.ReduceItem(ItemId::DrawTicket, need);
    } else if (tickets > 0 && coins >= (need - tickets) * kCoinsPerTicket) {
        bag.ReduceItem(ItemId::DrawTicket, tickets);
        bag.ReduceItem(ItemId::Gold, (need - tickets) * kCoinsPerTicket);
    } else if (coins >= need * kCoinsPerTicket) {
        bag.ReduceItem(ItemId::Gold, need * kCoinsPerTicket);
    } else {
        Clog::LogEF("道具扣除异常：抽奖券({0})和金币({1})都不足需求({2})", tickets, coins, need);
        return false;
    }
    return true;
}

Task DrawWeaponUI::ShowSkipLater() {
    co_await Seconds(1);
    // Cleared because this task is about to end, so ShowResult has no finished task to stop.
    skipShowing = 0;
    skipBtn->GetObject().SetActive(true);
}

void DrawWeaponUI::ShowResult() {
    // The sound plays out by itself.
    choujiangAudio = nullptr;
    ShowMainNode();
    // An animation that ends within the first second leaves the timer pending, and it would show
    // the skip button over the restored panel.
    Scheduler::Stop(std::exchange(skipShowing, 0));
    skipBtn->GetObject().SetActive(false);
    // The prizes are handed over once: a second end of the animation must not give them again.
    if (const auto prizes = std::exchange(weapons, std::nullopt)) {
        ShowLotteryResult(*prizes);
        RefreshButtonState();
    }
}

void DrawWeaponUI::ShowLotteryResult(const std::vector<protos::WeaponIdPropItem>& prizes) {
    // Copied, because the caller's list dies with ShowResult while ResultList() still hands this
    // one out.
    resultList = prizes;
    for (const protos::WeaponIdPropItem& prize : prizes) {
        // A prize that carries items is paid out as those items, and its weapon is not added.
        if (prize.prop_size() > 0) {
            for (const protos::PropItem& item : prize.prop()) BagCore::Ins().AddItemLocal(item);
        } else {
            WeaponCore::Ins().GetWeapon(prize.weaponid(), false);
        }
    }
    UICore& ui = UICore::Ins();
    ui.PopupMulti("DrawAniPopUp", [] {}, [] {}, {prizes});
    // A single draw has just the first popup; the summary follows for two prizes or more.
    if (prizes.size() > 1) ui.PopupMulti("DrawResultPopUp", [] {}, [] {}, {prizes});
}

// Silences the draw and asks for the animation to be skipped. It gives no prizes and does not
// restore the panel: that stays with ShowResult, so a skipped draw and a watched one end on the
// same path.
void DrawWeaponUI::OnClickSkipBtn() {
    if (choujiangAudio) choujiangAudio->Stop(true);
    choujiangAudio = nullptr;
    EventTool::Send(EventKey::OnSkipAni);
}

void DrawWeaponUI::OnClickCloseBtn() {
    // Undoes what OnRefresh set up, the event handler and the 3D chest, before the window goes
    // back.
    EventTool::UnReg(EventKey::ShowDrawResult, {this, &DrawWeaponUI::ShowResult});
    UI3DShow::Ins().OnClose();
    RedPointCore& dots = RedPointCore::Ins();
    dots.CloseRedPoint(E_RedPoint::WeaponOne);
    dots.CloseRedPoint(E_RedPoint::WeaponTen);
    Back();
}

void DrawWeaponUI::OnClickHelpBtn() {
    UICore::Ins().PopupOnly(DrawWeaponRule::kName);
}

// The way out goes with the main panel: leaving while the crate opens would drop the prizes that it hands over.
void DrawWeaponUI::ShowMainNode() {
    mainNode->SetActive(true);
    closeBtn->GetObject().SetActive(true);
}

void DrawWeaponUI::HideMainNode() {
    mainNode->SetActive(false);
    closeBtn->GetObject().SetActive(false);
}

// --- The rule popup ---

void DrawWeaponRule::Describe(Fields& fields) {
    RuleTabsPopup::Describe(fields);
    fields.Required("probabilityContent", probabilityContent);
    fields.Required("weaponQualitySprite", weaponQualitySprite);
}

void DrawWeaponRule::OnInit() {
    RuleTabsPopup::OnInit();
    InitProbabilty();
}

// The ids do not run in step with the types: 1 to 4 give 103002 to 103005, while 5 gives 103001.
// An unknown type falls back to 103000.
int DrawWeaponRule::TypeTitle(int weaponType) {
    switch (weaponType) {
        case 1: return 103002;
        case 2: return 103003;
        case 3: return 103004;
        case 4: return 103005;
        case 5: return 103001;
        default: return 103000;
    }
}

std::string DrawWeaponRule::PercentText(float probability) {
    // Rounded to hundredths of a percent first: a float such as 0.01f lies just below its decimal value.
    return Format("{0:0.00}%", std::round(static_cast<double>(probability) * 10000) / 100);
}

void DrawWeaponRule::InitProbabilty() {
    cfgDic.clear();
    for (const WeaponLotteryConfig& row : CfgCore::Configs().TbWeaponLotteryConfig.DataList()) {
        const int type = static_cast<int>(row.WeaponType);
        // A linear search over a vector keeps the groups in the order in which their types first
        // appear in the table: rows of types 2, 1, 2 give group 2 with two rows, then group 1.
        auto group = std::ranges::find(cfgDic, type, &decltype(cfgDic)::value_type::first);
        if (group == cfgDic.end()) group = cfgDic.insert(cfgDic.end(), {type, {}});
        // The groups point at the configuration's own rows, so they are valid only as long as that
        // table is.
        group->second.push_back(&row);
    }

    const WeaponCore& weaponCore = WeaponCore::Ins();
    for (const auto& [type, rows] : cfgDic) {
        // Heading and list are loaded in turn under the same parent, so each heading is followed
        // by its own prizes.
        const Handle<SceneObject> title = AssetMgr::LoadObjectSync(kTitleObj, probabilityContent);
        title->GetComponentInChildren<Text>(Inactive::Include)->SetText(Lang::Get(TypeTitle(type)));
        const Handle<SceneObject> content = AssetMgr::LoadObjectSync(kContentObj, probabilityContent);
        for (const WeaponLotteryConfig* row : rows) {
            const Handle<SceneObject> item = AssetMgr::LoadObjectSync(kProbabilityItem, content);
            const auto weapon = weaponCore.GetWeaponData(row->WeaponID);
            const Handle<Text> name = FindNamed(item, "NameText")->GetComponent<Text>();
            name->SetText(Lang::Get(weapon->config.Name));
            const int quality = row->WeaponQuality;
            // Sprites begin at quality 2, so quality 4 takes index 2. Outside 2 to 4, or with too
            // short a sprite list, the item keeps the look of its prefab.
            if (quality >= 2 && quality <= 4 && static_cast<size_t>(quality - 2) < weaponQualitySprite.size()) {
                item->Find("QualityImg")->GetComponent<Image>()->SetSprite(weaponQualitySprite[quality - 2]);
                name->SetColor(*ColorUtil::QualityColor(quality));
            }
            // Level 0 stands for a weapon that the player does not own.
            item->Find("haveNode")->SetActive(weapon->Level() > 0);
            item->Find("ProbabilityText")->GetComponent<Text>()->SetText(PercentText(row->Probability));
        }
    }
}

}  // namespace nf
