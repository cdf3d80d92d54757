#include "enemies/modules/EnemyBuffModule.h"

#include "config/EnemyRecords.h"
#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "framework/CfgCore.h"

namespace nf {

namespace {

/// The order in which a hit's build-ups are added: fire, electricity, ice.
constexpr EnemyBuffType kKinds[] = {EnemyBuffType::Fire, EnemyBuffType::Electric, EnemyBuffType::Ice};

std::optional<size_t> KindIndex(EnemyBuffType type) {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i] == type) return i;
    }
    return std::nullopt;
}

const std::vector<MonsterPatienceObj>& Thresholds(const EnemyConfig& config, size_t kind) {
    return kind == 0 ? config.FireDebuffMax : kind == 1 ? config.ElectricDebuffMax : config.IceDebuffMax;
}

const std::vector<float>& RecoverSpeeds(const EnemyConfig& config, size_t kind) {
    return kind == 0 ? config.FireRecoverSpeed : kind == 1 ? config.ElectricRecoverSpeed : config.IceRecoverSpeed;
}

float HitValue(const ToEnemyDamage& damage, size_t kind) {
    return kind == 0 ? damage.FireDamage : kind == 1 ? damage.ElectricDamage : damage.IceDamage;
}

}  // namespace

float EnemyBuffModule::Threshold(size_t kind) const {
    const auto& patience = EnemyBase::AtDifficulty(Thresholds(Owner->Config(), kind)).Patience;
    return patience.at(std::min(meters[kind].patienceIndex, patience.size() - 1));
}

void EnemyBuffModule::OnUpdate(float dt) {
    if (!Enabled || !Owner || Owner->IsDead()) return;
    if (!Owner->ShouldGetUnNormalAtk()) Recover(dt);
    for (size_t i = 0; i < buffs.size();) {
        const Ref<EnemyBuffBase> buff = buffs[i];
        buff->OnUpdate(dt);
        if (i < buffs.size() && buffs[i] == buff && buff->IsOver()) {
            buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
            buff->OnRemove();
            continue;
        }
        if (i < buffs.size() && buffs[i] == buff) ++i;
    }
}

void EnemyBuffModule::Recover(float dt) {
    const EnemyConfig& config = Owner->Config();
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        Meter& meter = meters[kind];
        if (meter.buildUp <= 0) continue;
        meter.sinceLastHit += dt;
        if (meter.sinceLastHit < config.DebuffRecoverDelay) continue;
        meter.buildUp = std::max(meter.buildUp - EnemyBase::AtDifficulty(RecoverSpeeds(config, kind)) * dt, 0.0f);
    }
}

void EnemyBuffModule::Reset() {
    ClearAllBuff();
    for (Meter& meter : meters) {
        meter.buildUp = 0;
        meter.sinceLastHit = 0;
    }
}

float EnemyBuffModule::GetAbnormalResistant(EnemyBuffType type) const {
    const EnemyConfig& config = Owner->Config();
    switch (type) {
        case EnemyBuffType::Fire: return std::max(1 - EnemyBase::AtDifficulty(config.FireResistant), 0.0f);
        case EnemyBuffType::Electric: return std::max(1 - EnemyBase::AtDifficulty(config.ElectricResistant), 0.0f);
        case EnemyBuffType::Ice: return std::max(1 - EnemyBase::AtDifficulty(config.IceResistant), 0.0f);
        default: return 0;
    }
}

float EnemyBuffModule::GetBuffAccPercent(EnemyBuffType type) const {
    const auto kind = KindIndex(type);
    if (!kind) return 0;
    const float threshold = Threshold(*kind);
    return threshold > 0 ? meters[*kind].buildUp / threshold : 0;
}

void EnemyBuffModule::OnAbnormalHurt(const ToEnemyDamage& damage, double finalDamage) {
    const PlayerConfig& player = CfgCore::Configs().TbPlayerConfig.Get(1);
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        const EnemyBuffType type = kKinds[kind];
        const float value = HitValue(damage, kind);
        if (ContainsBuff(type) || value <= 0) continue;
        Meter& meter = meters[kind];
        const float added = value * GetAbnormalResistant(type);
        if (added > 0) meter.sinceLastHit = 0;
        const float threshold = Threshold(kind);
        meter.buildUp = std::min(meter.buildUp + added, threshold);
        if (meter.buildUp < threshold) continue;
        const size_t steps = EnemyBase::AtDifficulty(Thresholds(Owner->Config(), kind)).Patience.size();
        meter.patienceIndex = std::min(meter.patienceIndex + 1, steps - 1);
        switch (type) {
            case EnemyBuffType::Fire: AddBuff(type, player.MonsterBurnTime, fmt::format("{:f}", finalDamage)); break;
            case EnemyBuffType::Electric: AddBuff(type, player.MonsterParalyticTime); break;
            default: AddBuff(type, player.MonsterIceTime); break;
        }
        // The effect may have ended the enemy's life, or its fight.
        if (!Owner || Owner->IsDead()) return;
    }
}

Handle<EnemyBuffBase> EnemyBuffModule::AddBuff(EnemyBuffType type, float time, const std::string& args) {
    const auto kind = KindIndex(type);
    if (!kind) return nullptr;
    meters[*kind].buildUp = 0;
    if (const auto active = GetBuff(type)) {
        active->OnResetTime();
        return active;
    }
    Ref<EnemyBuffBase> buff;
    switch (type) {
        case EnemyBuffType::Fire: buff = New<EnemyBuff_Fire>(); break;
        case EnemyBuffType::Electric: buff = New<EnemyBuff_Electric>(); break;
        default: buff = New<EnemyBuff_Ice>(); break;
    }
    buffs.push_back(buff);
    buff->OnAdd(*Owner, time, args);
    return buff;
}

void EnemyBuffModule::ForceRemoveBuff(EnemyBuffType type) {
    for (auto it = buffs.begin(); it != buffs.end(); ++it) {
        if ((*it)->BuffType() != type) continue;
        const Ref<EnemyBuffBase> buff = *it;
        buffs.erase(it);
        buff->OnRemove();
        return;
    }
}

void EnemyBuffModule::ClearAllBuff() {
    const std::vector<Ref<EnemyBuffBase>> ending = std::move(buffs);
    buffs.clear();
    for (const auto& buff : ending) buff->OnRemove();
}

Handle<EnemyBuffBase> EnemyBuffModule::GetBuff(EnemyBuffType type) const {
    for (const auto& buff : buffs) {
        if (buff->BuffType() == type) return buff;
    }
    return nullptr;
}

bool EnemyBuffModule::ContainsOneBuff(std::initializer_list<EnemyBuffType> types) const {
    return std::ranges::any_of(types, [this](EnemyBuffType type) { return ContainsBuff(type); });
}

}  // namespace nf
