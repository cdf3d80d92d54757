// Watches the task of the challenge that is being played, and calls LevelCore::FinishChallenge() once it is done.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace nf {

struct ChallengeConfig;

class ChallengeHandlerBase : public Object {
public:
    explicit ChallengeHandlerBase(const ChallengeConfig& config) : config(config) {}

    /// The server has let the challenge start, and its level has begun to load.
    virtual void Begin() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual void Dispose() { MarkDead(); }

    /// The objective, for the heads-up display.
    virtual std::string GetTip() const = 0;
    virtual bool IsTargetFinish() const = 0;

    const ChallengeConfig& config;
};

}  // namespace nf
