// What the heads-up display shows of the player: the rounds, the experience, the hurt flashes and overlays, health,
// stamina, exposure and the buffs.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class Image;
class PlayerBuff;
class PlayerWeaponBase;
class Slider;
class Text;
class UiRect;
struct Sprite;
enum class HurtPlayerEffectType;
enum class PlayerBuffType;

/// The rounds in the magazine and in the bag, with an icon of their kind.
class GameUIAmmo : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void OnEquipWeapon(Handle<PlayerWeaponBase> weapon);
    void OnChangedMagazine();

private:
    Handle<SceneObject> ammoCntNode;
    Handle<Image> ammoTypeImg;
    /// Pistol, rifle, shotgun, special, injector.
    std::vector<std::shared_ptr<Sprite>> ammoTypeSprites;
    Handle<Text> ammoText;
};

/// Flashes when the player is hurt, and the overlays of burning, poison, paralysis and healing. Their timers run on
/// real time.
class GameUIScreenEffects : public Component {
public:
    enum class Overlay { Fire, Poison, Paralysis };

    void Describe(Fields& fields) override;

    void Init();
    void OnPlayerHurtEffect(HurtPlayerEffectType type);
    void OnPlayerTakePill();
    void ShowOverlay(Overlay overlay, bool shown);
    void HideHurt();
    void ResetHurtIndex() { hurtEffectIndex = 0; }

private:
    Task HideHurtLater();
    Task HideHealLater();

    /// The first always shows; the other three take turns.
    std::vector<Handle<SceneObject>> getHurtEffects;
    Handle<SceneObject> zhenZiEffect, fireEffect, poisonEffect, paralysisEffect, takePillEffect;

    int hurtEffectIndex = 0;
    TaskHandle effectHandle = 0, healeffectHandle = 0;
};

/// The experience that a kill brings, run up along the bar, level by level.
class GameUIExpBar : public Component {
public:
    static constexpr const char* kLevelUpSound = "Wanjiashengji";

    void Describe(Fields& fields) override;

    /// With the server's new level and experience within it. Also stores them in the player's attributes.
    void GetExp(int curLevel, int gainExp, int curExp);

private:
    Handle<SceneObject> expArea, levelUpIcon, levelUpEft;
    Handle<Slider> expSlider;
    Handle<Text> expText;

    Tween expSeq;
};

/// Health and stamina, their warnings, and how alert the enemies are.
class GameUIPlayerArea : public Component {
public:
    static constexpr float HpMinLength = 300, HpMaxLength = 800;
    static constexpr float EnduranceMinLength = 200, EnduranceMaxLength = 600;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate(float) override;
    void OnHpMaxChange();
    void OnEnduranceMaxChange();

    Handle<UiRect> HPArea, EnduranceArea;
    Handle<Image> hpBar, hpBarHead;
    /// High, middle and low health.
    std::vector<Color> hpBarColors;
    Handle<Image> enduranceBar;
    Handle<SceneObject> fullScreenHpLowEffect, hpLowEffect, tiliLowEffect, tiliLowEffect2;
    Handle<SceneObject> ExposedImg1, ExposedImg2, ExposedImg3;
};

/// One kind of buff, with its seconds left.
class GameUIPlayerBuff : public Component {
public:
    void Describe(Fields& fields) override;

    void OnOpen();
    void OnClose();
    void OnUpdate(float) override;

    PlayerBuffType type{};

private:
    Handle<Text> timeTxt;
    Handle<PlayerBuff> buff;
};

/// The player's buffs, and the talent that cheats death once with its charge.
class PlayerBuffCtrl : public Component {
public:
    static constexpr int kDeathExemptionTalent = 111001;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStarted() override;
    void OnBuffAdd(PlayerBuffType type);
    void OnBuffRemove(PlayerBuffType type);
    void CloseAll();
    void OnTalentActived(int talentId);
    void OnTalentReset();
    void ShowCharge(int count);
    Handle<GameUIPlayerBuff> FirstOf(PlayerBuffType type) const;

    std::vector<Handle<GameUIPlayerBuff>> buffs;
    /// Its second child marks a spent charge.
    Handle<SceneObject> deathExemptionBuff;
};

}  // namespace nf
