// The kinds of enemy that bend the actor's rules: the phasing ghost, the training dummy, the cleaner, the doctor, the
// boatswain and the ghost that must be alerted before it can be hurt. Their rows and templates do the rest.
#pragma once

#include "enemies/EnemyBase.h"

namespace nf {

class Renderer;
class Tween;

/// A ghost's body: its first material dissolves by "_Alpha" (0.02 whole, 1 gone), and its second, drawn over it, glows
/// as an outline by "_biangui" (0 unseen).
class GhostBody {
public:
    static constexpr auto kAlpha = "_Alpha";
    static constexpr auto kBianGui = "_biangui";
    /// The two values of a ghost that is plainly there.
    static constexpr float kSolidAlpha = 0.02f, kSolidBianGui = 0;

    explicit GhostBody(const Handle<Renderer>& body) : body(body) {}

    void Set(float bianGui, float alpha) const;
    /// Both at once, over that many game seconds.
    void Fade(float bianGui, float alpha, float seconds) const;
    Tween FadeAlpha(float alpha, float seconds) const;
    /// Stops what Fade() began.
    void Stop() const;
    /// Stops any fade and goes back to plainly there: at once when `force`, else over that many game seconds.
    void BecomeSolid(bool force, float seconds) const;

private:
    Handle<Renderer> body;
};

/// An enemy whose body is a ghost's.
class GhostEnemy : public EnemyBase {
public:
    void Describe(Fields& fields) override;

protected:
    GhostBody Ghost() const { return GhostBody(BodyRenderf); }

private:
    Handle<Renderer> BodyRenderf;
};

/// Fades out of the world and back; while phased, hits pass through it.
class AiYuanYouHun : public GhostEnemy {
public:
    void Describe(Fields& fields) override;

    bool CanCiXue() const override { return !inXuhua; }
    void OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part = {}, bool forceDamage = false) override;
    void ResetEnemy() override;
    Handle<Transform> Mouth() const override { return zui; }

    /// On its phasing skill's "InXuHua".
    void TweenEnterXuHua();
    /// When that skill ends.
    void TweenExitXuHua(bool force);

    /// Set by its phasing skill.
    bool inXuhua = false;

protected:
    void AddModules() override;
    Task RongJie(SpecialDamage special, float seconds, float endValue) override;

private:
    Handle<Transform> zui;
};

/// The training dummy: it takes damage and status effects, but never notices anyone, never fights and never staggers.
class MuZhuangGuai : public EnemyBase {
public:
    float CurAlert() const override { return 0; }
    void SetCurAlert(float value) override;
    void AddFind(float) override {}
    void TryBother(EnterFightWay) override {}
    void OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part = {}, bool forceDamage = false) override;

protected:
    void AddModules() override;
};

/// The cleaner. It aims finely, and its organ is whole again after a reset.
class QingJieZhe : public EnemyBase {
public:
    void Describe(Fields& fields) override;
    void ResetEnemy() override;

protected:
    void AddModules() override;

private:
    Handle<SceneObject> qiGuanWanZheng, qiGuanPo;
};

/// The doctor, whose innards show while it throws them.
class SangShiYiSheng : public EnemyBase {
public:
    void Describe(Fields& fields) override;
    void ResetEnemy() override;
    Handle<SceneObject> NeiZang() const { return neiZangObj; }

private:
    Handle<SceneObject> neiZangObj;
};

/// The boatswain, with the axe that it throws. It cannot be assassinated.
class ShuiShouZhang : public EnemyBase {
public:
    void Describe(Fields& fields) override;
    bool CanAss() const override { return false; }
    Handle<SceneObject> Fuzi() const { return fuzi; }

private:
    Handle<SceneObject> fuzi;
};

/// A ghost that nothing can touch until it has noticed the player. Then one hit of 1 or more ends it.
class ZhenZi : public GhostEnemy {
public:
    bool CanCiXue() const override { return !IsGodMode; }
    bool CanShowBloodBar() const override { return !IsGodMode; }
    bool CanLosePlayer() const override { return false; }
    /// Nothing touches her while she is untouchable, a kill from behind neither: it would leave her playing her death
    /// on her feet, alive. She is out of that phase only once she fights, when nobody can creep up on her.
    bool CanAss() const override { return !IsGodMode; }
    void OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part = {}, bool forceDamage = false) override;
    void ResetEnemy() override;

    /// Its fight state's roar calls this.
    void TweenExitXuHua(bool force);

    bool IsGodMode = true;

protected:
    void AddModules() override;
    Task RongJie(SpecialDamage special, float seconds, float endValue) override;
};

}  // namespace nf
