/*
 * Runs timed sequences and delayed calls for behaviours. Start wraps a coroutine in a heap record
 * and resumes it at once; each wait it awaits goes through Suspend to NoteSuspended, which stores
 * what to wait for and when that began. The Resume* points then make a pass over the records and
 * resume those that are due. Stopping and cancelling only set flags, and the entries are erased
 * later, when no loop or running coroutine depends on them.
 */
#include "engine/core/scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <exception>

namespace engine {

// ---- the coroutine type ----

void Sequence::promise_type::unhandled_exception()
{
    // The text used when the sequence has no record or its owner is gone.
    std::string where = "a timed sequence";
    if (record != nullptr)
    {
        if (Behaviour* owner = record->owner.Get())
        {
            where = owner->GetObject().Name();
        }
    }
    try
    {
        // Rethrows the exception in flight just to learn its type. It ends here: the coroutine
        // goes on to its final suspend, so a sequence awaiting this one continues as if it had
        // ended normally.
        throw;
    }
    catch (const std::exception& error)
    {
        LogError("core", where, "timed sequence stopped by an exception: %s", error.what());
    }
    catch (...)
    {
        LogError("core", where, "timed sequence stopped by an unknown exception");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& promise = finished.promise();
    if (promise.continuation)
    {
        if (promise.record != nullptr)
        {
            // The parent becomes the innermost coroutine again, so the next Resume must enter it
            // and not the finished child.
            promise.record->current = promise.continuation;
        }
        return promise.continuation;
    }
    if (promise.record != nullptr)
    {
        promise.record->finished = true;
    }
    // An outermost sequence has nobody to continue, so control returns to the resume() call in
    // Scheduler::Resume.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept
{
    promise_type& child = _handle.promise();
    // The child shares its parent's record, so one record stands for the whole chain of nested
    // sequences and a kill stops them together.
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record != nullptr)
    {
        child.record->current = _handle;
    }
    // Sequences are created suspended; returning the handle transfers control into the child and
    // starts its body.
    return _handle;
}

void detail::Suspend(Sequence::Handle waiter, WaitRequest request)
{
    SequenceRecord* record = waiter.promise().record;
    if (record == nullptr)
    {
        LogError("core", "", "a wait was awaited outside a sequence started by a behaviour");
        // The coroutine is suspended already, and without a record no resume point will find it.
        return;
    }
    record->current = waiter;
    record->scheduler->NoteSuspended(*record, std::move(request));
}

// ---- the scheduler ----

Scheduler::~Scheduler()
{
    _sequences.clear();
}

SequenceHandle Scheduler::Start(Behaviour& owner, Sequence sequence)
{
    if (!sequence.IsValid())
    {
        return {};
    }
    if (!owner.GetObject().ActiveInHierarchy())
    {
        LogError("core", owner.GetObject().Name(),
                 "cannot start a timed sequence of %s: the object is inactive", owner.TypeName().c_str());
        return {};
    }
    auto record = std::make_unique<detail::SequenceRecord>();
    record->scheduler = this;
    record->owner = Ref<Behaviour>(owner);
    record->current = sequence.GetHandle();
    record->id = ++_nextId;
    // Must be set before the first Resume, since the body's first wait looks the record up through
    // its promise.
    sequence.GetHandle().promise().record = record.get();
    record->root = std::move(sequence);
    detail::SequenceRecord* raw = record.get();
    _sequences.push_back(std::move(record));
    // The body may start further sequences and make the vector reallocate; raw stays good because
    // the record itself lives on the heap.
    Resume(*raw);
    // Read before Sweep, which may delete the record. A body that ends without waiting yields id
    // 0; real ids begin at 1.
    const SequenceHandle handle{raw->finished ? 0 : raw->id};
    Sweep();
    return handle;
}

void Scheduler::NoteSuspended(detail::SequenceRecord& record, detail::WaitRequest request)
{
    const Time& time = _engine.GetTime();
    record.wait = std::move(request);
    record.frameIssued = time.FrameCount();
    // Lets ResumeWhere tell waits issued during the current pass from older ones.
    record.issuedPass = _pass;
    switch (record.wait.kind)
    {
    case detail::WaitKind::GameSeconds:
        record.waitStart = time.GameTime();
        break;
    case detail::WaitKind::RealSeconds:
        record.waitStart = time.UnscaledTime();
        break;
    default:
        record.waitStart = 0.0;
        break;
    }
}

void Scheduler::Resume(detail::SequenceRecord& record)
{
    if (record.killed || record.finished)
    {
        return;
    }
    if (!record.owner)
    {
        record.killed = true;
        return;
    }
    // Cleared before resuming, because the body may store its next wait during the call; clearing
    // afterwards would wipe that out.
    record.wait = {};
    record.running = true;
    // Counts nested resumes, as a body can start another sequence. Sweep erases nothing until the
    // count is back to 0.
    ++_resumeDepth;
    record.current.resume();
    --_resumeDepth;
    record.running = false;
    if (record.root.IsDone())
    {
        record.finished = true;
    }
}

bool Scheduler::IsDue(const detail::SequenceRecord& record) const
{
    const Time& time = _engine.GetTime();
    const bool laterFrame = time.FrameCount() > record.frameIssued;
    // Absorbs rounding in the clock sums. A 0.5 second wait begun at 2.0 is due at 2.4999999995,
    // since 0.4999999995 plus the slack exceeds 0.5.
    constexpr double kSlack = 1e-9;
    switch (record.wait.kind)
    {
    case detail::WaitKind::NextFrame:
        return laterFrame;
    case detail::WaitKind::GameSeconds:
        // The frame test comes first, so even a wait of zero or negative seconds lasts until a
        // later frame.
        return laterFrame && time.GameTime() - record.waitStart + kSlack >= record.wait.seconds;
    case detail::WaitKind::RealSeconds:
        return laterFrame && time.UnscaledTime() - record.waitStart + kSlack >= record.wait.seconds;
    case detail::WaitKind::Until:
        return laterFrame && record.wait.predicate && record.wait.predicate();
    case detail::WaitKind::FixedStep:
    case detail::WaitKind::EndOfFrame:
        // No frame test here: these waits may end in the frame that issued them, and ResumeWhere's
        // pass number keeps them from ending in the pass that issued them.
        return true;
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void Scheduler::ResumeWhere(bool (*matches)(detail::WaitKind))
{
    const uint64_t pass = ++_pass;
    // Fixed up front, so sequences started during this pass are not visited by it. Indexing is
    // needed because such starts can reallocate the vector.
    const size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i)
    {
        detail::SequenceRecord& record = *_sequences[i];
        // If this pass is number 7, a wait noted in pass 6 may be resumed, while one noted during
        // pass 7 is left for a later pass.
        if (record.killed || record.finished || record.running || record.issuedPass >= pass ||
            !matches(record.wait.kind) || !IsDue(record))
        {
            continue;
        }
        Resume(record);
    }
    Sweep();
}

void Scheduler::ResumeFramePoint()
{
    ResumeWhere([](detail::WaitKind kind) {
        return kind == detail::WaitKind::NextFrame || kind == detail::WaitKind::GameSeconds ||
               kind == detail::WaitKind::RealSeconds || kind == detail::WaitKind::Until;
    });

    const double now = _engine.GetTime().GameTime();
    // Counted after the sequences have run, so a zero-delay call made by one of them happens at
    // this same point. A call added by a delayed call lies beyond the count and waits for the next
    // frame point.
    const size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (_invokes[i].cancelled || now + 1e-9 < _invokes[i].dueGameTime)
        {
            continue;
        }
        // Marked before the call, so each entry fires once and IsInvoking no longer counts it
        // while the method runs. The method may queue itself again as a new entry.
        _invokes[i].cancelled = true;
        // Copy out: the call may add delayed calls and move the list.
        const Ref<Behaviour> owner = _invokes[i].owner;
        const std::string_view method = _invokes[i].method;
        if (Behaviour* target = owner.Get())
        {
            try
            {
                MethodRegistry::Instance().Call(*target, method);
            }
            catch (const std::exception& error)
            {
                LogError("core", target->GetObject().Name(), "delayed call %.*s threw: %s",
                         static_cast<int>(method.size()), method.data(), error.what());
            }
        }
    }
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(),
                                  [](const InvokeRecord& r) { return r.cancelled || !r.owner; }),
                   _invokes.end());
}

