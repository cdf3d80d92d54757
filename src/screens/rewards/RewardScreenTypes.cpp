#include "screens/rewards/RewardScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/rewards/AdBoxPopup.h"
#include "screens/rewards/CommonADPopup.h"

namespace nf {

void RegisterRewardScreenTypes() {
    Types::Register<AdBoxPopup>();
    Types::Register<CommonADPopup>();
}

}  // namespace nf
