/*
 * Exercises Event and Action with listeners that are removed, die or change the list, including
 * while a call is under way. An action may carry an owner, whose death silences it, or be unowned
 * and run regardless. Counter records the calls that reach an object.
 */
#include "engine/core/Delegate.h"

#include <gmock/gmock.h>

#include <string>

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
    // The only Ref is a temporary, so the counter is gone by the end of this line and the event
    // holds a listener without an owner.
    event.Add({New<Counter>().Get(), &Counter::Add});

    event.Remove({removed.Get(), &Counter::Add});
    // Add was registered, not Subtract, so nothing matches and kept still hears the event twice: 2
    // * 3 = 6.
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
                   // Drops the last outside reference and then the list in mid-call. The counter
                   // and this closure must both live until the body returns, since the next lines
                   // still use them.
                   owner = nullptr;
                   event.Clear();
                   calls += ++counter->sum;
               }});
    event.Add(Action<>::Unowned([&] { ++calls; }));

    event();
    // The list is empty by now, so the total stays at 2.
    event();

    EXPECT_EQ(calls, 2);
}

TEST(DelegateTest, AChangeMadeDuringACallWaitsForTheNextOne) {
    const Ref<Counter> owner = New<Counter>(), killed = New<Counter>();
    Event<> event;
    std::string order;
    // A dead listener ahead of the others must not shift what a change made during the call aims at.
    event.Add({killed, [&] { order += 'x'; }});
    killed->MarkDead();
    const Action<> second{owner, [&] { order += 'b'; }};
    const Action<> third{owner, [&] { order += 'c'; }};
    event.Add({owner, [&] {
                   order += 'a';
                   event.Remove(second);
                   if (!event.Contains(third)) event.Add(third);
               }});
    event.Add(second);

    // Removing b and adding c both wait, so this call still gives "ab" and the next one "ac".
    event();
    order += '|';
    event();
    order += '|';
    // Between calls the list is changed in place, and keeps its order.
    event.Add(second);
    event.Remove(third);
    event.Add(third);
    event();

    EXPECT_EQ(order, "ab|ac|abc");
}

}  // namespace
}  // namespace nf
