/*
 * Shows one talent tree at a time beside the chart of progress, and carries out learning and
 * reset. TalentNode builds a tree when its type is first shown and then keeps it, so its map of
 * cells covers just the trees built so far. A click on a cell opens TalentActive with that cell's
 * talent; when the server accepts, the popup updates BagCore and TalentCore and then sends
 * OnTalentActived, on which TalentNode redraws. Counts and points are read back from those two
 * services, so they have to be updated before a refresh.
 */
#include "screens/character/TalentNode.h"

#include <cmath>

#include "config/PlayerRecords.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "proto/Login.pb.h"
#include "protocol/Messages.h"
#include "screens/character/RadarChart.h"
#include "services/BagCore.h"
#include "services/IAPCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr const char* kAtlas = ResPath::TalentAtlas;
constexpr const char* kPopup = "TalentActive";
constexpr const char* kTreeAnimation = "TalentNodeAnimation_b";
constexpr const char* kActivatedSound = "Tianfushengji";
/// "{0}": a count of active talents.
constexpr int kCountText = 102001;
constexpr int kResetText = 105002, kResetButtonText = 105003, kCancelText = 101018;
constexpr int kTooFewPointsText = 105018;
constexpr int kTrackReset = 75, kTrackLearn = 32;
constexpr float kFadeSeconds = 0.2f, kTurnSeconds = 0.4f, kGrowSeconds = 0.8f;
constexpr float kEntryEndSeconds = 0.1f;

// The order is shared: place i here belongs to count text i, button i and ratio i of the chart.
constexpr std::array kTypes{E_TalentType::Strength, E_TalentType::Skill, E_TalentType::Endurance};

/// The chart's turn that brings a tree's button to the top.
float AngleOf(E_TalentType type) {
    switch (type) {
        case E_TalentType::Strength: return -120;
        case E_TalentType::Skill: return 0;
        case E_TalentType::Endurance: return 120;
    }
    return 0;
}

E_RedPoint DotOf(int type) {
    switch (static_cast<E_TalentType>(type)) {
        case E_TalentType::Strength: return E_RedPoint::TalentStrength;
        case E_TalentType::Skill: return E_RedPoint::TalentSkill;
        case E_TalentType::Endurance: return E_RedPoint::TalentEndurance;
    }
    // For a type outside the three. RefreshRedPoint checks the range first, so it does not get
    // here.
    return E_RedPoint::Player;
}

// Only the lit name carries the type: with an UnderIcon and type 2 it is "img_bgLightBig2" lit and
// "img_bgNomalBig" unlit.
std::string Background(const TalentConfig& cfg, bool lit) {
    const std::string base = lit ? "img_bgLight" : "img_bgNomal";
    const std::string big = cfg.UnderIcon != 0 ? base + "Big" : base;
    return lit ? big + ToText(cfg.Type) : big;
}

/// The talent's description, its values put in as the entry's row says: coloured, signed, and as percentages.
std::string DescriptionOf(const TalentConfig& cfg) {
    if (cfg.EntryNum.empty()) return Lang::Get(cfg.Des);
    const EntryFunctionConfig& entry = CfgCore::Configs().TbEntryFunctionConfig.Get(cfg.Entry);
    std::vector<FormatArg> pieces;
    for (size_t k = 0; k < cfg.EntryNum.size(); ++k) {
        // The entry's lists may be shorter than EntryNum; a value without a partner gets no sign
        // and is not a percentage.
        const int fluctuate = k < entry.DesFluctuate.size() ? entry.DesFluctuate[k] : 0;
        const bool percent = k < entry.DesType.size() && entry.DesType[k] == 1;
        const std::string sign = fluctuate == 1 ? "+" : fluctuate == 2 ? "-" : "";
        // A value of 0.5 with DesType 1 and DesFluctuate 1 is written as 50 between "+" and "%";
        // with DesType 0 it stays 0.5.
        const float value = percent ? cfg.EntryNum[k] * 100 : cfg.EntryNum[k];
        pieces.emplace_back("<color=#DBBA57>" + sign + ToText(value) + (percent ? "%</color>" : "</color>"));
    }
    return FormatList(Lang::Get(cfg.Des), pieces);
}

}  // namespace

