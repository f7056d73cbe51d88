// Static multicast events with the snapshot rule: the subscriber list of one raise is fixed when
// the raise begins, so handlers added or removed during a raise only affect later raises, and every
// handler present at the start is called exactly once. A raise with no subscriber does nothing.
// A Subscription is an RAII token kept as a member and reset in the disable hook.
// Once warm, subscribing and unsubscribing allocate nothing: the list is changed in place unless a
// raise is walking it, and then copied into the list an earlier raise let go of.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class EventBase
{
public:
    virtual ~EventBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

uint64_t NextSubscriptionId();
/// Owners of live subscriptions, so scene unloading can check none of its behaviours kept one.
void NoteSubscriptionOwner(const void* owner, int delta);
int LiveSubscriptionCount(const void* owner);

/// The methods of T with one signature subscribed so far.
template <class T, class R, class... Args> std::vector<R (T::*)(Args...)>& MethodTable()
{
    static std::vector<R (T::*)(Args...)> table;
    return table;
}

/// A method's index in its table: with the target it fits std::function's own storage, where the
/// method pointer itself would not, so copying the handler never allocates.
template <class T, class R, class... Args> size_t MethodSlot(R (T::*method)(Args...))
{
    auto& table = MethodTable<T, R, Args...>();
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (table[i] == method)
        {
            return i;
        }
    }
    table.push_back(method);
    return table.size() - 1;
}

} // namespace detail

/// Unsubscribes when reset or destroyed. Copies are empty (a copied behaviour subscribes anew).
class Subscription
{
public:
    Subscription() = default;
    Subscription(detail::EventBase* event, uint64_t id, const void* owner)
        : _event(event), _id(id), _owner(owner)
    {
        detail::NoteSubscriptionOwner(_owner, +1);
    }
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&)
    {
        Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _id = other._id;
            _owner = other._owner;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (_event != nullptr)
        {
            detail::NoteSubscriptionOwner(_owner, -1);
            std::exchange(_event, nullptr)->Remove(_id);
        }
    }
    bool IsActive() const { return _event != nullptr; }

private:
    detail::EventBase* _event = nullptr;
    uint64_t _id = 0;
    const void* _owner = nullptr;
};

template <class Signature> class Event;

/// Event<void(int)>, or Event<State()> whose raise returns the last handler's result.
template <class R, class... Args> class Event<R(Args...)> final : public detail::EventBase
{
public:
    using Handler = std::function<R(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// owner identifies who keeps the subscription (checked when its scene unloads).
    [[nodiscard]] Subscription Subscribe(Handler handler, const void* owner = nullptr)
    {
        const uint64_t id = detail::NextSubscriptionId();
        Writable().push_back(Entry{id, std::move(handler)});
        return Subscription(this, id, owner);
    }

    template <class T> [[nodiscard]] Subscription Subscribe(T* target, R (T::*method)(Args...))
    {
        const size_t slot = detail::MethodSlot(method);
        return Subscribe(
            [target, slot](Args... args) -> R {
                const auto called = detail::MethodTable<T, R, Args...>()[slot];
                return (target->*called)(args...);
            },
            target);
    }

    bool HasSubscribers() const { return _list && !_list->empty(); }
    size_t SubscriberCount() const { return _list ? _list->size() : 0; }

    /// Calls every handler subscribed when the raise began, in subscription order.
    R Raise(Args... args) const
    {
        const std::shared_ptr<const std::vector<Entry>> snapshot = _list;
        if constexpr (std::is_void_v<R>)
        {
            if (!snapshot)
            {
                return;
            }
            for (const Entry& entry : *snapshot)
            {
                entry.handler(args...);
            }
        }
        else
        {
            R result{};
            if (!snapshot)
            {
                return result;
            }
            for (const Entry& entry : *snapshot)
            {
                result = entry.handler(args...);
            }
            return result;
        }
    }

    void Remove(uint64_t id) override
    {
        if (!_list || std::none_of(_list->begin(), _list->end(), [id](const Entry& e) { return e.id == id; }))
        {
            return;
        }
        std::vector<Entry>& list = Writable();
        list.erase(std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }));
    }

private:
    struct Entry
    {
        uint64_t id;
        Handler handler;
    };

    // The list to change: the current one when no raise holds it, else a copy of it made in the
    // spare list (reused once the raise that held it has ended).
    std::vector<Entry>& Writable()
    {
        if (!_list)
        {
            _list = std::make_shared<std::vector<Entry>>();
        }
        else if (_list.use_count() > 1)
        {
            std::shared_ptr<std::vector<Entry>> next =
                _spare.use_count() == 1 ? std::move(_spare) : std::make_shared<std::vector<Entry>>();
            next->assign(_list->begin(), _list->end());
            _spare = std::exchange(_list, std::move(next));
        }
        return *_list;
    }

    // A raise holds its own reference to the list it walks, so a count above one means a raise is
    // walking it and it must not change.
    std::shared_ptr<std::vector<Entry>> _list;
    std::shared_ptr<std::vector<Entry>> _spare;
};

} // namespace engine
