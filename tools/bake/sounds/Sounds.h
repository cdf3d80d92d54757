// The sounds of content/sounds: each recipe gives its clips, and its row of the audio table.
#pragma once

#include <vector>

#include "config/GeneralRecords.h"

namespace nf::bake {

class Bake;
class Job;

void BakeSounds(Bake& bake);
/// The audio table's rows, numbered from 1.
std::vector<AudioConfig> SoundRows(Job& job);

}  // namespace nf::bake