void Scheduler::ResumeFixedStepPoint()
{
    // Each call is a pass of its own, so a sequence looping on fixed steps advances once per call,
    // even with several calls in one frame.
    ResumeWhere([](detail::WaitKind kind) { return kind == detail::WaitKind::FixedStep; });
}

void Scheduler::ResumeEndOfFramePoint()
{
    ResumeWhere([](detail::WaitKind kind) { return kind == detail::WaitKind::EndOfFrame; });
}

void Scheduler::Sweep()
{
    // A coroutine is executing further up the stack. Erasing now could destroy its frame or shift
    // the entries ResumeWhere is indexing.
    if (_resumeDepth > 0)
    {
        return;
    }
    _sequences.erase(std::remove_if(_sequences.begin(), _sequences.end(),
                                    [](const auto& r) { return (r->finished || r->killed) && !r->running; }),
                     _sequences.end());
}

void Scheduler::Stop(const Behaviour& owner, SequenceHandle handle)
{
    for (auto& record : _sequences)
    {
        // The id alone is not enough: a behaviour can stop only its own sequences.
        if (record->id == handle.id && record->owner == &owner)
        {
            // A sequence that stops itself runs on to its next wait or its end, and is erased once
            // the outermost resume has returned.
            record->killed = true;
        }
    }
    Sweep();
}

