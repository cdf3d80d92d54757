#include "level/LevelCore.h"

namespace nf {

void LevelCore::ChallengeTaskStatus(int) {
    ShowChallengeFailed = false;
}

void LevelCore::ClearChallenge() {
    challengeHandler = nullptr;
}

void LevelCore::ChallengeFinishBackroom() {
    BackToBedroom(BackMethod::Left);
}

}  // namespace nf
