// An enemy that has engaged the player. The skill module does the attacking; this state has everything around it: the
// roar, backing off, staggering, and searching for a player who has gone.
#pragma once

#include "enemies/states/EnemyStateBase.h"

namespace nf {

class EnemyStateFight : public EnemyStateBase {
public:
    /// One step of a scripted animation.
    struct SpecialAimUnit {
        std::string stateName;
        float timer = 0;  ///< Seconds, for a looping unit. Any other plays to its end.
        float fadeTime = 0;
        bool isLoop = false;
    };

    EnemyState StateEnum() const override { return EnemyState::Fight; }
    void EnterState() override;
    void ExitState() override;
    void OnStateUpdate() override;
    void BreakSpecialStatus() override;

    /// Roars. With `cantAttack` it then gives up.
    virtual void Alert(bool cantAttack);
    bool CanConfront() const;
    /// If it is tired, and busy with nothing else.
    void TryConfront();
    /// A hit ends a confrontation that has lasted long enough.
    void TryBreakConfront();

    // Reactions. Each breaks off whatever runs, and does nothing unless this is the current state.
    void HandleStiff() { React(Stagger()); }
    /// `excess` is the hit's stagger beyond what knocks down.
    void HandleStiffDown(float excess);
    /// After the loss of a leg.
    void HandleSwitch() { React(Switch()); }
    void HandleParalysis() { React(BeParalysed()); }
    void HandleRoar() { React(Roar()); }
    void HandleSpecialAnim(std::string animName);
    void HandleSpecialAnim(std::vector<SpecialAimUnit> units) { React(Perform(std::move(units))); }

    /// Set before the state is entered.
    EnterFightWay way = EnterFightWay::BeAttacked;

protected:
    virtual Task Confront();
    virtual Task Switch();

private:
    enum Routine { kAlert, kLosePlayer, kConfront, kReaction };

    const char* DefaultStateAnim() const override;
    void React(Task reaction);
    void StopLosePlayer();
    std::string BirthTag() const;

    Task BeAlerted(std::string unit, bool cantAttack);
    Task BeBorn();
    Task Search(Vector3 lastPos);
    Task Stagger();
    Task FallDown();
    Task BeParalysed();
    Task Roar();
    Task Perform(std::vector<SpecialAimUnit> units);

    double sustainCallTime = 0;
    float curConfrontTime = 0;
};

/// Crawls on once a leg is gone.
class BrokenLegEnemyStateFight : public EnemyStateFight {
public:
    static constexpr auto kCrawlingGroup = "Pa";

private:
    Task Switch() override;
};

/// Confronts the player on the spot, for as long as its animation takes.
class HuShiEnemyStateFight : public EnemyStateFight {
private:
    Task Confront() override;
};

}  // namespace nf
