// Watches the task of the challenge that is being played, and calls LevelCore::FinishChallenge() once it is done. One
// kind for each task of the challenge table; each counts what its task asks for.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace nf {

class EnemyBase;
class GearBase;
class NPCBase;
class PropBase;
struct ChallengeConfig;

class ChallengeHandlerBase : public Object {
public:
    explicit ChallengeHandlerBase(const ChallengeConfig& config) : config(config) {}

    /// The handler of the row's task. Any other kind gives one that never counts.
    static Ref<ChallengeHandlerBase> CreateInstance(const ChallengeConfig& row);

    /// The server has let the challenge start, and its level has begun to load. Kinds listen from here on.
    virtual void Begin() {}
    /// The challenge is done once its aim is reached and the player is back in the bedroom.
    virtual void OnUpdate(float dt);
    /// Kinds stop listening first.
    virtual void Dispose() { MarkDead(); }
    /// Claims the reward. Once only.
    void Finish();

    /// The objective, for the heads-up display.
    virtual std::string GetTip() const;
    bool IsTargetFinish() const;

    const ChallengeConfig& config;
    /// Only grows, and may pass the aim.
    int progress = 0;
    bool IsFinished = false;

protected:
    /// Counts one step, and has the objective shown afresh.
    void AddProgress();
    int FirstParameter() const;
    int SecondParameter() const;
};

/// Kills of any of the kinds listed.
class ChallengeHandler_KillNumEnemy : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

private:
    void OnEnemyDead(Handle<EnemyBase> enemy);
};

/// Pick-ups of one item.
class ChallengeHandler_PickUp : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

private:
    void OnPickUpProp(Handle<PropBase> prop);
};

/// Talks with one character.
class ChallengeHandler_TalkNPC : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

private:
    void OnInteractNPC(Handle<NPCBase> npc);
};

/// Kills of a few enemies of one kind, chosen at random when the level loads, each of which gives up an item.
class ChallengeHandler_KillEnemyGetProp : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

    /// The points of the enemies that carry the item. Each load of the level marks more.
    const std::vector<int>& DropEnemyPointIds() const { return _dropEnemyPointId; }

private:
    void OnLevelFileLoaded(int levelId);
    void OnEnemyDead(Handle<EnemyBase> enemy);

    std::vector<int> _dropEnemyPointId;
};

/// An item picked up, then brought to a character: each talk after the pick-up counts.
class ChallengeHandler_PickUpTalkNPC : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

    bool pickUped = false;

private:
    void OnPickUpProp(Handle<PropBase> prop);
    void OnInteractNPC(Handle<NPCBase> npc);
};

/// Uses of one gear.
class ChallengeHandler_InteractGear : public ChallengeHandlerBase {
public:
    using ChallengeHandlerBase::ChallengeHandlerBase;
    void Begin() override;
    void Dispose() override;

private:
    void OnInteractGear(Handle<GearBase> gear);
};

}  // namespace nf
