// The zones where an enemy can be hit. One sits on each of its colliders of the layer EnemyPartLayer.
#pragma once

#include "enemies/EnemyEnums.h"
#include "enemies/IHurtObject.h"
#include "engine/scene/Component.h"

namespace nf {

class EnemyBase;

class EnemyPart : public Component, public IHurtObject {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override { return EHurtMaterial::Meat; }
    Transform& HurtTransform() const override { return GetTransform(); }

    /// The factor that a weapon applies to its damage here.
    float GetPartHurtRatio() const { return GetPartHurtRatioStatic(*Owner, PartType); }
    static float GetPartHurtRatioStatic(const EnemyBase& enemy, EnemyPartType type);
    bool CanHurt() const;

    Handle<EnemyBase> Owner;
    EnemyPartType PartType = EnemyPartType::UnKnow;
    EnemyPartDirection partDir = EnemyPartDirection::None;
};

/// Takes all of a hit's damage away, but doubles its stagger.
class EnemyPart_Shield : public EnemyPart {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override { return EHurtMaterial::Mental; }

private:
    std::string audioName;
};

}  // namespace nf
