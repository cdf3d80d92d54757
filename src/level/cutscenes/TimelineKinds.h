// The families of cutscenes that need more than TimelineBase: an enemy's, a boss's, the lift's and the tutorials'; and
// the two helpers that cutscene templates carry.
#pragma once

#include "engine/core/Task.h"
#include "level/cutscenes/TimelineBase.h"

namespace nf {

class AudioSource;

/// An enemy seizes the player, or the player stabs an enemy. The enemy plays the "EnemyAnim" track, in place.
class TimelineEnemy : public TimelineBase {
public:
    void Describe(Fields& fields) override;
    void PlayEnemy(Handle<LevelEnemy> enemy, Action<> finish) override;

private:
    void OnEnded() override;

    // Signals.
    /// The child "Fx" goes into the mouth of the enemy who drains the player.
    void AiYuanYouHunEffectOn();
    void AiYuanYouHunEffectOff();
    void HeadBoom();

    Handle<LevelEnemy> enemy;
};

/// A boss's entrance or death, seen without the live enemies. Skippable from its second showing on, under the key of
/// its class's name. When it ends, the player stands at the scene's spot for the fight, if the kind has one.
class TimelineBoss : public TimelineBase {
public:
    void PlayEnemy(Handle<LevelEnemy> enemy, Action<> finish) override;
    /// The index of the scene's special object about which the cutscene is staged, its keys counting from there; below
    /// 0, or a scene without that object, stages it about the world's origin.
    virtual int StageSpot() const { return -1; }

protected:
    /// The index of the scene's special object where the player is put; below 0 for none.
    virtual int PlayerSpot() const = 0;

private:
    void OnEnded() override;
};

class TimelineBoss1Born : public TimelineBoss {
    int PlayerSpot() const override { return 5; }
};
class TimelineBoss2Born : public TimelineBoss {
public:
    void Describe(Fields& fields) override;

private:
    int PlayerSpot() const override { return 6; }
    /// The boss bursts through the roof, behind a white flash.
    void Boom();
    Task BoomFlash();
};
class TimelineBoss2Dead : public TimelineBoss {
    int PlayerSpot() const override { return 7; }
};
/// The island's boss fights in the open, wherever a scene puts its arena: its cutscenes are staged about the scene's
/// special object 15, and leave the player at 16 after the first entrance and at 17 after the second.
class TimelineIslandBoss : public TimelineBoss {
public:
    static constexpr int kStage = 15, kFirstSpot = 16, kSecondSpot = 17;

    int StageSpot() const override { return kStage; }
};
class TimelineBoss3Born : public TimelineIslandBoss {
    int PlayerSpot() const override { return kFirstSpot; }
};
class TimelineBoss4Born : public TimelineIslandBoss {
    int PlayerSpot() const override { return kSecondSpot; }
};
class TimelineBoss4Dead : public TimelineIslandBoss {
    int PlayerSpot() const override { return -1; }
};

/// A ride into or out of the lift, whose two door leaves it slides.
class TimelineDianTi : public TimelineBase {
public:
    static constexpr float kDoorSeconds = 1.5f;

    void Describe(Fields& fields) override;
    /// Before it is played. Child 0 of the lift holds the two leaves.
    void SetLift(Handle<SceneObject> lift) { dianTiObj = std::move(lift); }

private:
    void OnEnded() override;
    void OnDianTiDoorOpen();
    void OnDianTiDoorClose();
    void SlideDoors(float leafX, float seconds) const;

    Handle<SceneObject> dianTiObj;
};

/// The tutorials' cutscenes, which leave the player where the lesson goes on.
class TimelineAssMonster : public TimelineBase {
    void OnEnded() override;
};
class TimelineMeleeAttackTeach : public TimelineBase {
    void OnEnded() override;
};
class TimelineShotTeach : public TimelineBase {
    void OnEnded() override;
};

/// Fades the screen's mask while its object is enabled.
class MaskTimeline : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Towards the colour; otherwise from it to clear.
    bool fadeIn = false;
    float time = 2;
    bool useWhite = false;
    bool disableCloseMask = true;
};

/// Sends a cutscene's sound through a mixer group, so that it follows the player's volume settings.
class TimelineAudioSource : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;

    /// The object's own, if none is named.
    Handle<AudioSource> audioSource;
    std::string mixerName = "Sound";
};

}  // namespace nf
