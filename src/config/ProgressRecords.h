// The story's steps, challenges, once-only props, achievements and leaderboards.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

struct GameProgressConfig {
    int Id = 0;
    int Progress = 0, Difficult = 0, LevelId = 0;
    int EnemyLevelId = 0;    ///< The enemy layer of this step.
    int TriggerPointId = 0;  ///< The point that moves the story on.

    NF_FIELDS(Id, Progress, Difficult, LevelId, EnemyLevelId, TriggerPointId)
};

struct ChallengeConfig {
    int ID = 0;
    int Name = 0, Des = 0;
    int Type = 0;  ///< 1 kill, 2 pick up, 3 talk, 4 kill and collect, 5 deliver, 6 use a gear.
    int Star = 0;
    std::string TaskImage;
    int LevelID = 0;  ///< The revive point at which it starts.
    std::vector<int> Parameter;
    int AimNum = 0;
    std::vector<RewardMissionObj> TaskFirstReward, TaskNormalReward, TaskSeniorReward;

    NF_FIELDS(ID, Name, Des, Type, Star, TaskImage, LevelID, Parameter, AimNum, TaskFirstReward, TaskNormalReward,
              TaskSeniorReward)
};

/// A prop that can be picked up only once.
struct MissionSpecialIteamConfig {
    int ID = 0;  ///< An item or a level point.
    int IDType = 0, ItemType = 0;

    NF_FIELDS(ID, IDType, ItemType)
};

enum class AchieveFunction {
    KillMonster = 1,
    KillMonsterWeapon,
    PlayerDied,
    KillMonsterDifID,
    OwnWeaponType,
    OwnWeaponID,
    TalentUpgradeIDLv,
    TalentUpgradeTypeLv,
    ADs,
    WeaponBreakMaxType,
    CompleteChallengeTask,
    CompleteAchievements,
    AssassinateMonster,
};

struct AchievementConfig {
    int ID = 0;
    int Name = 0, Describe = 0;
    std::string Icon;
    int Lastid = 0;
    bool IsHide = false;
    AchieveFunction Field{};
    int TargetCount = 0;
    std::vector<std::string> ExtraParameter;
    std::vector<RewardObj> AchieveReward;

    NF_FIELDS(ID, Name, Describe, Icon, Lastid, IsHide, Field, TargetCount, ExtraParameter, AchieveReward)
};

struct LeaderBoardConfig {
    int ID = 0;
    int RankType = 0, MaxPeople = 0, StandingTime = 0, GroupID = 0;

    NF_FIELDS(ID, RankType, MaxPeople, StandingTime, GroupID)
};

struct LeaderBoardRewardConfig {
    int ID = 0;
    int Group = 0;
    std::vector<int> Ranking;  ///< The first and the last place.
    std::vector<RewardObj> SignReward;

    NF_FIELDS(ID, Group, Ranking, SignReward)
};

struct LeaderBoardNameConfig {
    int ID = 0;
    std::string Ch, En, Es, Pt, Fr, De, Ja, Ko, Tw;

    NF_FIELDS(ID, Ch, En, Es, Pt, Fr, De, Ja, Ko, Tw)
};

}  // namespace nf
