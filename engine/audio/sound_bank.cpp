#include "engine/audio/sound_bank.h"

#include "engine/audio/sound_files.h"
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// Parses one file; nullopt (with the reason in errors) when it cannot be read.
std::optional<nlohmann::json> ReadJson(const std::string& folder, const std::string& name,
                                       std::vector<JsonFieldError>& errors)
{
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in)
    {
        errors.push_back(JsonFieldError{name, "", "cannot be read from " + folder});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        return nlohmann::json::parse(text.str());
    }
    catch (const nlohmann::json::exception& error)
    {
        errors.push_back(JsonFieldError{name, "", std::string("not valid JSON (") + error.what() + ")"});
        return std::nullopt;
    }
}

// Runs work(0) .. work(count - 1) on a few threads, the lower indices first.
template <class Work> void ParallelFor(size_t count, const Work& work)
{
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t at = next++; at < count; at = next++)
        {
            work(at);
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> pool;
    for (size_t i = 1; i < std::min(threads, count); ++i)
    {
        pool.emplace_back(run);
    }
    run();
    for (std::thread& thread : pool)
    {
        thread.join();
    }
}

// Renders every sound: long ones in several runs of time at once, the costliest work first; the
// result does not depend on the number of threads.
std::vector<ClipPtr> RenderAll(const std::vector<synth::SoundDesc>& sounds)
{
    struct Task
    {
        size_t sound;
        size_t part;
        size_t parts;
        double cost;
    };
    std::vector<Task> tasks;
    std::vector<std::vector<synth::PartialRender>> renders(sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i)
    {
        const size_t parts = synth::PartsWorthRendering(sounds[i]);
        renders[i].resize(parts);
        const double cost =
            sounds[i].m_durationSeconds + static_cast<double>(sounds[i].m_notes.size()) / parts;
        for (size_t part = 0; part < parts; ++part)
        {
            tasks.push_back(Task{i, part, parts, cost});
        }
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const Task& a, const Task& b) { return a.cost > b.cost; });
    ParallelFor(tasks.size(), [&](size_t at) {
        const Task& task = tasks[at];
        renders[task.sound][task.part] =
            synth::RenderPart(sounds[task.sound], SoundBank::kSampleRate, task.part, task.parts);
    });
    std::vector<ClipPtr> clips(sounds.size());
    ParallelFor(sounds.size(), [&](size_t i) {
        clips[i] = synth::MixParts(sounds[i], SoundBank::kSampleRate, renders[i]);
        renders[i].clear();
    });
    return clips;
}

} // namespace

SoundBankLoad SoundBank::Load(const std::string& folder)
{
    SoundBankLoad result;
    std::vector<JsonFieldError> errors;
    std::vector<synth::SoundDesc> sounds;
    const auto bank = ReadJson(folder, "bank.json", errors);
    if (bank && JsonFields(*bank, "", "bank.json", errors).RequireObject())
    {
        const JsonFields root(*bank, "", "bank.json", errors);
        root.AllowOnly({"mixer", "voices", "effects", "music"});
        for (const JsonFields& group : root.Items("mixer"))
        {
            result.m_mixerGroups.push_back(AudioMixer::GroupDesc{
                group.RequiredText("name"), group.Text("parent"),
                group.Number("volume", 0.0f, AudioMixer::kMinVolumeDb, AudioMixer::kMaxVolumeDb)});
        }
        synth::VoicePalette palette;
        const auto eachFile = [&](const char* key, const auto& read) {
            for (const std::string& name : root.Texts(key))
            {
                const auto json = ReadJson(folder, name, errors);
                if (json && JsonFields(*json, "", name, errors).RequireObject())
                {
                    read(JsonFields(*json, "", name, errors));
                }
            }
        };
        eachFile("voices", [&](const JsonFields& file) { synth::ReadVoices(file, palette); });
        eachFile("effects", [&](const JsonFields& file) {
            for (synth::SoundDesc& sound : synth::ReadEffects(file, palette))
            {
                sounds.push_back(std::move(sound));
            }
        });
        eachFile("music", [&](const JsonFields& file) {
            if (const auto piece = synth::ReadPiece(file, palette))
            {
                sounds.push_back(synth::Arrange(*piece));
            }
        });
    }
    for (ClipPtr& clip : RenderAll(sounds))
    {
        Add(std::move(clip));
        ++result.m_soundCount;
    }
    for (const JsonFieldError& error : errors)
    {
        result.m_errors.push_back(error.Describe());
        LogError("audio", "sound bank", "%s", result.m_errors.back().c_str());
    }
    return result;
}

void SoundBank::Add(ClipPtr clip)
{
    if (clip)
    {
        _clips[clip->Name()] = std::move(clip);
    }
}

ClipPtr SoundBank::Find(std::string_view name) const
{
    const auto found = _clips.find(name);
    return found == _clips.end() ? nullptr : found->second;
}

ClipPtr SoundBank::Clip(std::string_view name) const
{
    ClipPtr clip = Find(name);
    // Once per name: a missing bank would otherwise say so at every click.
    if (!clip && _reportedMissing.emplace(name).second)
    {
        LogError("audio", name, "no sound of that name in the sound bank (said once)");
    }
    return clip;
}

std::vector<std::string> SoundBank::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
