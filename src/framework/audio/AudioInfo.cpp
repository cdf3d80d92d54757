/*
 * Picks the clip for each play of a sound: the sequence rule steps through the row's clips, the
 * random rule shuffles indices, and otherwise the first clip is used.
 */
#include "framework/audio/AudioInfo.h"

#include <numeric>

#include "config/GeneralRecords.h"
#include "engine/core/Failure.h"

namespace nf {

// Keeps a pointer to the row, so the table must outlive this object.
AudioInfo::AudioInfo(const AudioConfig& row) : row(&row), randomPool(row.ClipPaths.size()), random(row.Id) {
    if (row.Rule < AudioRandomRules::None || row.Rule > AudioRandomRules::Sequence) {
        Fail("the sound {} has the unknown rule {}", row.AudioName, static_cast<int>(row.Rule));
    }
    std::iota(randomPool.begin(), randomPool.end(), 0);
}

std::string AudioInfo::GetAudioPath() {
    const std::vector<std::string>& clips = row->ClipPaths;
    if (clips.empty()) return {};
    // With three clips, successive calls give indices 1, 2, 0.
    if (row->Rule == AudioRandomRules::Sequence) index = (index + 1) % clips.size();
    if (row->Rule == AudioRandomRules::Random) {
        std::swap(randomPool[random.Range(0, static_cast<int>(clips.size()) - 1)], randomPool.back());
        index = randomPool.back();
    }
    return clips[index];
}

}  // namespace nf
