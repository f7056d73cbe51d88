#include "engine/audio/sound_bank.h"

#include "engine/audio/sound_cache.h"
#include "engine/audio/sound_files.h"
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <span>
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

/// Frames of sound rendered at once: the temporary buffers of one batch stay within a few tens of
/// megabytes however many sounds the bank holds (a longer sound is a batch of its own).
constexpr size_t kBatchFrames = static_cast<size_t>(SoundBank::kSampleRate) * 60;

// Renders the sounds of one batch: long ones in several runs of time at once, the costliest work
// first; the result does not depend on the number of threads.
void RenderBatch(const std::vector<synth::SoundDesc>& sounds, std::span<const size_t> batch,
                 std::vector<ClipPtr>& clips)
{
    struct Task
    {
        size_t sound;
        size_t part;
        size_t parts;
        double cost;
    };
    std::vector<Task> tasks;
    std::vector<std::vector<synth::PartialRender>> renders(batch.size());
    for (size_t b = 0; b < batch.size(); ++b)
    {
        const synth::SoundDesc& sound = sounds[batch[b]];
        const size_t parts = synth::PartsWorthRendering(sound);
        renders[b].resize(parts);
        const double cost = sound.m_durationSeconds + static_cast<double>(sound.m_notes.size()) / parts;
        for (size_t part = 0; part < parts; ++part)
        {
            tasks.push_back(Task{b, part, parts, cost});
        }
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const Task& a, const Task& b) { return a.cost > b.cost; });
    ParallelFor(tasks.size(), [&](size_t at) {
        const Task& task = tasks[at];
        renders[task.sound][task.part] =
            synth::RenderPart(sounds[batch[task.sound]], SoundBank::kSampleRate, task.part, task.parts);
    });
    ParallelFor(batch.size(), [&](size_t b) {
        clips[batch[b]] = synth::MixParts(sounds[batch[b]], SoundBank::kSampleRate, renders[b]);
        renders[b].clear();
    });
}

std::vector<ClipPtr> RenderAll(const std::vector<synth::SoundDesc>& sounds)
{
    std::vector<ClipPtr> clips(sounds.size());
    std::vector<size_t> batch;
    size_t frames = 0;
    for (size_t i = 0; i < sounds.size(); ++i)
    {
        const size_t length = synth::SoundFrames(sounds[i], SoundBank::kSampleRate);
        if (!batch.empty() && frames + length > kBatchFrames)
        {
            RenderBatch(sounds, batch, clips);
            batch.clear();
            frames = 0;
        }
        batch.push_back(i);
        frames += length;
    }
    if (!batch.empty())
    {
        RenderBatch(sounds, batch, clips);
    }
    return clips;
}

// Clips as long as the rendered ones would be, holding silence: for runs that nobody hears.
std::vector<ClipPtr> SilentStandIns(const std::vector<synth::SoundDesc>& sounds)
{
    std::vector<ClipPtr> clips;
    for (const synth::SoundDesc& sound : sounds)
    {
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

std::vector<ClipPtr> ClipsFor(const std::vector<synth::SoundDesc>& sounds, uint64_t key,
                              const SoundBankOptions& options, SoundBankLoad& result)
{
    if (options.m_silent)
    {
        result.m_source = SoundBankLoad::Source::Silent;
        return SilentStandIns(sounds);
    }
    const std::string path =
        options.m_cacheFolder.empty() ? "" : sound_cache::FilePath(options.m_cacheFolder);
    std::string why;
    if (!path.empty())
    {
        if (auto cached = sound_cache::Read(path, key, &why); cached && Matches(*cached, sounds))
        {
            result.m_source = SoundBankLoad::Source::Cache;
            return std::move(*cached);
        }
        LogInfo("audio", path, "%s; rendering the sounds",
                why.empty() ? "cached sounds of other names" : why.c_str());
    }
    result.m_source = SoundBankLoad::Source::Rendered;
    std::vector<ClipPtr> clips = RenderAll(sounds);
    // A sound that failed to render leaves a gap; such a bank is not worth keeping.
    const bool complete =
        std::all_of(clips.begin(), clips.end(), [](const ClipPtr& clip) { return clip != nullptr; });
    if (!path.empty() && complete && !sound_cache::Write(path, key, clips, &why))
    {
        LogWarning("audio", path,
                   "the rendered sounds could not be cached (%s); the next run renders them again",
                   why.c_str());
    }
    return clips;
}

} // namespace

SoundBankLoad SoundBank::Load(const std::string& folder, const SoundBankOptions& options)
{
    SoundBankLoad result;
    std::vector<JsonFieldError> errors;
    std::vector<synth::SoundDesc> sounds;
    // Everything the sounds are made from: the files' bytes, the synthesiser and the sample rate.
    ContentHash madeOf;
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
    for (ClipPtr& clip : ClipsFor(sounds, madeOf.Value(), options, result))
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
