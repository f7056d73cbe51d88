/*
 * Keeps the process-wide table behind weak references and the per-thread recorder of copied ones.
 * Slots are reused, so a generation number tells a slot's new occupant from its old one.
 */
#include "engine/core/handle.h"

#include <cassert>

namespace engine::detail {
namespace {
thread_local RefCopyRecorder* tCurrentRecorder = nullptr;
}

HandleTable& HandleTable::Instance()
{
    static HandleTable table;
    return table;
}

uint32_t HandleTable::Allocate(Handled* target)
{
    if (!_free.empty())
    {
        const uint32_t slot = _free.back();
        _free.pop_back();
        _entries[slot].target = target;
        return slot;
    }
    _entries.push_back(Entry{target, 1});
    return static_cast<uint32_t>(_entries.size() - 1);
}

void HandleTable::Release(uint32_t slot)
{
    assert(slot < _entries.size());
    Entry& entry = _entries[slot];
    // A ref holding slot 5, generation 1 reads as empty from here on, even once slot 5 has a new
    // target, because the entry is then at generation 2.
    entry.target = nullptr;
    // Generation 0 is reserved for empty refs, so skip it when the counter wraps.
    entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
    _free.push_back(slot);
}

RefCopyRecorder::RefCopyRecorder() : _previous(tCurrentRecorder)
{
    tCurrentRecorder = this;
}

RefCopyRecorder::~RefCopyRecorder()
{
    // Recorders nest: the outer one resumes here, so they must be destroyed in reverse order of
    // creation.
    tCurrentRecorder = _previous;
}

void RefCopyRecorder::Record(RefBase* ref)
{
    if (tCurrentRecorder != nullptr)
    {
        tCurrentRecorder->_recorded.push_back(ref);
    }
}

RefBase::RefBase(const Handled* target)
{
    Retarget(target);
}

void RefBase::Retarget(const Handled* target)
{
    if (target == nullptr)
    {
        _slot = kNoSlot;
        _generation = 0;
        return;
    }
    _slot = target->HandleSlot();
    _generation = target->HandleGeneration();
}

} // namespace engine::detail
