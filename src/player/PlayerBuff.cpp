#include "player/PlayerBuff.h"

#include "ingame_ui/GameUI.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

PlayerAttr& Attributes() {
    return PlayerCore::Ins().PlayerAttr();
}

using DebuffMark = void (GameUI::*)(bool on);

/// Lasts its time divided by the resistance over 100, as it stands when the debuff begins, and shows its mark on the
/// heads-up display for as long as it lasts.
class StatusDebuff : public PlayerBuff {
public:
    StatusDebuff(float PlayerAttr::* resistance, PlayerBuffType protection, DebuffMark mark)
        : resistance(resistance), protection(protection), mark(mark) {}

    bool IsWardedOff() const override { return PlayerCore::Ins().ContainsBuff(protection); }
    void OnEnter() override {
        PlayerBuff::OnEnter();
        lastTime /= Attributes().*resistance / 100;
        ShowMark(true);
    }
    void OnBreak() override {
        ShowMark(false);
        PlayerBuff::OnBreak();
    }

private:
    // Without a display (a level being left, a test without one) there is nothing to mark.
    void ShowMark(bool on) const {
        if (const Handle<GameUI> display = GameUI::Get()) ((*display).*mark)(on);
    }

    float PlayerAttr::* resistance;
    PlayerBuffType protection;
    DebuffMark mark;
};

/// Burns `value` of the maximum hit points a second.
class PlayerBuff_Fire : public StatusDebuff {
public:
    PlayerBuff_Fire()
        : StatusDebuff(&PlayerAttr::UnnormalResistFire, PlayerBuffType::ImmuneFire, &GameUI::DebuffFire) {}

    void OnUpdate(float dt) override {
        PlayerBuff::OnUpdate(dt);
        const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
        if (!player) return;
        ToPlayerDamage burn{.damage = Attributes().HpMax * value * dt, .effectType = HurtPlayerEffectType::Buff};
        player->GetDamaged(burn);
    }
};

/// Ends the debuff that it protects from, and keeps it away.
class Protection : public PlayerBuff {
public:
    explicit Protection(PlayerBuffType debuff) : debuff(debuff) {}

    void OnEnter() override {
        PlayerBuff::OnEnter();
        PlayerCore::Ins().ForceRemoveBuff(debuff);
    }

private:
    PlayerBuffType debuff;
};

}  // namespace

Ref<PlayerBuff> PlayerBuff::Create(PlayerBuffType type) {
    switch (type) {
        case PlayerBuffType::Debuff_Fire: return New<PlayerBuff_Fire>();
        case PlayerBuffType::Debuff_Poison:
            return New<StatusDebuff>(&PlayerAttr::UnnormalResistPoison, PlayerBuffType::ImmunePoison,
                                     &GameUI::DebuffPoison);
        case PlayerBuffType::Debuff_Electric:
            return New<StatusDebuff>(&PlayerAttr::UnnormalResistParalytic, PlayerBuffType::ImmuneElectric,
                                     &GameUI::DebuffParalysis);
        case PlayerBuffType::ImmuneFire: return New<Protection>(PlayerBuffType::Debuff_Fire);
        case PlayerBuffType::ImmunePoison: return New<Protection>(PlayerBuffType::Debuff_Poison);
        case PlayerBuffType::ImmuneElectric: return New<Protection>(PlayerBuffType::Debuff_Electric);
        default: return New<PlayerBuff>();
    }
}

void PlayerBuff::AddValue(float seconds, float amount, float cap) {
    lastTime = seconds;
    curTime = 0;
    value = std::min(value + amount, cap);
}

}  // namespace nf
