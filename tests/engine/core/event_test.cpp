/*
 * Checks who gets called when an event is raised, above all when handlers change the subscriptions
 * during the raise. The small tests fix single rules: order, removal, return values, ownership and
 * the count kept for an owner. The last test plays one random script against the engine's event
 * and against a simple model that copies its list on each change. Both must give the same log of
 * calls.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;

TEST(EventTest, ARaiseCallsExactlyTheHandlersPresentWhenItBegan)
{
    engine::Event<void(int)> event;
    std::vector<std::string> calls;
    // These two are declared before the handler that captures them by reference, and after the
    // event, so they are destroyed while the event still exists.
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
    // The second handler was removed while this raise ran and is still called, while the late one
    // was added and is not.
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1"));
    calls.clear();
    // Without this the first handler would run again in the next raise and replace the late
    // subscription.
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
    // Two calls from the first raise and one from the second, since resetting b leaves the equal
    // subscription a in place.
    EXPECT_EQ(listener.count, 3);
}

TEST(EventTest, EmptyRaiseDoesNothingAndQueriesReturnTheLastResult)
{
    engine::Event<int()> query;
    EXPECT_FALSE(query.HasSubscribers());
    // With no handler to ask, the query returns 0, the value of a default int.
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
        // The copy does not share the subscription, so the handler's life depends on the original
        // alone, which ends with this block.
        EXPECT_FALSE(copy.IsActive());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, MethodsOfSeveralTypesAndSignaturesEachCallTheirOwn)
{
    struct Counter
    {
        int added = 0;
        void Add(int value) { added += value; }
        void Subtract(int value) { added -= value; }
    };
    struct Doubler
    {
        int last = 0;
        void Take(int value) { last = 2 * value; }
        int Answer() { return last; }
    };
    engine::Event<void(int)> numbers;
    engine::Event<int()> query;
    Counter counter;
    Doubler doubler;
    const engine::Subscription add = numbers.Subscribe(&counter, &Counter::Add);
    const engine::Subscription take = numbers.Subscribe(&doubler, &Doubler::Take);
    const engine::Subscription answer = query.Subscribe(&doubler, &Doubler::Answer);
    // Handlers of different types and methods are mixed on purpose. If a call reached the wrong
    // method, the sum 5 - 5 + 5 = 5 or the doubled 10 would come out differently.
    const engine::Subscription subtract = numbers.Subscribe(&counter, &Counter::Subtract);
    const engine::Subscription addAgain = numbers.Subscribe(&counter, &Counter::Add);
    numbers.Raise(5);
    EXPECT_EQ(counter.added, 5);
    EXPECT_EQ(query.Raise(), 10);
}

TEST(EventTest, OwnersAreCountedRightWhenTheirEntriesAreReused)
{
    engine::Event<void()> event;
    // Both hold the same value, so only their addresses tell the two owners apart.
    const int first = 0;
    const int second = 0;
    engine::Subscription a = event.Subscribe([] {}, &first);
    engine::Subscription b = event.Subscribe([] {}, &first);
    EXPECT_EQ(engine::detail::LiveSubscriptionCount(&first), 2);
    a.Reset();
    b.Reset();
    // Subscribing for another owner after the first one's count fell to zero must not add to the
    // first owner's count, even if its old entry is used again.
    const engine::Subscription c = event.Subscribe([] {}, &second);
    EXPECT_EQ(engine::detail::LiveSubscriptionCount(&first), 0);
    EXPECT_EQ(engine::detail::LiveSubscriptionCount(&second), 1);
    a = event.Subscribe([] {}, &first);
    EXPECT_EQ(engine::detail::LiveSubscriptionCount(&first), 1);
    EXPECT_EQ(engine::detail::LiveSubscriptionCount(&second), 1);
}

// The rule built the plain way: every change makes a new list, a raise keeps the one it began with.
class CopyingEvent
{
public:
    uint64_t Subscribe(std::function<void()> handler)
    {
        // The list is copied rather than changed in place because a running raise may still be
        // walking the old one.
        auto next = std::make_shared<List>(*_list);
        next->emplace_back(++_lastId, std::move(handler));
        _list = std::move(next);
        return _lastId;
    }
    // An id that is not in the list leaves an equal copy, so removing twice is harmless to the
    // contents.
    void Remove(uint64_t id)
    {
        auto next = std::make_shared<List>();
        for (const auto& entry : *_list)
        {
            if (entry.first != id)
            {
                next->push_back(entry);
            }
        }
        _list = std::move(next);
    }
    void Raise() const
    {
        // Shares ownership of the list, so a handler that replaces _list cannot destroy the vector
        // being walked or the function being run.
        const std::shared_ptr<const List> snapshot = _list;
        for (const auto& entry : *snapshot)
        {
            entry.second();
        }
    }
    size_t Count() const { return _list->size(); }

private:
    using List = std::vector<std::pair<uint64_t, std::function<void()>>>;
    std::shared_ptr<const List> _list = std::make_shared<List>();
    uint64_t _lastId = 0;
};

// Gives the engine's event the same id-based interface as the model, so one script can drive both.
// Ids count up from 1 in both classes, which keeps the script's lists of live ids equal.
class EngineEvent
{
public:
    uint64_t Subscribe(std::function<void()> handler)
    {
        _subscriptions.emplace(++_lastId, _event.Subscribe(std::move(handler)));
        return _lastId;
    }
    // Erasing the entry destroys the Subscription, and that is what removes the handler.
    void Remove(uint64_t id) { _subscriptions.erase(id); }
    void Raise() const { _event.Raise(); }
    size_t Count() const { return _event.SubscriberCount(); }

private:
    // Declared before the subscriptions, so it is destroyed after them.
    engine::Event<void()> _event;
    std::map<uint64_t, engine::Subscription> _subscriptions;
    uint64_t _lastId = 0;
};

// Raises with handlers that subscribe, unsubscribe (themselves too) and raise again from inside,
// mixed with changes between raises; returns who was called, raise by raise.
template <class E> std::vector<int> PlayMixedChanges(unsigned seed)
{
    // The handlers capture this object's address, so it must stay where it is once the first one
    // is added.
    struct Play
    {
        E event;
        // Drawn from inside the handlers, so a single call too many, too few or out of order
        // shifts the later choices and shows up in the log.
        std::mt19937 random;
        std::vector<uint64_t> live;
        std::vector<int> calls;
        int depth = 0;
        int nextHandler = 0;

        void Add()
        {
            const int number = nextHandler++;
            live.push_back(event.Subscribe([this, number] { Called(number); }));
        }
        void RemoveOne()
        {
            if (!live.empty())
            {
                // The caller's check for an empty list matters here, as a remainder by zero is
                // undefined.
                const size_t at = random() % live.size();
                event.Remove(live[at]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        void RaiseOnce()
        {
            // Marks the start of a raise with a negative number, which no handler has: -1 for an
            // outer raise, -2 and -3 for nested ones.
            calls.push_back(-1 - depth);
            ++depth;
            event.Raise();
            --depth;
        }
        void Called(int number)
        {
            calls.push_back(number);
            // Case 0 adds below twelve live handlers and removes otherwise, case 1 removes, case 2
            // raises again up to three levels deep, and the other two results do nothing.
            switch (random() % 5)
            {
            case 0:
                live.size() < 12 ? Add() : RemoveOne();
                break;
            case 1:
                RemoveOne();
                break;
            case 2:
                if (depth < 3)
                {
                    RaiseOnce();
                }
                break;
            default:
                break;
            }
        }
    };
    Play play{E{}, std::mt19937(seed)};
    for (int i = 0; i < 4; ++i)
    {
        play.Add();
    }
    for (int round = 0; round < 60; ++round)
    {
        play.RaiseOnce();
        if (play.random() % 3 == 0)
        {
            // Adds when fewer than three are left, so the rounds do not run out of handlers.
            play.live.size() < 3 ? play.Add() : play.RemoveOne();
        }
    }
    // The final count reveals a subscription that was left behind or lost without being called.
    play.calls.push_back(static_cast<int>(play.event.Count()));
    return play.calls;
}

TEST(EventTest, ChangesDuringNestedRaisesFollowTheRuleOfCopiedLists)
{
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        const std::vector<int> expected = PlayMixedChanges<CopyingEvent>(seed);
        // The sixty outer raises alone give only sixty markers, so passing 200 needs many handler
        // calls or nested raises.
        ASSERT_GT(expected.size(), 200u) << "seed " << seed << " played too little to show anything";
        EXPECT_EQ(PlayMixedChanges<EngineEvent>(seed), expected) << "seed " << seed;
    }
}

} // namespace
