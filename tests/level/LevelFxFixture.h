// What the tests of the camera, the effects, the alert rings and the cutscenes share: managers that are updated once a
// frame as in the game, and an enemy with nothing but what those need of one.
#pragma once

#include "config/EnemyRecords.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/CoreComponent.h"
#include "level/points/LevelEnemy.h"
#include "support/EngineTest.h"

namespace nf {

/// Does for the managers what Core does in the game.
class CoreTicker : public Component {
    void OnUpdate(float) override { CoreRegistry::Get().Update(Time::Delta()); }
};

class FakeEnemy : public LevelEnemy {
public:
    const EnemyConfig& Config() const override { return config; }
    EnemyState EnemyStateEnum() const override { return state; }
    float CurAlert() const override { return alert; }
    bool IsPause() const override { return false; }
    void ResetEnemy() override {}
    void OnHearSomething(const Noise&) override {}
    Handle<Animator> GetAnimator() const override { return animator; }
    void BanMove(bool ban) override { banned = ban; }
    void HeadBoom() override { ++headBooms; }

    EnemyConfig config;
    EnemyState state = EnemyState::Idle;
    float alert = 0;
    Handle<Animator> animator;
    bool banned = false;
    int headBooms = 0;
};

class LevelFxTest : public EngineTest {
protected:
    LevelFxTest() { StartManagers(); }

    /// Again after a relaunch.
    static void StartManagers() { SceneObject::Create("Ticker")->AddComponent<CoreTicker>(); }

    /// At `position`, facing along +z.
    static Handle<FakeEnemy> MakeEnemy(Vector3 position, EnemyClass kind = EnemyClass::SangShiNan) {
        const Handle<SceneObject> body = SceneObject::Create("Enemy");
        body->GetTransform().SetPosition(position);
        const Handle<FakeEnemy> enemy = body->AddComponent<FakeEnemy>();
        enemy->config.Template = kind;
        return enemy;
    }
};

}  // namespace nf
