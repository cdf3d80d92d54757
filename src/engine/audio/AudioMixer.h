// A tree of groups that sources are routed to. A group's level, in decibels, adds to its parent's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace nf {

class MixerGroup {
public:
    const std::string& Name() const { return name; }
    /// The factor for amplitudes, with the parents' included. 0 at AudioMixer::kSilence and below.
    float Gain() const;

private:
    friend class AudioMixer;

    std::string name;
    std::string parameter;
    float decibels = 0;
    std::shared_ptr<const MixerGroup> parent;
};

/// In data: {"name": "Master", "parameter": "GlobalVolume", "decibels": 0, "groups": [...]}.
class AudioMixer : public Asset {
public:
    static constexpr float kSilence = -80;
    static constexpr std::string_view kExtension = ".json";
    static std::shared_ptr<AudioMixer> Load(const AssetFile& file);

    /// Null if there is no such group.
    std::shared_ptr<MixerGroup> FindGroup(std::string_view name) const;

    /// The level of the group that exposes the parameter. Both throw if none does.
    void SetParameter(std::string_view parameter, float decibels);
    float Parameter(std::string_view parameter) const;

private:
    struct GroupData;

    void Add(const GroupData& data, const std::shared_ptr<MixerGroup>& parent);
    MixerGroup& Exposing(std::string_view parameter) const;

    std::vector<std::shared_ptr<MixerGroup>> groups;
};

}  // namespace nf
