// Static multicast events with the snapshot rule: the subscriber list of one raise is fixed when
// the raise begins, so handlers added or removed during a raise only affect later raises, and every
// handler present at the start is called exactly once. A raise with no subscriber does nothing.
// A Subscription is an RAII token kept as a member and reset in the disable hook.
#pragma once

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
        auto next = std::make_shared<std::vector<Entry>>(_list ? *_list : std::vector<Entry>{});
        next->push_back(Entry{id, std::move(handler)});
        _list = std::move(next);
        return Subscription(this, id, owner);
    }

    template <class T> [[nodiscard]] Subscription Subscribe(T* target, R (T::*method)(Args...))
    {
        return Subscribe([target, method](Args... args) -> R { return (target->*method)(args...); }, target);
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
        if (!_list)
        {
            return;
        }
        auto next = std::make_shared<std::vector<Entry>>();
        next->reserve(_list->size());
        for (const Entry& entry : *_list)
        {
            if (entry.id != id)
            {
                next->push_back(entry);
            }
        }
        _list = next->empty() ? nullptr : std::shared_ptr<const std::vector<Entry>>(std::move(next));
    }

private:
    struct Entry
    {
        uint64_t id;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Entry>> _list;
};

} // namespace engine
