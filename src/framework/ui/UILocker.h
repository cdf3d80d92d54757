// Blocks every touch while anything that the player has to wait for is under way.
#pragma once

#include "framework/HoldList.h"

namespace nf {

class UILocker {
public:
    /// An owner that locks twice unlocks twice.
    static void LockUI(HoldKey key);
    static void UnlockUI(const HoldKey& key);
    static void UnlockUIAll();
    static bool IsUILocked();
};

}  // namespace nf
