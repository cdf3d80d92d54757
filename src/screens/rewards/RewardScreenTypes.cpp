/*
 * Hands the windows, popups, cells and row classes of the reward screens to the type registry, so
 * that a template can name them. It has to run before a template that names one of them is loaded.
 */
#include "screens/rewards/RewardScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/rewards/AdBoxPopup.h"
#include "screens/rewards/ChallengeEnterUI.h"
#include "screens/rewards/CommonADPopup.h"
#include "screens/rewards/MailUI.h"
#include "screens/rewards/RankUI.h"
#include "screens/rewards/RewardCells.h"
#include "screens/rewards/SelectModeUI.h"
#include "screens/rewards/SignInUI.h"

namespace nf {

void RegisterRewardScreenTypes() {
    Types::Register<AdBoxPopup>();
    Types::Register<CommonADPopup>();

    Types::Register<SelectModeUI>();
    Types::Register<SelectDifficultUI>();
    Types::Register<DifficultItem>();
    Types::Register<ChallengeFailedPopup>();
    Types::Register<ChallengeEnterUI>();
    Types::Register<ChallengeSelectItem>();
    Types::Register<ChallengeItem>();
    Types::Register<SignInUI>();
    Types::Register<SignInDayItem>();
    Types::Register<MailUI>();
    Types::Register<MailToggle>();
    Types::Register<RankUI>();
    Types::Register<RankToogle>();
    Types::Register<RankItem>();
    Types::Register<RankInfoPanel>();
    Types::Register<RankHelpPopup>();

    // These three are components that sit in templates, so they need an entry; the free functions
    // of RewardCells draw into objects that others own and need none.
    Types::Register<BattlePassItem>();
    Types::Register<MailRewardItem>();
    Types::Register<ChallengeRewardItem>();
}

}  // namespace nf
