// The chance in drops, draws and armour. The same seed gives the same rolls with any standard library.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace nf::server {

class Dice {
public:
    explicit Dice(uint64_t seed) : engine(seed) {}

    /// Both bounds included.
    int Between(int low, int high) { return low + static_cast<int>(Fraction() * (high - low + 1)); }
    float Between(float low, float high) { return low + static_cast<float>(Fraction()) * (high - low); }

    /// An element, with a chance in proportion to its weight. Null if none has any.
    template <class List, class Weight = std::identity>
    const typename List::value_type* Pick(const List& list, Weight weightOf = {}) {
        double total = 0;
        for (const auto& each : list) total += std::invoke(weightOf, each);
        const double roll = Fraction() * total;
        double passed = 0;
        for (const auto& each : list) {
            passed += std::invoke(weightOf, each);
            if (roll < passed) return &each;
        }
        return nullptr;
    }

private:
    /// From 0 to just below 1.
    double Fraction() { return static_cast<double>(engine() >> 11) * 0x1p-53; }

    std::mt19937_64 engine;
};

}  // namespace nf::server
