// The fight of the ghost that must be alerted before it can be hurt: its roar brings it into the world.
#pragma once

#include "enemies/states/EnemyStateFight.h"

namespace nf {

class ZhenZiStateFight : public EnemyStateFight {
public:
    /// Always fights on after the roar.
    void Alert(bool cantAttack) override;
};

}  // namespace nf