Color TalentItem::TypeColor(int type) {
    switch (type) {
        case 1: return color1;
        case 2: return color2;
        case 3: return color3;
        default: return grayColor;
    }
}

void TalentItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("actBg", actBg);
    fields.Required("actIcon", actIcon);
    fields.Required("icon", icon);
    fields.Required("redPointNode", redPointNode);
}

// Leaves the active state alone. RefreshSelect sets it later, once the tree's lines exist and can
// be coloured.
void TalentItem::Init(TalentCore::Talent data, Handle<IUIItemContainer> owner) {
    SetOwner(std::move(owner));
    talentData = std::move(data);
    talentId = talentData->ID;
    // Read through the member, because data has been moved from by now.
    const TalentConfig& cfg = talentData->cfg;
    UITools::LoadSprite(bg, kAtlas, Background(cfg, false), true);
    UITools::LoadSprite(actBg, kAtlas, Background(cfg, true), true);
    UITools::LoadSprite(actIcon, kAtlas, cfg.Icon + "_on", true);
    UITools::LoadSprite(icon, kAtlas, cfg.Icon + "_off", true);
    RefreshRedPoint();
}

// The dot needs two things: the red point of the talent's tree is open, and TalentCore says that
// this talent can be activated.
void TalentItem::RefreshRedPoint() {
    const int type = talentData->cfg.Type;
    if (type < 1 || type > 3 || !RedPointCore::Ins().CheckIsOpen(DotOf(type))) {
        redPointNode->SetActive(false);
        return;
    }
    redPointNode->SetActive(TalentCore::Ins().CheckCanActiveTalent(*talentData));
}

void TalentItem::RefreshSelect() {
    OnSelect(talentData->isActive);
    ChangeColor();
}

// Stores the state that ChangeColor reads but does not recolour the lines, so that OnTalentActived
// can leave them grey until the coloured copies have grown over them.
void TalentItem::OnSelect(bool isAct) {
    isActive = isAct;
    SelectableUIItem::OnSelect(isAct);
}

Color TalentItem::GetImageColor(bool isAct) const {
    return isAct ? TypeColor(talentData->cfg.Type) : grayColor;
}

void TalentItem::ChangeColor() {
    for (const Handle<Image>& line : lines) {
        if (line) line->SetColor(GetImageColor(isActive));
    }
}

void TalentTypeNode::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Required("lineContent", lineContent);
    fields.Required("talentContent", talentContent);
    fields.Optional("yPosList", yPosList);
    fields.Optional("startX", startX);
    fields.Optional("gapX", gapX);
}

void TalentTypeNode::InitTalent(int talentType, Handle<IUIItemContainer> owner) {
    for (const TalentCore::Talent& talent :
         TalentCore::Ins().GetTalentListByType(static_cast<E_TalentType>(talentType))) {
        const Handle<TalentItem> cell = AssetMgr::LoadObjectSync<TalentItem>(TalentItem::kPath, talentContent);
        cell->Init(talent, owner);
        const std::vector<int>& place = talent->cfg.Position;
        // Columns count from 1, while the row is used directly as an index into yPosList. With the
        // default layout {2, 1} lands at x = 218 + 186 = 404, y = 340. A position with fewer than
        // two numbers, or a row beyond the list, throws.
        const int column = place.at(0), row = place.at(1);
        UiRect::Of(*cell).SetAnchoredPosition(
            Vector2(static_cast<float>(startX + gapX * (column - 1)), static_cast<float>(yPosList.at(row))));
        talentItemDic[talent->ID] = cell;
        order.push_back(cell);
    }
    // Has to come before InitTalentLine, which adds its own lines to the same parent; here the
    // front child is still one that the tree came with.
    const std::vector<Handle<SceneObject>> lines = lineContent->Children();
    if (!lines.empty()) {
        if (const Handle<Image> first = lines.front()->GetComponent<Image>()) {
            first->SetColor(TalentItem::TypeColor(talentType));
        }
    }
    InitTalentLine();
}

