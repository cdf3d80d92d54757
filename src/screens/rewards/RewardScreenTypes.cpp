#include "screens/rewards/RewardScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/rewards/CommonADPopup.h"

namespace nf {

void RegisterRewardScreenTypes() {
    Types::Register<CommonADPopup>();
}

}  // namespace nf
