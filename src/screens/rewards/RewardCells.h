// The cells that show what a reward gives: an icon, a frame that tells its kind or quality, a count and, in most of
// them, the name in a tip when the cell is tapped. A reward comes either as a row's triple (kind, id, number) or as a
// bare id, whose range tells its kind.
#pragma once

#include <memory>
#include <string>

#include "config/RewardRecords.h"
#include "engine/scene/Component.h"
#include "framework/ui/UIItems.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
struct Sprite;

/// The season pass's cell, and the fullest form of the rule.
class BattlePassItem : public Component, public IRecyclableUIItem {
public:
    enum Type { Base = 0, Senior = 1 };
    enum State { Locked = 0, Claimable = 1, Claimed = 2 };

    void Describe(Fields& fields) override;

    /// Draws the reward by its kind, then the state of the pass.
    void Init(const RewardObj& data, int type, int state);
    /// Only the lock, the glow and the claimed mark.
    void Refresh(int type, int state);

    Handle<UIBtnBase> Button() const { return btn; }

private:
    void OnCreated() override;
    void OnClick();

    Handle<Image> bg, imgIcon;
    Handle<Text> txtCnt;
    Handle<SceneObject> objLock, objLight, objYlq;
    Handle<UIBtnBase> btn;
    int itemName = 0;  ///< A text id; 0 shows no tip.
};

/// A mail's attachment, by id. A single one shows no count.
class MailRewardItem : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    void Refresh(int id, int count);

private:
    void OnCreated() override;
    void OnClick();

    Handle<Image> bg, icon;
    Handle<Text> txtCnt;
    Handle<UIBtnBase> btn;
    std::string itemName;
};

/// A possible reward of a challenge, with its chance and a mark for the one given the first time.
class ChallengeRewardItem : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    void SetItem(int id, int num, bool first, const std::string& per);

private:
    void OnCreated() override;
    void OnClick();

    Handle<Image> bg, icon;
    Handle<Text> txtCnt, perText;
    Handle<SceneObject> firstObj;
    Handle<UIBtnBase> btn;
    std::string itemName;
};

/// The lighter forms, which are parts of other cells rather than cells of their own.
namespace RewardCells {

/// Icon and frame by the id's range; returns the localised name, or nothing for an id of 1000 or less.
std::string DrawById(Handle<Image> frame, Handle<Image> icon, int id);

/// The line of a goods cell: the first image takes the icon of an item, weapon or armour piece, the first text the
/// number.
void FillGoodsLine(SceneObject& line, const RewardObj& reward);

/// A slot of a gift pack's window: child 1 the icon, 2 the number, 3 the name. A weapon's slot takes `weaponFrame`.
void FillGiftSlot(SceneObject& slot, const RewardObj& reward, const std::shared_ptr<Sprite>& weaponFrame);

/// A slot of a leaderboard row: child 1 the icon, 2 an item's number or a weapon's or armour piece's name.
void FillRankSlot(SceneObject& slot, const RewardObj& reward);

}  // namespace RewardCells

}  // namespace nf