// A second pass, run when every cell has its place, because a talent may name a PreTalent that
// comes later in the list.
void TalentTypeNode::InitTalentLine() {
    for (const Handle<TalentItem>& cell : order) {
        for (const int before : cell->TalentData()->cfg.PreTalent) {
            const auto found = talentItemDic.find(before);
            // A PreTalent without a cell in this tree gets no line.
            if (found == talentItemDic.end()) continue;
            const Handle<TalentItem> from = found->second;
            const Vector2 start = UiRect::Of(*from).AnchoredPosition(), end = UiRect::Of(*cell).AnchoredPosition();
            const Handle<Image> line = AssetMgr::LoadObjectSync<Image>(kLinePath, lineContent);
            line->GetRect().SetAnchoredPosition(start);
            const Vector2 along = end - start;
            // The line starts at the earlier talent, is turned towards the later one and stretched
            // in x by the distance. From (218, 340) to (404, 268) that is about -21 degrees and a
            // scale of about 199.
            line->GetTransform().SetLocalEuler({0, 0, std::atan2(along.y, along.x) * kRadToDeg});
            line->GetTransform().SetLocalScale({glm::length(along), 1, 1});
            // Kept by the talent that the line leaves, so it takes its colour from that talent's
            // state and not from the one it leads to.
            from->Lines().push_back(line);
        }
    }
}

void TalentTypeNode::RefreshRedPoint() {
    for (const auto& [id, cell] : talentItemDic) cell->RefreshRedPoint();
}

void TalentNode::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Required("itemCntText", itemCntText);
    fields.Required("radarChart", radarChart);
    fields.Required("talent1Text", talent1Text);
    fields.Required("talent2Text", talent2Text);
    fields.Required("talent3Text", talent3Text);
    fields.Required("talentContent", talentContent);
    fields.Required("radarChartNdoe", radarChartNdoe);
    fields.Required("talent1Btn", talent1Btn);
    fields.Required("talent2Btn", talent2Btn);
    fields.Required("talent3Btn", talent3Btn);
    fields.Required("resetBtn", resetBtn);
    fields.Optional("particle", particle);
    fields.Optional("selectParticle", selectParticle);
    fields.Optional("animControll", animControll);
    fields.Required("contentControll", contentControll);
    // Registered under its name so that it can be called from data; no code here calls it
    // directly.
    fields.Method("OnAniEnd", this, &TalentNode::OnAniEnd);
}

void TalentNode::OnCreated() {
    talent1Btn->AddListener({this, &TalentNode::OnClickTalent1});
    talent2Btn->AddListener({this, &TalentNode::OnClickTalent2});
    talent3Btn->AddListener({this, &TalentNode::OnClickTalent3});
    resetBtn->AddListener({this, &TalentNode::OnClickResetBtn});
    radarChart->SetRadarChart();
    // Also while the tab is hidden: the popup that learns a talent lies above it.
    EventTool::Reg(EventKey::OnTalentActived, {this, &TalentNode::OnTalentActived});
}

void TalentNode::OnDestroyed() {
    // Takes the same object and method as the registration in OnCreated, and must stay in step
    // with it.
    EventTool::UnReg(EventKey::OnTalentActived, {this, &TalentNode::OnTalentActived});
}

void TalentNode::OnDisabled() {
    // Undoes what EndEntryAnimation switched off, so the player is enabled again the next time the
    // page is shown.
    if (animControll) animControll->SetEnabled(true);
}

void TalentNode::OnLateUpdate(float) {
    // The buttons ride round with the chart, but stay upright.
    for (const Handle<UIBtnBase>& button : {talent1Btn, talent2Btn, talent3Btn}) {
        // Sets the rotation in the world, not the local one, which would still turn with the
        // parent.
        button->GetTransform().SetRotation(Quaternion());
    }
}

void TalentNode::OnAniEnd() {
    Scheduler::Start(EndEntryAnimation(), TaskStage::RealTime);
}

Task TalentNode::EndEntryAnimation() {
    co_await Seconds(kEntryEndSeconds);
    if (animControll) animControll->SetEnabled(false);
}

void TalentNode::OnRefresh(const UIArgs&) {
    UI3DShow::Ins().OnClose();
    RefreshCounts();
    curSelectTalentType = E_TalentType::Strength;
    // Uses the type set just above, and builds its tree if this is the first time it is shown.
    RefeshTalentContent();
    RefreshPoints();
}

