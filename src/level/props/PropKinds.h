// The kinds of prop that do more than go into the bag.
#pragma once

#include "level/props/PropBase.h"

namespace nf {

class PropBase;

class NormalProp : public PropBase {};

/// A key item. It behaves as any prop; the lock keeps count of its uses.
class KeyProp : public PropBase {};

/// The thrown bottle: a weapon that is its own ammunition, and of which the player carries one.
class JiuPingProp : public KeyProp {
public:
    static constexpr int kBottleWeapon = 1070101;

    InteractResult Interact() override;

protected:
    /// Loads the bottle into the hand, out of the bag.
    void OnPick() override;
};

/// A challenge's token: counted there, and never sent to the server.
class ChallengeProp : public PropBase {
public:
    InteractResult Interact() override;
};

}  // namespace nf
