// Timed sequences: C++20 coroutines returning Sequence, started by a behaviour with
// StartSequence(). The body runs at once up to its first wait. A sequence belongs to the behaviour
// that started it: disabling the behaviour does not stop it; deactivating its object or destroying
// the behaviour kills it (it never resumes). A sequence may co_await another Sequence, or one of
// the waits below; waits of game seconds never end while the time scale is 0.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct SequenceRecord;
}

class [[nodiscard]] Sequence
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        detail::SequenceRecord* record = nullptr;
        Handle continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle handle) : _handle(handle) {}
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // Awaiting a nested sequence runs it inside the caller's and resumes the caller when it ends.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy()
    {
        if (_handle)
        {
            std::exchange(_handle, {}).destroy();
        }
    }

    Handle _handle;
};

/// Identifies a running sequence for StopSequence; 0 means none.
struct SequenceHandle
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {

enum class WaitKind
{
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
    Until,
    FixedStep,
    EndOfFrame,
};

struct WaitRequest
{
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

void Suspend(Sequence::Handle waiter, WaitRequest request);

template <WaitKind Kind> struct SimpleWait
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const { Suspend(waiter, WaitRequest{Kind, 0.0, {}}); }
    void await_resume() const noexcept {}
};

} // namespace detail

/// Resumes after the updates of the next frame.
using NextFrame = detail::SimpleWait<detail::WaitKind::NextFrame>;
/// Resumes after the contact callbacks of the next physics step.
using WaitForFixedStep = detail::SimpleWait<detail::WaitKind::FixedStep>;
/// Resumes after rendering of this frame.
using WaitForEndOfFrame = detail::SimpleWait<detail::WaitKind::EndOfFrame>;

/// Resumes in the first frame, after the updates, where this many game seconds have passed.
struct WaitSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const
    {
        detail::Suspend(waiter, detail::WaitRequest{detail::WaitKind::GameSeconds, seconds, {}});
    }
    void await_resume() const noexcept {}
};

/// The same in real seconds: runs on while the time scale is 0.
struct WaitRealSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const
    {
        detail::Suspend(waiter, detail::WaitRequest{detail::WaitKind::RealSeconds, seconds, {}});
    }
    void await_resume() const noexcept {}
};

/// Checks the condition once per frame after the updates, from the next frame on.
struct WaitUntil
{
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const
    {
        detail::Suspend(waiter, detail::WaitRequest{detail::WaitKind::Until, 0.0, condition});
    }
    void await_resume() const noexcept {}
};

} // namespace engine