void TalentNode::RefreshCounts() {
    TalentCore& talents = TalentCore::Ins();
    const std::array texts{talent1Text, talent2Text, talent3Text};
    std::vector<float> ratios;
    for (size_t i = 0; i < kTypes.size(); ++i) {
        const int active = talents.GetActiveTalentCntByType(kTypes[i]);
        const int all = talents.GetTalentCntByType(kTypes[i]);
        texts[i]->SetText(Lang::Get(kCountText, active));
        // 3 active talents of 12 give 0.25; a tree without talents gives 0 instead of dividing by
        // zero.
        ratios.push_back(all > 0 ? static_cast<float>(active) / static_cast<float>(all) : 0.0f);
    }
    radarChart->SetRatioList(ratios);
}

void TalentNode::RefreshPoints() {
    talentItemCnt = BagCore::Ins().GetItemNum(ItemId::TalentPoint);
    itemCntText->SetText(ToText(talentItemCnt));
}

Handle<TalentTypeNode> TalentNode::Tree(E_TalentType type) const {
    const auto found = talentTypeNodeDic.find(type);
    return found == talentTypeNodeDic.end() ? nullptr : found->second;
}

// Fades the old tree out while the chart turns, and swaps the trees when the turn ends. The fade
// takes 0.2 s and the turn 0.4 s, so the old tree has faded before it is replaced.
void TalentNode::ChangeType(E_TalentType type) {
    if (type == curSelectTalentType) return;
    if (const Handle<CanvasGroup> group = contentControll->GetComponent<CanvasGroup>()) {
        UiTween::Fade(group, 0, kFadeSeconds).Unscaled();
    }
    // Set before the turn ends, so a second click on the same button does nothing. The completion
    // reads this member rather than the type of its own click, and so shows the latest choice.
    curSelectTalentType = type;
    Tween::LocalRotation(radarChartNdoe->GetTransform(), {0, 0, AngleOf(type)}, kTurnSeconds)
        .Unscaled()
        .OnComplete({this, [this] {
                         RefeshTalentContent();
                         contentControll->SetEnabled(true);
                         contentControll->Replay(kTreeAnimation);
                     }});
}

void TalentNode::RefeshTalentContent() {
    const E_TalentType type = curSelectTalentType;
    // Built once for each type. Later visits only switch the tree on and keep its cells and lines.
    if (!Tree(type)) {
        const Handle<TalentTypeNode> tree =
            AssetMgr::LoadObjectSync<TalentTypeNode>(TalentTypeNode::kPath, talentContent);
        talentTypeNodeDic[type] = tree;
        tree->InitTalent(static_cast<int>(type), Handle<IUIItemContainer>(this));
        // Runs after InitTalent because RefreshSelect also colours the lines. The cells join one
        // map for all trees, in which OnTalentActived looks up a talent by its ID.
        for (const Handle<TalentItem>& cell : tree->GetObject().GetComponentsInChildren<TalentItem>()) {
            talentItemDic[cell->TalentId()] = cell;
            cell->RefreshSelect();
        }
    }
    for (const auto& [treeType, tree] : talentTypeNodeDic) tree->GetObject().SetActive(treeType == type);
    // Only the tree on show has its dots refreshed after a change; a hidden one catches up here
    // when it is chosen.
    Tree(type)->RefreshRedPoint();
    const std::array buttons{talent1Btn, talent2Btn, talent3Btn};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool shown = kTypes[i] == type;
        ExtendUtil::OnActive(buttons[i]->GetObject().Find("Select"), shown);
        ExtendUtil::OnActive(buttons[i]->GetObject().Find("Unselect"), !shown);
    }
}

// Goes through three steps: the popup's confirm button starts the advertisement, its success posts
// the request, and OnReset handles the reply. The number of points read here only fills the
// popup's text.
void TalentNode::OnClickResetBtn() {
    const int points = TalentCore::Ins().GetResetTalentPointCnt();
    const auto watch = [this] {
        IAPCore::Ins().ShowAD(AdId::TalentReset, {this, [this](AdResultMessage result) {
                                                      // Any result other than Success ends here, before
                                                      // the waiting panel opens and before anything is
                                                      // posted.
                                                      if (result != AdResultMessage::Success) return;
                                                      HttpMgr::OpenWaittingPanel();
                                                      TrackCore::Ins().Tracking(kTrackReset);
                                                      HttpMgr::Post(Cmd::TalentReset, {}, {this, &TalentNode::OnReset});
                                                  }});
    };
    UICore::Ins().PopupMultiDetail(UIPopup::CommonADPopup, {this, watch}, [] {}, Lang::Get(kResetButtonText),
                                   Lang::Get(kCancelText), {Lang::Get(kResetText, points)});
}

