#include "screens/rewards/MailUI.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "config/ArmorRecords.h"
#include "config/ShopRecords.h"
#include "config/Tables.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/MailCore.h"

namespace nf {
namespace {

constexpr const char* kTogglePath = "UI/MailUI/MailToggle";
constexpr const char* kRewardPath = "UI/MailUI/MailRewardItem";
constexpr int kDaysLeftText = 120003;
constexpr int kSecondsPerDay = 86400;
constexpr int kArmorTypes = 3;

const protos::MailStruct* FindMail(int id) {
    const auto& mails = MailCore::Ins().MailList();
    const auto mail = std::ranges::find(mails, id, &protos::MailStruct::id);
    return mail == mails.end() ? nullptr : &*mail;
}

/// Whether `count` more of the item fit beside what the bag holds.
bool PropFits(int id, int64_t count) {
    const BagCore::Entry entry = BagCore::Ins().GetItem(id);
    return !entry || entry->curLimit >= count + entry->num;
}

bool HasAttachments(const protos::MailStruct& mail) {
    return mail.props_size() > 0 || mail.weapons_size() > 0 || mail.armors_size() > 0 || mail.randomarmors_size() > 0 ||
           mail.shops_size() > 0;
}

}  // namespace

// A mail in the list.

void MailToggle::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("unSelect", unSelect);
    fields.Required("readNode", readNode);
    fields.Required("txtTitle", txtTitle);
    fields.Required("txtTime", txtTime);
    fields.Required("icon", icon);
    fields.Required("selectColor", selectColor);
    fields.Required("unSelectColor", unSelectColor);
    fields.Required("unReadColor", unReadColor);
    fields.Required("icons", icons);
}

void MailToggle::Refresh(int id) {
    mailId = id;
    const protos::MailStruct* mail = FindMail(id);
    if (!mail) return;
    // Titles are the server's words, not markup.
    txtTitle->SetPlainText(mail->title());
    txtTime->SetPlainText(mail->addtime());
}

void MailToggle::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable);
    const protos::MailStruct* mail = FindMail(mailId);
    if (!mail) return;
    const bool unread = mail->status() <= MailStatus::Unread;
    const auto show = [this](Color color, bool unSelected, bool read, size_t sprite) {
        txtTitle->SetColor(color);
        txtTime->SetColor(color);
        unSelect->SetActive(unSelected);
        readNode->SetActive(read);
        icon->SetSprite(icons.at(sprite));
    };
    if (!enable) {
        if (unread) {
            show(unReadColor, true, false, 2);
        } else {
            show(unSelectColor, false, true, 1);
        }
        return;
    }
    show(selectColor, false, false, 0);
    // Read at once here; the server is told, and its answer only closes the badge.
    if (mail->status() == MailStatus::Unread) MailCore::Ins().ReadMail(mailId);
}

void MailToggle::Recycle() {
    SetOwner(nullptr);
    mailId = 0;
    IRecyclableUIItem::Recycle();
}

// The window.

int MailUI::DaysLeft(const std::string& expireTime, int64_t nowUtc) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char dateSep = 0, timeSep = 0;
    int read = 0;
    if (std::sscanf(expireTime.c_str(), "%d%c%d%*c%d%c%d:%d:%d%n", &year, &dateSep, &month, &day, &timeSep, &hour,
                    &minute, &second, &read) < 8) {
        read = 0;
        if (std::sscanf(expireTime.c_str(), "%d%c%d%*c%d%n", &year, &dateSep, &month, &day, &read) < 4) return 0;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return 0;
    int64_t seconds = sys_days(date).time_since_epoch() / 1s + hour * 3600 + minute * 60 + second;

    // An offset such as "+08:00", "-0500" or "Z"; without one the time is the device's own.
    std::string rest = expireTime.substr(static_cast<size_t>(read));
    std::erase(rest, ' ');
    int offsetHours = 0, offsetMinutes = 0;
    if (rest == "Z" || rest == "z") {
    } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-') &&
               (std::sscanf(rest.c_str() + 1, "%2d:%2d", &offsetHours, &offsetMinutes) >= 1 ||
                std::sscanf(rest.c_str() + 1, "%2d%2d", &offsetHours, &offsetMinutes) >= 1)) {
        const int64_t offset = offsetHours * 3600 + offsetMinutes * 60;
        seconds -= rest[0] == '+' ? offset : -offset;
    } else {
        seconds -= Time::LocalOffset() / 1s;
    }
    return static_cast<int>((seconds - nowUtc) / kSecondsPerDay);
}

bool MailUI::HasRoomFor(const protos::MailStruct& mail) {
    const Tables& tables = CfgCore::Configs();
    std::map<int, int> armorByType;
    for (const protos::PropItem& prop : mail.props()) {
        if (!PropFits(static_cast<int>(prop.id()), prop.count())) return false;
    }
    for (const protos::ArmorItem& armor : mail.armors())
        ++armorByType[tables.TbArmorConfig.Get(armor.armorid()).ArmorType];
    const auto countRandom = [&](int id) {
        const int type = tables.TbRandomArmorConfig.Get(id).ArmorType;
        if (type == 1 || type == 2) ++armorByType[type];
    };
    for (const protos::PropItem& box : mail.randomarmors()) countRandom(static_cast<int>(box.id()));
    for (const protos::PropItem& goods : mail.shops()) {
        for (const RewardObj& reward : tables.TbMallConfig.Get(static_cast<int>(goods.id())).Reward) {
            if (reward.RewardID >= RewardIds::kFirstItem) {
                if (!PropFits(reward.RewardID, reward.RewardNum)) return false;
            } else if (reward.RewardID >= RewardIds::kFirstArmor) {
                ++armorByType[tables.TbArmorConfig.Get(reward.RewardID).ArmorType];
            } else if (reward.RewardID >= RewardIds::kFirstRandomArmor) {
                countRandom(reward.RewardID);
            }
        }
    }
    const ArmorCore& armors = ArmorCore::Ins();
    for (const auto& [type, count] : armorByType) {
        if (type < 1 || type > kArmorTypes || count < 1) continue;
        const int owned = static_cast<int>(armors.ArmorDatasByType(type).size());
        if (armors.UnlockedSlots(type) < count + owned) return false;
    }
    return true;
}

void MailUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("btnClose", btnClose);
    fields.Required("delBtn", delBtn);
    fields.Required("claimBtn", claimBtn);
    fields.Required("mailItemContent", mailItemContent);
    fields.Required("txtTitle", txtTitle);
    fields.Required("txtContent", txtContent);
    fields.Required("txtDelTime", txtDelTime);
    fields.Required("delTimeNode", delTimeNode);
    fields.Required("rewardContent", rewardContent);
    fields.Required("contetnNode", contetnNode);
}

void MailUI::OnInit() {
    UIWindowView::OnInit();
    btnClose->AddListener({this, [] { UICore::Ins().Back(); }});
    delBtn->AddListener({this, &MailUI::OnClickDelete});
    claimBtn->AddListener({this, &MailUI::OnClickClaim});
}

void MailUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    EventTool::Reg(EventKey::OnDelMail, {this, &MailUI::RebuildList});
    EventTool::Reg(EventKey::OnMailRefresh, {this, &MailUI::ShowMail});
    RebuildList();
}

void MailUI::OnExit() {
    UIWindowView::OnExit();
    EventTool::UnReg(EventKey::OnDelMail, {this, &MailUI::RebuildList});
    EventTool::UnReg(EventKey::OnMailRefresh, {this, &MailUI::ShowMail});
}

void MailUI::RebuildList() {
    UITools::RecycleAll(mailToggleList);
    const auto& mails = MailCore::Ins().MailList();
    for (const protos::MailStruct& mail : mails) {
        const Handle<MailToggle> toggle = UITools::LoadUIItem<MailToggle>(mailItemContent, kTogglePath, mailToggleList);
        toggle->SetOwner(this);
        toggle->Refresh(mail.id());
    }
    contetnNode->SetActive(!mails.empty());
    if (!mailToggleList.empty()) OnClickItem(*mailToggleList.front());
}

void MailUI::OnClickItem(SelectableUIItem& item) {
    auto* toggle = dynamic_cast<MailToggle*>(&item);
    if (!toggle) return;
    UITools::UnSelectAll(mailToggleList);
    selectMail = toggle->MailId();
    toggle->OnSelect(true);
    ShowMail();
}

const protos::MailStruct* MailUI::Selected() const {
    return FindMail(selectMail);
}

void MailUI::ShowMail() {
    if (!IsAlive()) return;
    const protos::MailStruct* mail = Selected();
    if (!mail) return;
    txtTitle->SetPlainText(mail->title());
    txtContent->SetPlainText(mail->body());
    const bool expires = !mail->expiretime().empty();
    delTimeNode->SetActive(expires);
    if (expires) txtDelTime->SetText(Lang::Get(kDaysLeftText, DaysLeft(mail->expiretime(), Time::UnixSeconds())));

    for (const Handle<SceneObject>& cell : std::exchange(rewardCells, {})) {
        if (cell) AssetMgr::RecycleObject(cell);
    }
    const auto addCell = [this](int id, int64_t count) {
        const Handle<CommonItemShow> cell = UITools::LoadUIItem<CommonItemShow>(rewardContent, kRewardPath);
        cell->Refresh(id, static_cast<int>(count));
        rewardCells.push_back(cell->GetObject());
    };
    for (const protos::PropItem& prop : mail->props()) addCell(static_cast<int>(prop.id()), prop.count());
    for (const protos::PropItem& weapon : mail->weapons()) addCell(static_cast<int>(weapon.id()), 1);
    for (const protos::ArmorItem& armor : mail->armors()) addCell(armor.armorid(), 1);
    for (const protos::PropItem& box : mail->randomarmors()) addCell(static_cast<int>(box.id()), 1);
    for (const protos::PropItem& goods : mail->shops()) {
        for (const RewardObj& reward : CfgCore::Configs().TbMallConfig.Get(static_cast<int>(goods.id())).Reward) {
            addCell(reward.RewardID, reward.RewardNum);
        }
    }
    canClaim = HasRoomFor(*mail);

    const bool attached = HasAttachments(*mail);
    delBtn->GetObject().SetActive(!attached || mail->status() == MailStatus::Claimed);
    claimBtn->GetObject().SetActive(attached && mail->status() < MailStatus::Claimed);
}

void MailUI::OnClickClaim() {
    if (!canClaim) {
        UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {Lang::Get(kNoRoomText)});
        return;
    }
    MailCore::Ins().GetMailAttach(selectMail);
}

void MailUI::OnClickDelete() {
    MailCore::Ins().DelMail(selectMail);
}

}  // namespace nf
