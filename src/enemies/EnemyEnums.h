// The enumerations of the enemies' own classes. Those that the level needs are in LevelEnemy.h.
#pragma once

namespace nf {

/// The values of EnemyConfig::Type.
enum class EnemyType { Normal = 1, Elite, Boss };

/// Why an enemy calls its neighbours.
enum class HandleCallType { Ass, Sustain, EnterFight };

enum class EnemyPartType { UnKnow, Head, Arm, Body, Leg, Shield };
enum class EnemyPartDirection { None, Left, Right };

enum class EnemyMoveStyle {
    Walk,
    Run,
    NotAnim,   ///< Whatever is playing goes on, and carries it.
    BackWalk,  ///< Facing away from where it goes.
};

/// What an enemy is busy with inside its state. It uses skills only in a fight, and only with None.
enum class EnemySpecialStatus {
    None,
    Alert,
    BackToBorn,
    LosePlayer,
    Confront,
    RipStart,
    Rip,
    RipRecover,
    Stiff,
    StiffDown,
    Assassin,
    Born,
    Switching,
    UnBreakable,
    SpecialAnim,
    Roar,
    Paralysis,
    Idle = 100,
    Patrol,
    SeekNoise,
};

}  // namespace nf