void Scheduler::KillSequencesOf(const Behaviour& owner)
{
    for (auto& record : _sequences)
    {
        if (record->owner.Slot() == owner.HandleSlot() && record->owner == &owner)
        {
            record->killed = true;
        }
    }
    Sweep();
}

int Scheduler::SequenceCountOf(const Behaviour& owner) const
{
    int count = 0;
    for (const auto& record : _sequences)
    {
        // Killed and finished records can linger until the next Sweep, so they are left out.
        count += (!record->killed && !record->finished && record->owner == &owner) ? 1 : 0;
    }
    return count;
}

void Scheduler::ForgetOwner(const Behaviour& owner)
{
    KillSequencesOf(owner);
    CancelAllInvokes(owner);
}

void Scheduler::Invoke(Behaviour& owner, std::string_view method, float delaySeconds)
{
    if (!MethodRegistry::Instance().Has(owner, method))
    {
        LogError("core", owner.GetObject().Name(), "delayed call of an unknown method %s.%.*s",
                 owner.TypeName().c_str(), static_cast<int>(method.size()), method.data());
        return;
    }
    // A negative delay counts as 0: at game time 10, a delay of -2 is due at 10.
    const double due = _engine.GetTime().GameTime() + std::max(0.0f, delaySeconds);
    auto name = _invokedNames.find(method);
    if (name == _invokedNames.end())
    {
        name = _invokedNames.emplace(method).first;
    }
    // The record views the string held in _invokedNames. Set nodes do not move as the set grows,
    // and names are not removed, so the view outlasts the caller's text.
    _invokes.push_back(InvokeRecord{Ref<Behaviour>(owner), *name, due});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view method)
{
    for (auto& record : _invokes)
    {
        if (record.owner == &owner && record.method == method)
        {
            // Only marked, since a delayed call may cancel others while ResumeFramePoint is
            // indexing the list; that function erases marked entries at its end.
            record.cancelled = true;
        }
    }
}

void Scheduler::CancelAllInvokes(const Behaviour& owner)
{
    for (auto& record : _invokes)
    {
        if (record.owner == &owner)
        {
            record.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const
{
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const InvokeRecord& r) {
        return !r.cancelled && r.owner == &owner && r.method == method;
    });
}

} // namespace engine
