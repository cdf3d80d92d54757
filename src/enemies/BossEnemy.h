// The bosses: they never lose the player, fight as soon as their point is shown, make an entrance before they attack,
// and, when they die, either wake their second form or end the fight. Inside a challenge there are no cutscenes, and
// each form simply leaves its reward.
#pragma once

#include "enemies/EnemyBase.h"

namespace nf {

class BossEnemy : public EnemyBase {
public:
    void Describe(Fields& fields) override;

    /// Only Hide, Show and Destroy reach a boss. Show wakes it; Hide, while it fights, puts it back to sleep.
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;
    void ResetEnemy() override;
    float MonsterForceLostDistance() const override { return 1e8f; }
    void PlayBornAudio() override;
    void PlayKillPlayerAudio() override;
    /// What the death decides: the next form, or the reward.
    virtual void OnBossDead() {}

    /// The point of its other form.
    int OtherPhasePoint() const;

protected:
    Task OnDead(SpecialDamage special) override;
    void PlayDeadAudio() override;

    static bool InChallenge();
    static void BossMusicOn();
    /// The main music again.
    static void MusicBack();
    /// Black at once, cleared a moment later in real time.
    static void BlackFlash();
    /// The entrance outside a challenge: through black, the cutscene, and back through black.
    Task PlayEntrance(void (*play)(Action<>));
    Task PlayRoar();
    void FightReady();
    /// A first form's death outside a challenge hides it and shows its second form; inside one it leaves its reward.
    void FirstFormDead();
    /// A second form's entrance: outside a challenge through `play` and a roar, with the music that its first form
    /// left playing; inside one it only starts the music.
    Task SecondFormBorn(void (*play)(Action<>));

private:
    /// A player who leaves the ground of a fight that is not over finds both forms asleep again, whole, at their
    /// places, and the music as it was before it, as after a death.
    void FallAsleep();

    /// Sound names, in which "{0}" stands for its voice. Empty for none.
    std::string bornAudio, killPlayerAudio, deadAudio;
    /// While it is being put back as it was, the hiding that comes with that is no call to sleep.
    bool resetting = false;
};

/// A boss with a weak point, which counts as its head while the boss is staggered or while `weakOpen` holds.
class WeakPointBoss : public BossEnemy {
public:
    void Describe(Fields& fields) override;
    void OnPointUpdate(float dt) override;

    bool weakOpen = false;

private:
    Handle<EnemyPart> weakPoint;
};

/// The first form of the hospital's boss.
class ZhanZhengKongJu1 : public WeakPointBoss {
public:
    Task BossBorn() override;
    void OnBossDead() override;
};

/// The second form, which bursts in through the roof.
class ZhanZhengKongJu2 : public WeakPointBoss {
public:
    Task BossBorn() override;
    void OnBossDead() override;

private:
    Task Finale();
};

/// The first form of the island's boss.
class XinMo1 : public BossEnemy {
public:
    Task BossBorn() override;
    void OnBossDead() override;
};

/// The second form.
class XinMo2 : public WeakPointBoss {
public:
    Task BossBorn() override;
    void OnBossDead() override;

private:
    Task Finale();
};

}  // namespace nf
