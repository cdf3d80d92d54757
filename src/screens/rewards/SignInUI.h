// The daily sign-in: a week of rewards, the days already taken, and today's, which can be taken once a day.
#pragma once

#include <vector>

#include "framework/ui/UIWindowView.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
struct DailyLoginConfig;

/// The card of one day of the week.
class SignInDayItem : public Component {
public:
    /// Its picture is the layout's, whatever the reward.
    static constexpr int kLastDay = 7;

    void Describe(Fields& fields) override;

    void init(const DailyLoginConfig& cfg);
    /// Masks the days taken or missed, and shows the count of those still to come.
    void Refresh();

private:
    int day = 1;
    Handle<Image> icon;
    Handle<Text> txtName, txtCount;
    Handle<SceneObject> countObjNode, mask, selectObj;
    int today = 1;
};

class SignInUI : public UIWindowView {
public:
    static constexpr const char* kName = "SignInUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    void OnClickClaim();

private:
    Handle<UIBtnBase> claimBtn;
    std::vector<Handle<SignInDayItem>> dayItems;
    Handle<Text> txtTotal;
};

}  // namespace nf
