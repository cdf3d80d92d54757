// The two timed offers' windows: one store goods with its rewards, its price beside that of the follow-up offer, and
// a countdown that closes the window when the offer ends.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class SpriteFont;
class Text;
class UIBtnBase;
struct Sprite;

class GiftPackUI : public UIWindowView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

protected:
    virtual int OfferedGoods() const = 0;
    virtual int FollowUpGoods() const = 0;
    virtual int SecondsLeft() const = 0;

private:
    void OnClickClaim();
    void OnBuySuccess(int id);
    void ShowCountdown();
    Task CountDown();

    Handle<UIBtnBase> closeBtn, claimBtn;
    Handle<Text> btnTxt, refreshCountdownText, oldTxt;
    std::vector<Handle<SceneObject>> rewardList;
    std::shared_ptr<Sprite> redFrame;
    Handle<SpriteFont> DiscountFont;
    int refreshCountdown = 0;
    TaskHandle counting = 0;
};

/// The beginner's gift, for 48 hours from the first login.
class BeginnerGiftUI : public GiftPackUI {
public:
    static constexpr const char* kName = "BeginnerGiftUI";

protected:
    int OfferedGoods() const override;
    int FollowUpGoods() const override;
    int SecondsLeft() const override;
};

/// The survivor's gift, for 72 hours.
class NewPlayerPackUI : public GiftPackUI {
public:
    static constexpr const char* kName = "NewPlayerPackUI";

protected:
    int OfferedGoods() const override;
    int FollowUpGoods() const override;
    int SecondsLeft() const override;
};

}  // namespace nf
