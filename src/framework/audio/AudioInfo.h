// A named sound: its row of the audio table, and the row's rule for picking the next clip.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace nf {

struct AudioConfig;

class AudioInfo {
public:
    /// Throws if the row's rule is unknown.
    explicit AudioInfo(const AudioConfig& row);

    const AudioConfig& DBConfig() const { return *row; }
    /// Moves the rule on. Empty if the row has no clips.
    std::string GetAudioPath();

private:
    const AudioConfig* row;
    /// Clip indices. The one that played last is at the end, where the random rule never picks.
    std::vector<size_t> randomPool;
    size_t index = 0;
    Random random;
};

}  // namespace nf
