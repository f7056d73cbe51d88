#include "engine/audio/sound_bank.h"

#include "engine/audio/sound_cache.h"
#include "engine/audio/sound_files.h"
#include "engine/audio/sound_render_queue.h"
#include "engine/core/log.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// Parses one file; nullopt (with the reason in errors) when it cannot be read.
std::optional<nlohmann::json> ReadJson(const std::string& folder, const std::string& name,
                                       std::vector<JsonFieldError>& errors, ContentHash& key)
{
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in)
    {
        errors.push_back(JsonFieldError{name, "", "cannot be read from " + folder});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The name and bytes enter the key before parsing, so an edit gives another key even when it
    // breaks the JSON.
    key.Add(name);
    key.Add(text.view());
    try
    {
        return nlohmann::json::parse(text.view());
    }
    catch (const nlohmann::json::exception& error)
    {
        errors.push_back(JsonFieldError{name, "", std::string("not valid JSON (") + error.what() + ")"});
        return std::nullopt;
    }
}

// Clips as long as the rendered ones would be, holding silence: for runs that nobody hears.
std::vector<ClipPtr> SilentStandIns(const std::vector<synth::SoundDesc>& sounds)
{
    std::vector<ClipPtr> clips;
    for (const synth::SoundDesc& sound : sounds)
    {
        // A channel count other than 1 is taken as 2, and the vector holds frames times channels
        // zeros: 100 stereo frames are 200 samples.
        const int channels = sound.m_channels == 1 ? 1 : 2;
        const size_t frames = synth::SoundFrames(sound, SoundBank::kSampleRate);
        clips.push_back(std::make_shared<const AudioClip>(sound.m_name, SoundBank::kSampleRate, channels,
                                                          std::vector<int16_t>(frames * channels)));
    }
    return clips;
}

/// Cached clips fit when they are the sounds described, in order.
bool Matches(const std::vector<ClipPtr>& clips, const std::vector<synth::SoundDesc>& sounds)
{
    if (clips.size() != sounds.size())
    {
        return false;
    }
    for (size_t i = 0; i < clips.size(); ++i)
    {
        if (clips[i]->Name() != sounds[i].m_name)
        {
            return false;
        }
    }
    return true;
}

} // namespace

/// Sounds still to render, and where their clips go once all are made.
struct SoundBank::Rendering
{
    std::shared_ptr<SoundRenderQueue> m_queue;
    std::vector<ClipPtr> m_clips;
    std::string m_cachePath;
    uint64_t m_key = 0;
    // Atomic because the bank's thread sets it while the worker may be inside MakeAll.
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
    /// Why the cache could not be written (set by the worker, logged by the bank's thread).
    std::string m_cacheProblem;

    void Run()
    {
        // The cache is written after MakeAll returns true, so a run that it reports as incomplete
        // stores nothing.
        if (m_queue->MakeAll(m_stop) && !m_cachePath.empty())
        {
            std::string why;
            if (!sound_cache::Write(m_cachePath, m_key, m_clips, &why))
            {
                m_cacheProblem = why.empty() ? "unknown reason" : why;
            }
        }
    }
};

SoundBank::SoundBank() = default;

SoundBank::~SoundBank()
{
    // Destroying a std::thread that is still joinable ends the program, so the worker is stopped
    // and joined first.
    StopRendering();
}

void SoundBank::StopRendering()
{
    // The flag is raised before the join so that the worker can leave early instead of working
    // through the whole queue. A queue that was never started is simply dropped.
    if (_rendering && _rendering->m_worker.joinable())
    {
        _rendering->m_stop = true;
        _rendering->m_worker.join();
    }
    _rendering.reset();
}

void SoundBank::StartRendering()
{
    // A second call finds a joinable worker and does nothing. The thread holds a bare pointer,
    // which stays valid because StopRendering and FinishRendering join before they reset
    // _rendering.
    if (_rendering && !_rendering->m_worker.joinable())
    {
        _rendering->m_worker = std::thread([rendering = _rendering.get()] { rendering->Run(); });
    }
}

