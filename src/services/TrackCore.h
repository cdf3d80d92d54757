// Analytics: numbered moments of play, told to the platform by name and to the server by number.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "framework/CoreComponent.h"

namespace nf {

struct TrackConfig;

class TrackCore : public CoreComponent<TrackCore> {
public:
    Task Init() override;

    /// A once-only point is reported once per installation. Throws if the tracking table lacks a point.
    void Tracking(int point) { Tracking(std::vector{point}); }
    void Tracking(const std::vector<int>& points);

private:
    std::map<int, const TrackConfig*> trackDict;
    std::set<int> trackSet;  ///< The once-only points that have been reported.
};

}  // namespace nf
