// The enemy's corner of the heads-up display: the health of one enemy at a time, in the style of its kind, with the
// health that the last hits took trailing behind.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace nf {

class EnemyBase;
class Image;
enum class EnemyBuffType;
class Text;
class UiRect;

class GameUIHpBar : public Component {
public:
    /// Seconds: the trailing pieces shrink over the first, after the second; hits closer than the third add up.
    static constexpr float DecayTime = 0.7f, DecayDelay = 0.2f, NotDecayInterval = 0.5f;

    void Describe(Fields& fields) override;

    void SetCurValue(float curPercent);
    void SetText(const std::string& name, int level);
    /// A negative share heals.
    void BeDamage(float percent);
    void ResetFollow();
    float FillWidth() const;
    float FollowWidth() const;

private:
    void OnCreated() override;

    Handle<UiRect> hpBar, followL, followR;
    Handle<Text> nameText, lvText;

    float startWidth = 0, startHeight = 0;
    Tween followSeq;
    /// Real seconds.
    double hitTime = -1e9;
};

/// One status of the enemy shown: its build-up, or once it has set in, the share of its time that is left.
class GameUIEnemyBuff : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTarget(Handle<EnemyBase> target);
    /// Every frame, by the bar, whether shown or not.
    void Refresh();

    EnemyBuffType type{};

private:
    Handle<Image> fillImg;
    Handle<SceneObject> processActive, processUnActive;
    Handle<EnemyBase> enemy;
};

/// Chooses the enemy: the only one that fights, else the one under the crosshair, for a moment after the aim leaves it.
class GameUIHpBarCtrl : public Component {
public:
    static constexpr float kRayLength = 45;
    static constexpr float kMaxAngle = 37;
    static constexpr float kForgetSeconds = 1.4f;

    void Describe(Fields& fields) override;

    void OnEnemyHurt(Handle<EnemyBase> enemy, float damagePercent);
    void SetEnemy(Handle<EnemyBase> enemy);
    void NoTarget();
    void OnHideEnemyBar();
    const Handle<EnemyBase>& Enemy() const { return enemyTarget; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float) override;
    void Choose();
    /// Null if nothing that may show a bar lies under the middle of the screen, in sight.
    EnemyBase* EnemyInSight() const;
    void HideBars();

    Handle<GameUIHpBar> normalBar, eliteBar, bossBar;
    std::vector<Handle<GameUIEnemyBuff>> enemyBuffs;
    /// Where the row of statuses sits under the normal, the elite and the boss bar.
    Handle<UiRect> enemyBuffContent;
    std::vector<Handle<UiRect>> buffPosList;

    Handle<EnemyBase> enemyTarget;
    Handle<GameUIHpBar> curActiveBar;
    float noTargetTime = 0;
    int frame = 0;
};

}  // namespace nf