void SoundBank::FinishRendering()
{
    // Nothing is pending after a silent or cached load, or once an earlier call has finished the
    // work.
    if (!_rendering)
    {
        return;
    }
    if (_rendering->m_worker.joinable())
    {
        _rendering->m_worker.join();
    }
    else
    {
        _rendering->Run();
    }
    // The worker has ended by now, or Run was called on this thread, so the message is read
    // without a lock.
    if (!_rendering->m_cacheProblem.empty())
    {
        LogWarning("audio", _rendering->m_cachePath,
                   "the rendered sounds could not be cached (%s); the next run renders them again",
                   _rendering->m_cacheProblem.c_str());
    }
    _rendering.reset();
}

std::vector<ClipPtr> SoundBank::ClipsFor(std::vector<synth::SoundDesc> sounds, uint64_t key,
                                         const SoundBankOptions& options, SoundBankLoad& result)
{
    if (options.m_silent)
    {
        result.m_source = SoundBankLoad::Source::Silent;
        return SilentStandIns(sounds);
    }
    // An empty cache folder gives an empty path, which turns off both the reading here and the
    // writing in Run.
    const std::string path =
        options.m_cacheFolder.empty() ? "" : sound_cache::FilePath(options.m_cacheFolder);
    std::string why;
    if (!path.empty())
    {
        // A clip whose cached samples turn out damaged renders again from its description.
        std::vector<ClipPtr> spares;
        auto spareQueue = SoundRenderQueue::Create(sounds, kSampleRate, spares);
        // The queue is captured although the body does not name it, so it lives as long as the
        // callback does. An index past the list gives null.
        sound_cache::RenderAgain renderAgain = [spareQueue, spares](size_t index) -> ClipPtr {
            return index < spares.size() ? spares[index] : nullptr;
        };
        if (auto cached = sound_cache::Read(path, key, std::move(renderAgain), &why);
            cached && Matches(*cached, sounds))
        {
            result.m_source = SoundBankLoad::Source::Cache;
            return std::move(*cached);
        }
        LogInfo("audio", path, "%s; rendering the sounds",
                why.empty() ? "cached sounds of other names" : why.c_str());
    }
    result.m_source = SoundBankLoad::Source::Rendered;
    _rendering = std::make_unique<Rendering>();
    _rendering->m_cachePath = path;
    _rendering->m_key = key;
    _rendering->m_queue = SoundRenderQueue::Create(std::move(sounds), kSampleRate, _rendering->m_clips);
    // Returns a copy: the bank gets the pointers while Rendering keeps its own list to write to
    // the cache.
    return _rendering->m_clips;
}

SoundBankLoad SoundBank::Load(const std::string& folder, const SoundBankOptions& options)
{
    SoundBankLoad result;
    std::vector<JsonFieldError> errors;
    std::vector<synth::SoundDesc> sounds;
    // Everything the sounds are made from: the files' bytes, the synthesiser and the sample rate.
    ContentHash madeOf;
    // With the version in the key, clips made by another version of the synthesiser get a
    // different key even when the files are the same.
    madeOf.Add(synth::kSynthVersion);
    madeOf.Add(static_cast<uint64_t>(kSampleRate));
    const auto bank = ReadJson(folder, "bank.json", errors, madeOf);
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
                const auto json = ReadJson(folder, name, errors, madeOf);
                if (json && JsonFields(*json, "", name, errors).RequireObject())
                {
                    read(JsonFields(*json, "", name, errors));
                }
            }
        };
        // Voices come first, because effects and music are read against the palette filled here.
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
    // A worker from an earlier Load must be gone before ClipsFor replaces _rendering, as
    // destroying its joinable thread would end the program.
    StopRendering();
    for (ClipPtr& clip : ClipsFor(std::move(sounds), madeOf.Value(), options, result))
    {
        Add(std::move(clip));
        ++result.m_soundCount;
    }
    if (!options.m_deferRendering)
    {
        FinishRendering();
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
        // A later clip of the same name replaces the earlier one in the map; whoever still holds
        // the old pointer keeps that clip alive.
        _clips[clip->Name()] = std::move(clip);
    }
}

// Quiet about a missing name, unlike Clip, which logs it.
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
