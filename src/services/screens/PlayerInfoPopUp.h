// The player's profile and statistics. Its arguments are a protos::GetUserInfoResp and the user id.
#pragma once

#include <map>

#include "framework/ui/UIPopupView.h"
#include "protocol/Forward.h"

namespace nf {

class ScrollView;
class Text;

class PlayerInfoPopUp : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;

private:
    // The labels for one difficulty: timeTxt takes the shortest time, lastTimeTxt the last one and
    // passCountTxt the number of passes.
    struct StoryRecord {
        void Describe(Fields& fields);

        Handle<Text> timeTxt, lastTimeTxt, passCountTxt;
    };

    void Show(const protos::GetUserInfoResp& info, int uid);
    void ShowRecords(const protos::GetUserInfoResp& info);
    void Rename();

    Handle<Text> nickTxt, idTxt, levelTxt, challengePassCountTxt, bulletConsumptionTxt, deathCountTxt;
    Handle<Text> totalKillCountTxt, shotKillCountTxt, meleeKillCountTxt, weakClickKillCountTxt;
    Handle<Text> assassinationKillCountTxt, bottleKillCountTxt;
    // Keyed by the level of a story entry in the reply; a level without a row here is skipped.
    std::map<int, StoryRecord> storyByDifficulty;
    // Keyed by the quality of a weapon entry and by the type of a kill entry, respectively.
    std::map<int, Handle<Text>> weaponCountByQuality, killCountByRank;
    /// Each covers a grey one.
    std::vector<Handle<SceneObject>> CompletedStar;
    Handle<ScrollView> scrollRect;
};

}  // namespace nf