void TalentNode::OnReset(const protos::TalentResetResp& reply) {
    // Closed before the reply is checked, so that a failed reset does not leave the panel up.
    HttpMgr::CloseWaittingPanel();
    if (!Succeeded(reply)) return;
    // TalentCore and the bag change first, since RefreshCounts and RefreshPoints read from them.
    TalentCore::Ins().OnResetTalentLv();
    for (const protos::PropItem& prop : reply.props()) BagCore::Ins().AddItemLocal(prop);
    RefreshCounts();
    RefreshPoints();
    // Covers the cells of every tree built so far, hidden ones too. A tree built later takes its
    // state from the talents' data.
    for (const auto& [id, cell] : talentItemDic) {
        cell->OnSelect(false);
        cell->ChangeColor();
    }
    if (const Handle<TalentTypeNode> tree = Tree(curSelectTalentType)) tree->RefreshRedPoint();
}

void TalentNode::OnClickItem(SelectableUIItem& item) {
    auto* cell = dynamic_cast<TalentItem*>(&item);
    // An item of another kind is ignored.
    if (!cell) return;
    const auto hideMark = [this] { ExtendUtil::OnActive(selectParticle, false); };
    // The talent is argument 0, which TalentActive::OnRefresh reads back by that index and type.
    // The popup runs hideMark as it closes, which takes the mark off the cell.
    UICore::Ins().PopupOnlyDetail(kPopup, [] {}, {this, hideMark}, "", "", {cell->TalentData()});
    if (selectParticle) {
        selectParticle->GetTransform().SetPosition(cell->GetTransform().Position());
        selectParticle->SetActive(true);
    }
}

// Called after a talent has been learned, when the bag and TalentCore already hold the new state.
void TalentNode::OnTalentActived(int talentId) {
    const auto found = talentItemDic.find(talentId);
    // A talent whose tree has not been built has no cell to animate.
    if (found == talentItemDic.end()) return;
    const Handle<TalentItem> cell = found->second;
    AudioCore::Ins().PlayUI(kActivatedSound);
    RefreshCounts();
    RefreshPoints();
    if (particle) {
        particle->GetTransform().SetPosition(cell->GetTransform().Position());
        // Switched off first so that it is activated afresh even if it is still on from the
        // previous talent.
        particle->SetActive(false);
        particle->SetActive(true);
    }

    const Handle<TalentTypeNode> tree = Tree(curSelectTalentType);
    const Handle<SceneObject> grow =
        tree ? ExtendUtil::GetNameChild(tree->GetObject(), "GrowLineContent", true) : nullptr;
    const Color colour = TalentItem::TypeColor(cell->TalentData()->cfg.Type);
    bool first = true;
    for (const Handle<Image>& line : cell->Lines()) {
        if (!line || !grow) continue;
        const Handle<SceneObject> copy = AssetMgr::LoadObjectSync(TalentTypeNode::kLinePath, grow);
        Transform& transform = copy->GetTransform();
        // Position and rotation are copied in world space because the copy hangs under a different
        // parent from the line.
        transform.SetPosition(line->GetTransform().Position());
        transform.SetRotation(line->GetTransform().Rotation());
        const float target = line->GetTransform().LocalScale().x;
        // Starts with no length and grows to the x scale of the line it covers, in the tree's
        // colour.
        transform.SetLocalScale({0, 1, 1});
        copy->GetComponent<Image>()->SetColor(colour);
        Tween::Scale(transform, {target, 1, 1}, kGrowSeconds)
            .Unscaled()
            .OnComplete({copy, [cell, copy, recolour = first] {
                             if (recolour && cell) cell->ChangeColor();
                             copy->Destroy();
                         }});
        // Cleared only after a copy was made, so a skipped line does not use up the recolouring.
        first = false;
    }
    // Sets isActive well before the 0.8 s of growth are over; ChangeColor would otherwise paint
    // the lines grey again.
    cell->OnSelect(true);
    // Learning spends points and may open further talents, so the dots of the whole tree are
    // worked out again.
    if (tree) tree->RefreshRedPoint();
    TalentCore::Ins().RefreshTalentRedDot();
}

