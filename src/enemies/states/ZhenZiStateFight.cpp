/*
 * Roars like any fight state but drops the request to give up, then has its ZhenZi owner call
 * TweenExitXuHua().
 */
#include "enemies/states/ZhenZiStateFight.h"

#include "enemies/EnemyKinds.h"

namespace nf {

void ZhenZiStateFight::Alert(bool) {
    EnemyStateFight::Alert(false);
    auto* ghost = dynamic_cast<ZhenZi*>(owner.Get());
    if (!ghost) Fail("{} belongs to a {}, not to a ZhenZi", Label(), owner->Label());
    ghost->TweenExitXuHua(false);
}

}  // namespace nf
