// A place in a list of timed items, which hands each out once and in order, however far time jumps and however often
// it loops.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace nf {

/// Items have a `time` and are sorted by it. `period` is the length of one loop, or 0 if there is only one pass.
class EventCursor {
public:
    /// The next item will be the first one at `time` or later.
    template <class Item>
    void Seek(const std::vector<Item>& items, double time, double period) {
        lapStart = period > 0 ? std::floor(time / period) * period : 0;
        next = std::ranges::lower_bound(items, time - lapStart, {}, &Item::time) - items.begin();
    }

    /// Null once nothing more is due by `time`.
    template <class Item>
    const Item* TakeDue(const std::vector<Item>& items, double time, double period) {
        if (next >= items.size() && !items.empty() && period > 0) {
            next = 0;
            lapStart += period;
        }
        return next < items.size() && lapStart + items[next].time <= time ? &items[next++] : nullptr;
    }

private:
    size_t next = 0;
    double lapStart = 0;
};

}  // namespace nf