void TalentActive::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("confirmBtn", confirmBtn);
    fields.Required("closeBtn", closeBtn);
    fields.Required("costText", costText);
    fields.Required("propertyText", propertyText);
    fields.Required("nodeYsj", nodeYsj);
    fields.Required("nodeQz", nodeQz);
    fields.Optional("costNode", costNode);
    fields.Required("icon", icon);
    fields.Required("iconBg", iconBg);
}

void TalentActive::OnInit() {
    confirmBtn->AddListener({this, &TalentActive::OnClickConfirm});
    closeBtn->AddListener({this, &TalentActive::OnClickClose});
}

void TalentActive::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    cancelCallback = request.cancel;
    // Has to be set before OnRefreshBtnShow, which reads the talent's state and its price.
    talentData = request.args.Get<TalentCore::Talent>(0);
    talentId = talentData->ID;
    OnRefreshBtnShow();
    const TalentConfig& cfg = talentData->cfg;
    propertyText->SetText(DescriptionOf(cfg));
    UITools::LoadSprite(icon, kAtlas, cfg.Icon + "_on", false);
    UITools::LoadSprite(iconBg, kAtlas, Background(cfg, true), true);
}

// Only the first entry of Cost counts, here and in PriceItem; a talent with an empty Cost makes
// both throw.
int TalentActive::Price() const {
    return static_cast<int>(talentData->cfg.Cost.at(0).RewardNum);
}

int TalentActive::PriceItem() const {
    return talentData->cfg.Cost.at(0).RewardID;
}

// Exactly one of three states shows: nodeYsj for an active talent, the button with its cost for
// one that can be learned, nodeQz for the rest.
void TalentActive::OnRefreshBtnShow() {
    const bool active = talentData->isActive;
    const bool open = !active && TalentCore::Ins().CheckCanActiveTalent(talentId);
    confirmBtn->GetObject().SetActive(open);
    nodeYsj->SetActive(active);
    nodeQz->SetActive(!active && !open);
    ExtendUtil::OnActive(costNode, open);
    if (!open) return;
    costText->SetText(ToText(Price()));
    // Too few points only turn the price red. The button stays, and OnClickConfirm answers the
    // click with a message.
    const bool short_ = BagCore::Ins().GetItemNum(PriceItem()) < Price();
    // Red while short; otherwise the theme's bone, which reads on the dark popup.
    costText->SetColor(short_ ? Color::Hex(0xBD1717) : Color::Hex(0xE6DFD0));
}

void TalentActive::OnClickConfirm() {
    if (BagCore::Ins().GetItemNum(PriceItem()) < Price()) {
        UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {Lang::Get(kTooFewPointsText)});
        OnClickClose();
        return;
    }
    // Locked until the reply arrives, so that a second click cannot send the request twice.
    UILocker::LockUI(this);
    TrackCore::Ins().Tracking(kTrackLearn);
    protos::TalentUpReq request;
    request.set_talentid(talentId);
    // Copied now so that the reply settles the talent and price that were sent, whatever the
    // popup's members hold by then.
    const int id = talentId, price = Price(), item = PriceItem();
    HttpMgr::Post(Cmd::TalentUp, request, {this, [this, id, price, item](const protos::TalentUpResp& reply) {
                                               UILocker::UnlockUI(this);
                                               // The screen is already unlocked here. After a
                                               // refusal the popup stays open and nothing is spent.
                                               if (!Succeeded(reply)) return;
                                               // Both services are updated before the event,
                                               // because TalentNode reads the points and counts
                                               // from them when it receives it.
                                               BagCore::Ins().ReduceItem(item, price);
                                               TalentCore::Ins().OnActiveTalent(id);
                                               EventTool::Send(EventKey::OnTalentActived, id);
                                               OnClickClose();
                                           }});
}

void TalentActive::OnClickClose() {
    // Emptied before it is called, so it runs once at most for each request. It also runs after a
    // talent was learned, as that path closes through here too.
    if (cancelCallback) std::exchange(cancelCallback, {})();
    Back();
}

}  // namespace nf
