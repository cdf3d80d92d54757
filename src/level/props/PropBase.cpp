#include "level/props/PropBase.h"

#include <algorithm>
#include <array>

#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kFullBagTip = 101045;
constexpr const char* kPickUpSound = "Shiqudaoju";
constexpr const char* kDetailWindow = "ItemDetailUI";
/// Of the constants table: its Value2 multiplies an advertisement chest's prop.
constexpr int kOddsConstant = 4;
/// Props of this type are only counted: they never open the detail window.
constexpr int kCountedPropType = 7;
constexpr std::array kNoDetailItems{50427, 50428, 50429, 50430, 50431, 50433};
// The ids of items, as against armour and weapons.
constexpr int kFirstItemId = 50001;
constexpr int kLastItemId = 99998;

/// Whether the bag holds as many of the item as it may carry.
bool IsBagFull(int itemId) {
    const BagCore::Entry entry = BagCore::Ins().GetItem(itemId);
    return entry && entry->num >= entry->curLimit;
}

}  // namespace

bool PropBase::NeverShowsDetail(int itemId) {
    return std::ranges::find(kNoDetailItems, itemId) != kNoDetailItems.end();
}

void PropBase::Describe(Fields& fields) {
    PointBase::Describe(fields);
    fields.Optional("Tips", tips);
}

void PropBase::OnProduced(LevelPoint& point) {
    PointBase::OnProduced(point);
    levelPointProp = dynamic_cast<LevelPointProp*>(&point);
    isPicking = false;
}

void PropBase::SetCulled(bool value) {
    value ? CullProp() : UnCullProp();
}

int PropBase::UnitId() const {
    return owner ? owner->PointId() : -1;
}

int PropBase::InteractTips() const {
    return kFullBagTip;
}

const ItemConfig& PropBase::ShownItem() const {
    return CfgCore::GetItem(levelPointProp->propId);
}

InteractResult PropBase::Interact() {
    if (IsBagFull(levelPointProp->propId)) return InteractResult::InteractTips;
    SilenceInteract(false);
    AudioCore::Ins().PlayUI(kPickUpSound);
    return InteractResult::Success;
}

int PropBase::CountToAsk(bool isOdds) const {
    const LevelPointProp& point = *levelPointProp;
    int count = point.propNum;
    if (isOdds) count *= std::stoi(CfgCore::Configs().TbConstantConfig.Get(kOddsConstant).Value2);
    if (point.propId >= kFirstItemId && point.propId <= kLastItemId) {
        if (const BagCore::Entry entry = BagCore::Ins().GetItem(point.propId)) {
            if (entry->num + count > entry->curLimit) count = entry->curLimit - entry->num;
        } else {
            const std::vector<int>& limit = CfgCore::GetItem(point.propId).Limit;
            if (!limit.empty()) count = std::min(count, limit.front());
        }
    }
    // A bag that already holds more than its limit (after a limit was lowered) must not be asked to give items back.
    return std::max(count, 0);
}

void PropBase::SilenceInteract(bool isOdds) {
    if (isPicking || !levelPointProp) return;
    // Counted before the point is destroyed, which may recycle this prop.
    const Handle<LevelPointProp> point = levelPointProp;
    const int count = CountToAsk(isOdds);
    point->SelfMessage(PointAction::Destroy);
    if (!point->NeedSave()) {
        EventTool::Send(EventKey::OnPickUpProp, Handle<PropBase>(this));
        return;
    }
    isPicking = true;
    // What follows a granted pick-up waits until the item is in the bag, so that OnPick() finds it there.
    BagCore::Ins().PickUpProp(point->PointId(), point->propId, count, {this, [this](bool) { isPicking = false; }},
                              {this, [this, point, count] { OnPicked(*point, count); }});
}

void PropBase::OnPicked(const LevelPointProp& point, int count) {
    const int itemId = point.propId;
    EventTool::Send(EventKey::OnPickUpProp, Handle<PropBase>(this));
    const bool firstTime = LevelCore::Ins().FirstGetProp(itemId);
    if (!firstTime || point.propType == kCountedPropType || NeverShowsDetail(itemId)) {
        UICore::Ins().FlyFontItem(itemId, count);
        NotDetailUIOnPick();
    } else {
        UICore::Ins().Open(kDetailWindow, {Handle<PropBase>(this)});
        UICore::Ins().FlyFontItem(itemId, count);
    }
    OnPick();
}

void PropBase::CullProp() {
    if (culled) return;
    culled = true;
    GetObject().SetActive(false);
}

void PropBase::UnCullProp() {
    if (!culled) return;
    culled = false;
    GetObject().SetActive(!IsShutAway());
}

}  // namespace nf
