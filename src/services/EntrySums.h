// The stat bonuses of worn armour or of active talents, summed by kind.
#pragma once

#include <map>
#include <vector>

namespace nf {

class EntrySums {
public:
    /// Adds position by position. A kind of 0 or less is no entry.
    void Add(int kind, const std::vector<float>& values) {
        if (kind <= 0) return;
        std::vector<float>& sum = sums[kind];
        if (sum.size() < values.size()) sum.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) sum[i] += values[i];
    }

    /// 0 where there is nothing.
    float Get(int kind, size_t index = 0) const {
        const auto found = sums.find(kind);
        return found != sums.end() && index < found->second.size() ? found->second[index] : 0;
    }

    void Clear() { sums.clear(); }

private:
    std::map<int, std::vector<float>> sums;
};

}  // namespace nf
