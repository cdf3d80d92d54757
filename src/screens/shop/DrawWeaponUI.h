// The weapon draw: one or ten draws paid with tickets, or with coins for the tickets that are missing. The server picks
// the prizes; the window charges the bag as the server did, plays the chest and queues the prizes' popups. Its rule
// popup lists every prize of the pool with its chance.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Task.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/RuleTabsPopup.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UIWindowView.h"
#include "protocol/Messages.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
struct Sprite;
struct WeaponLotteryConfig;
struct WeaponPoolConfig;

class DrawWeaponUI : public UIWindowView {
public:
    static constexpr const char* kName = "DrawWeaponUI";
    static constexpr int kCoinsPerTicket = 100;
    static constexpr Color colorRed = Color::Hex(0xBD1717);
    static constexpr Color colorWhite = Color::Hex(0x333840);

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    void RefreshButtonState();
    void OnClickOneBtn();
    void OnClickTenBtn();
    void ShowCoinShortagePopup();
    void Draw(int type);
    void ShowResult();
    void ShowLotteryResult(const std::vector<protos::WeaponIdPropItem>& prizes);
    void OnClickSkipBtn();
    void OnClickCloseBtn();
    void OnClickHelpBtn();
    void ShowMainNode();
    void HideMainNode();

    const std::vector<protos::WeaponIdPropItem>& ResultList() const { return resultList; }
    const Handle<UIBtnBase>& OneBtn() const { return oneBtn; }

private:
    void OnLotteryReply(int type, const protos::WeaponLotteryResp& reply);
    /// False, after an error line, when the bag no longer holds the price.
    bool Charge(int need) const;
    Task ShowSkipLater();

    Handle<SceneObject> mainNode;
    Handle<UIBtnBase> closeBtn, oneBtn, tenBtn, helpBtn;
    Handle<Text> btnOneText, btnTenText, oneText, tenText, csDescText, ssDescText, coinText, cardText;
    Handle<Image> drawOneCost, drawTenCost;
    std::shared_ptr<Sprite> cardSprite, coinSprite;
    Handle<Image> moduleImg;
    Handle<UIBtnBase> skipBtn;

    std::vector<protos::WeaponIdPropItem> resultList;
    const WeaponPoolConfig* poolConfig = nullptr;
    int draw1CostCard = 1, draw10CostCard = 10;
    /// The prizes of the last successful draw, until the end of its animation hands them over.
    std::optional<std::vector<protos::WeaponIdPropItem>> weapons;
    AudioCore::Player choujiangAudio;
    TaskHandle skipShowing = 0;
};

class DrawWeaponRule : public RuleTabsPopup {
public:
    static constexpr const char* kName = "DrawWeaponRule";

    void Describe(Fields& fields) override;
    void OnInit() override;

    void InitProbabilty();

    /// A chance as a percentage with two decimals: 0.125 is "12.50%".
    static std::string PercentText(float probability);
    /// The text id of the heading of a weapon type's prizes.
    static int TypeTitle(int weaponType);

private:
    Handle<SceneObject> probabilityContent;
    std::vector<std::shared_ptr<Sprite>> weaponQualitySprite;
    std::vector<std::pair<int, std::vector<const WeaponLotteryConfig*>>> cfgDic;
};

}  // namespace nf
