// Weak references: Ref<T> is a generational handle (slot + generation) to anything derived from
// Handled (scene objects, transforms, components). It reads as empty once its target is destroyed,
// even if the slot is reused. Only the owner (scene, object) keeps targets alive; everybody else
// holds a Ref. Handles are for the main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Handled;

namespace detail {

inline constexpr uint32_t kNoSlot = 0xffffffffu;

class HandleTable
{
public:
    static HandleTable& Instance();

    uint32_t Allocate(Handled* target);
    void Release(uint32_t slot);
    Handled* Resolve(uint32_t slot, uint32_t generation) const
    {
        if (slot >= _entries.size())
        {
            return nullptr;
        }
        const Entry& entry = _entries[slot];
        return entry.generation == generation ? entry.target : nullptr;
    }
    uint32_t Generation(uint32_t slot) const { return _entries[slot].generation; }

private:
    struct Entry
    {
        Handled* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
};

class RefBase;

/// While one is alive, every Ref copied is recorded, so that a copy of a template can point its
/// references at the copied objects instead of the template's.
class RefCopyRecorder
{
public:
    RefCopyRecorder();
    ~RefCopyRecorder();
    RefCopyRecorder(const RefCopyRecorder&) = delete;
    RefCopyRecorder& operator=(const RefCopyRecorder&) = delete;

    static void Record(RefBase* ref);
    const std::vector<RefBase*>& Recorded() const { return _recorded; }

private:
    std::vector<RefBase*> _recorded;
    RefCopyRecorder* _previous;
};

class RefBase
{
public:
    RefBase() = default;
    explicit RefBase(const Handled* target);
    RefBase(const RefBase& other) : _slot(other._slot), _generation(other._generation)
    {
        RefCopyRecorder::Record(this);
    }
    RefBase& operator=(const RefBase& other) = default;

    Handled* GetHandled() const { return HandleTable::Instance().Resolve(_slot, _generation); }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    void Retarget(const Handled* target);

protected:
    uint32_t _slot = kNoSlot;
    uint32_t _generation = 0;
};

} // namespace detail

/// Base of everything a Ref can point at. A copy gets a handle of its own.
class Handled
{
public:
    Handled() : _slot(detail::HandleTable::Instance().Allocate(this)) {}
    Handled(const Handled&) : Handled() {}
    Handled& operator=(const Handled&) { return *this; }
    virtual ~Handled() { detail::HandleTable::Instance().Release(_slot); }

    uint32_t HandleSlot() const { return _slot; }
    uint32_t HandleGeneration() const { return detail::HandleTable::Instance().Generation(_slot); }

private:
    uint32_t _slot;
};

template <class T> class Ref : public detail::RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    Ref(const Ref& other) = default;
    Ref& operator=(const Ref& other) = default;
    template <class U> Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return static_cast<T*>(GetHandled()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    /// The same target seen as another type; empty when it is not one.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

} // namespace engine
