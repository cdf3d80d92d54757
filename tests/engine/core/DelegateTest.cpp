#include "engine/core/Delegate.h"

#include <gmock/gmock.h>

namespace nf {
namespace {

struct Counter : Object {
    void Add(int amount) { sum += amount; }
    void Subtract(int amount) { sum -= amount; }

    int sum = 0;
};

TEST(DelegateTest, AnEventRemovesByObjectAndMethodAndSkipsTheDead) {
    const Ref<Counter> kept = New<Counter>(), removed = New<Counter>(), killed = New<Counter>();
    Event<int> event;
    for (const auto& counter : {kept, kept, removed, killed}) event.Add({counter.Get(), &Counter::Add});
    event.Add({New<Counter>().Get(), &Counter::Add});

    event.Remove({removed.Get(), &Counter::Add});
    event.Remove({kept.Get(), &Counter::Subtract});
    killed->MarkDead();
    event(3);

    EXPECT_EQ(kept->sum, 6);
    EXPECT_EQ(removed->sum + killed->sum, 0);
}

TEST(DelegateTest, ACallSurvivesTheLossOfItsOwnerAndOfItsList) {
    Ref<Counter> owner = New<Counter>();
    Event<> event;
    int calls = 0;
    event.Add({owner, [&, counter = owner.Get()] {
                   owner = nullptr;
                   event.Clear();
                   calls += ++counter->sum;
               }});
    event.Add(Action<>::Unowned([&] { ++calls; }));

    event();
    event();

    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace nf
