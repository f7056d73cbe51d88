#include "engine/core/event.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(EventTest, ARaiseCallsExactlyTheHandlersPresentWhenItBegan)
{
    engine::Event<void(int)> event;
    std::vector<std::string> calls;
    engine::Subscription late;
    engine::Subscription second;
    engine::Subscription first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        // Both changes affect only later raises.
        late = event.Subscribe([&](int v) { calls.push_back("late " + std::to_string(v)); });
        second.Reset();
    });
    second = event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });

    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1"));
    calls.clear();
    first.Reset();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("late 2"));
}

TEST(EventTest, TheSameHandlerTwiceIsCalledTwiceAndRemovedOnce)
{
    struct Listener
    {
        int count = 0;
        void Hear() { ++count; }
    };
    engine::Event<void()> event;
    Listener listener;
    engine::Subscription a = event.Subscribe(&listener, &Listener::Hear);
    engine::Subscription b = event.Subscribe(&listener, &Listener::Hear);
    event.Raise();
    EXPECT_EQ(listener.count, 2);
    b.Reset();
    event.Raise();
    EXPECT_EQ(listener.count, 3);
}

TEST(EventTest, EmptyRaiseDoesNothingAndQueriesReturnTheLastResult)
{
    engine::Event<int()> query;
    EXPECT_FALSE(query.HasSubscribers());
    EXPECT_EQ(query.Raise(), 0);
    engine::Subscription one = query.Subscribe([] { return 1; });
    engine::Subscription two = query.Subscribe([] { return 2; });
    EXPECT_EQ(query.Raise(), 2);
    two.Reset();
    two.Reset(); // removing what is no longer there changes nothing
    EXPECT_EQ(query.Raise(), 1);
    EXPECT_EQ(query.SubscriberCount(), 1u);
}

TEST(EventTest, ASubscriptionEndsWithItsOwnerAndCopiesAreEmpty)
{
    engine::Event<void()> event;
    int calls = 0;
    {
        engine::Subscription scoped = event.Subscribe([&] { ++calls; });
        const engine::Subscription copy = scoped;
        EXPECT_FALSE(copy.IsActive());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

} // namespace
