// The timed sequences and delayed calls of one engine, resumed at their points of the frame.
// Behaviours reach it through StartSequence / Invoke; the engine calls the Resume* points.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class Scheduler;

namespace detail {

struct SequenceRecord
{
    Scheduler* scheduler = nullptr;
    Ref<Behaviour> owner;
    Sequence root;
    Sequence::Handle current;
    WaitRequest wait;
    double waitStart = 0.0;
    int64_t frameIssued = 0;
    uint64_t issuedPass = 0;
    uint64_t id = 0;
    bool running = false;
    bool finished = false;
    bool killed = false;
};

} // namespace detail

class Scheduler
{
public:
    explicit Scheduler(Engine& engine) : _engine(engine) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    void Stop(const Behaviour& owner, SequenceHandle handle);
    /// Kills every sequence of the behaviour (its object went inactive).
    void KillSequencesOf(const Behaviour& owner);
    int SequenceCountOf(const Behaviour& owner) const;
    /// The behaviour is being destroyed: kills its sequences and cancels its delayed calls.
    void ForgetOwner(const Behaviour& owner);

    void Invoke(Behaviour& owner, std::string_view method, float delaySeconds);
    void CancelInvoke(const Behaviour& owner, std::string_view method);
    void CancelAllInvokes(const Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, std::string_view method) const;

    /// After Update: frame waits, game and real seconds, conditions; then due delayed calls.
    void ResumeFramePoint();
    /// After the contact reports of one physics step.
    void ResumeFixedStepPoint();
    void ResumeEndOfFramePoint();

    Engine& GetEngine() const { return _engine; }
    void NoteSuspended(detail::SequenceRecord& record, detail::WaitRequest request);

private:
    struct InvokeRecord
    {
        Ref<Behaviour> owner;
        /// Points into _invokedNames.
        std::string_view method;
        double dueGameTime;
        bool cancelled = false;
    };

    bool IsDue(const detail::SequenceRecord& record) const;
    void Resume(detail::SequenceRecord& record);
    void ResumeWhere(bool (*matches)(detail::WaitKind));
    void Sweep();

    Engine& _engine;
    std::vector<std::unique_ptr<detail::SequenceRecord>> _sequences;
    std::vector<InvokeRecord> _invokes;
    /// Every method name ever invoked, kept so that a delayed call copies no string.
    std::set<std::string, std::less<>> _invokedNames;
    uint64_t _nextId = 0;
    uint64_t _pass = 0;
    int _resumeDepth = 0;
};

} // namespace engine
