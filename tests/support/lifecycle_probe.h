// A behaviour that writes each hook it receives into a shared journal as "name.Hook", so tests can
// compare the exact order of a frame.
#pragma once

#include "engine/core/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

class LifecycleProbe : public engine::Behaviour
{
public:
    LifecycleProbe(std::string name, std::shared_ptr<Journal> journal)
        : _name(std::move(name)), _journal(std::move(journal))
    {}

    bool m_recordFrames = true;
    /// Turns the behaviour off from inside its own Awake.
    bool m_disableInAwake = false;

    void Note(const std::string& what) { _journal->push_back(_name + "." + what); }

protected:
    void Awake() override
    {
        Note("Awake");
        if (m_disableInAwake)
        {
            SetEnabled(false);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override
    {
        if (m_recordFrames)
        {
            Note("FixedUpdate");
        }
    }
    void Update() override
    {
        if (m_recordFrames)
        {
            Note("Update");
        }
    }
    void LateUpdate() override
    {
        if (m_recordFrames)
        {
            Note("LateUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    std::string _name;
    std::shared_ptr<Journal> _journal;
};

} // namespace testing_support
