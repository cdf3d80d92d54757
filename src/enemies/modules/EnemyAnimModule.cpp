/*
 * Binds the animation to its owner, and disables the animation component during a pause if there
 * is one, so the pose holds.
 */
#include "enemies/modules/EnemyAnimModule.h"

#include "enemies/EnemyBase.h"

namespace nf {

void EnemyAnimModule::OnInit() {
    Init(*Owner);
}

void EnemyAnimModule::OnPause() {
    IEnemyModule::OnPause();
    if (AnimationComponent()) AnimationComponent()->SetEnabled(false);
}

void EnemyAnimModule::OnResume() {
    IEnemyModule::OnResume();
    if (AnimationComponent()) AnimationComponent()->SetEnabled(true);
}

}  // namespace nf
