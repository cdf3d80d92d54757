/*
 * Settles an assassination's damage first and shows it afterwards. Run() works out the blow from
 * the target's maximum hit points, tells the enemy the damage and whether it dies, then starts the
 * cutscene and waits for its callback to set a shared flag. End() then frees the hands.
 */
#include "player/actions/PlayerAction_Assassin.h"

#include "enemies/EnemyBase.h"
#include "enemies/ToEnemyDamage.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/ExtendUtil.h"
#include "level/LevelCore.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerAttr.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr int kAssassinConstantsRow = 4;

/// The story's difficulty, or the stars of the challenge that is running.
int Difficulty() {
    const ChallengeHandlerBase* challenge = LevelCore::Ins().ChallengeHandler().Get();
    return challenge ? challenge->config.Star : Core::Ins().GameDifficulty();
}

}  // namespace

PlayerAction_Assassin::PlayerAction_Assassin(PlayerInstance& owner)
    : PlayerActionBase(owner, PlayerAction::Assassin, 100),
      minAssDmg(ExtendUtil::ToFloat(CfgCore::Configs().TbConstantConfig.Get(kAssassinConstantsRow).Value3)) {}

Task PlayerAction_Assassin::Run(PlayerActionArgs args) {
    EnemyBase* target = args.target.Get();
    if (!target) {
        End();
        co_return;
    }
    owner->SetCurStatus(PlayerStatus::Timeline);

    const std::vector<float>& resistance = target->Config().AssassinationResistance;
    // Difficulty counts from 1 and the list from 0: difficulty 3 reads entry 2, and 0 is treated
    // as 1. Past the end of the list there is no resistance.
    const size_t level = static_cast<size_t>(std::max(Difficulty(), 1) - 1);
    const float resisted = level < resistance.size() ? resistance[level] : 0;
    // An injury of 0.5, a resistance of 0.2 and a talent of 0.1 give 0.4, or 400 of 1000 maximum
    // hit points before GetFinalDamage(). The floor comes last, so resistance cannot push the
    // share below it.
    const float share =
        std::max(PlayerAttr::Config().AssassinationInjury - resisted + EntryGetter::GetTalentAssDmg(), minAssDmg);
    const double damage =
        target->GetFinalDamage(ToEnemyDamage::GenSpecial(SpecialDamage::Ass, target->CurHpMax * share));
    const bool dies = target->IsAssassinDead() || damage >= target->CurHp;
    target->OnAssassin(damage, dies);

    // Shared, since the cutscene may finish after this task has been stopped.
    const auto over = std::make_shared<bool>(false);
    // Kept as a handle, because the enemy may be gone when the cutscene ends.
    const Handle<EnemyBase> victim = args.target;
    TimelineCore::Ins().PlayerEnemyAssassin(*target, dies, {this, [over, victim] {
                                                                *over = true;
                                                                if (EnemyBase* enemy = victim.Get())
                                                                    enemy->OnAssassinOver();
                                                            }});
    co_await Until([over] { return *over; });
    End();
}

}  // namespace nf
