/*
 * Builds a mixer from JSON and answers for its levels. Load parses the file into nested GroupData,
 * which Add flattens into one list, each parent before its children. The tree survives only in the
 * parent pointers, which Gain follows upwards.
 */
#include "engine/audio/AudioMixer.h"

namespace nf {

struct AudioMixer::GroupData {
    void Describe(Fields& fields) {
        fields.Required("name", name);
        fields.Optional("parameter", parameter);
        fields.Optional("decibels", decibels);
        fields.Optional("groups", groups);
    }

    std::string name, parameter;
    float decibels = 0;
    std::vector<GroupData> groups;
};

// Adding decibels is multiplying factors: -20 under a parent at -20 gives 0.1 * 0.1 = 0.01, which
// is -40. A silent parent silences all below it.
float MixerGroup::Gain() const {
    if (decibels <= AudioMixer::kSilence) return 0;
    return std::pow(10.0f, decibels / 20) * (parent ? parent->Gain() : 1);
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const AssetFile& file) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->Add(FromJson<GroupData>(Json::Parse(file.bytes)), nullptr);
    return mixer;
}

// The check keeps names unique in the whole tree, not just among siblings. A child shares
// ownership of its parent, so a group held elsewhere keeps its ancestors' levels even after the
// mixer is gone.
void AudioMixer::Add(const GroupData& data, const std::shared_ptr<MixerGroup>& parent) {
    if (FindGroup(data.name)) Fail("two groups are named {}", data.name);
    const auto group = std::make_shared<MixerGroup>();
    group->name = data.name;
    group->parameter = data.parameter;
    group->decibels = data.decibels;
    group->parent = parent;
    groups.push_back(group);
    for (const GroupData& child : data.groups) Add(child, group);
}

std::shared_ptr<MixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    const auto found = std::ranges::find(groups, name, &MixerGroup::name);
    return found == groups.end() ? nullptr : *found;
}

MixerGroup& AudioMixer::Exposing(std::string_view parameter) const {
    const auto found = std::ranges::find(groups, parameter, &MixerGroup::parameter);
    if (found == groups.end()) Fail("the mixer has no parameter {}", parameter);
    return **found;
}

void AudioMixer::SetParameter(std::string_view parameter, float decibels) {
    Exposing(parameter).decibels = decibels;
}

float AudioMixer::Parameter(std::string_view parameter) const {
    return Exposing(parameter).decibels;
}

}  // namespace nf
