/*
 * Turns a sound description into a finished clip. The notes are rendered either into one buffer of
 * the full length or in separate runs of time, each with its own buffer and offset; MixParts then
 * sums them and applies the steps that need the whole sound: reverb, end fade, mono mix and peak
 * scaling. RenderSound is the same path with a single part.
 */
#include "engine/audio/synth_sound.h"

#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kReverbTailSeconds = 1.5;
constexpr double kEndFadeSeconds = 0.005;
// Seconds of oscillator output one run of a long sound is given (about 25 ms of work).
constexpr double kSecondsOfWorkPerPart = 60.0;
constexpr size_t kMaxParts = 16;

} // namespace

// The note keeps a pointer to the voice, so the voice must outlive it. A start ratio of 2 on a 100
// Hz note makes it start at 200 Hz and glide down to 100.
NoteEvent MakeNote(const VoiceDesc& voice, double startSeconds, double lengthSeconds, float frequencyHz,
                   float velocity)
{
    NoteEvent note;
    note.m_voice = &voice;
    note.m_startSeconds = startSeconds;
    note.m_lengthSeconds = lengthSeconds;
    note.m_frequencyHz = frequencyHz;
    note.m_velocity = velocity;
    if (voice.m_pitchGlideSeconds > 0.0f && voice.m_pitchStartRatio != 1.0f)
    {
        note.m_frequencyHz = frequencyHz * voice.m_pitchStartRatio;
        note.m_frequencyEndHz = frequencyHz;
        note.m_glideSeconds = voice.m_pitchGlideSeconds;
    }
    return note;
}

namespace {

double SoundSeconds(const SoundDesc& sound)
{
    double seconds = sound.m_durationSeconds;
    if (seconds <= 0.0)
    {
        // Takes the latest end, not the last note in the list, since a long early note can outlast
        // later ones.
        for (const NoteEvent& note : sound.m_notes)
        {
            seconds = std::max(seconds, note.m_startSeconds + NoteSpan(note));
        }
        if (sound.m_reverb.m_mix > 0.0f)
        {
            seconds += kReverbTailSeconds;
        }
    }
    return seconds;
}

size_t FramesOf(const SoundDesc& sound, int sampleRate)
{
    const double seconds = SoundSeconds(sound);
    // A loop is rounded to the nearest frame to keep its period close to the asked length; a
    // one-shot is rounded up so its last fraction of a frame is kept. 44100.4 frames give 44100
    // and 44101. The minimum of 1 keeps the modulo in MixParts from dividing by zero.
    const auto frames = static_cast<size_t>(sound.m_loop ? std::llround(seconds * sampleRate)
                                                         : std::ceil(seconds * sampleRate));
    return std::max<size_t>(frames, 1);
}

void RenderNoteAt(const SoundDesc& sound, size_t index, double shiftSeconds, StereoBuffer& buffer)
{
    NoteEvent note = sound.m_notes[index];
    // The index varies the noise of notes that share a seed. It is the index in the whole sound,
    // so splitting into parts does not change it.
    note.m_seed = note.m_seed * 31U + static_cast<uint32_t>(index);
    note.m_startSeconds -= shiftSeconds;
    RenderNote(note, buffer);
}

} // namespace

size_t PartsWorthRendering(const SoundDesc& sound)
{
    double work = 0.0;
    for (const NoteEvent& note : sound.m_notes)
    {
        // A held note takes the buffer's length as its loop length, so it needs the full buffer.
        if (note.m_hold || note.m_voice == nullptr)
        {
            return 1;
        }
        // Example: 100 notes of 2 s with 3 oscillators make 600 s of work, hence 10 parts.
        work += NoteSpan(note) * static_cast<double>(note.m_voice->m_oscillators.size());
    }
    return std::clamp<size_t>(static_cast<size_t>(work / kSecondsOfWorkPerPart), 1, kMaxParts);
}

PartialRender RenderPart(const SoundDesc& sound, int sampleRate, size_t part, size_t parts)
{
    PartialRender render;
    render.m_buffer.m_sampleRate = sampleRate;
    if (parts <= 1)
    {
        render.m_buffer.m_wraps = sound.m_loop;
        render.m_buffer.m_samples.assign(FramesOf(sound, sampleRate) * 2, 0.0f);
        for (size_t i = 0; i < sound.m_notes.size(); ++i)
        {
            RenderNoteAt(sound, i, 0.0, render.m_buffer);
        }
        return render;
    }
    const double length = SoundSeconds(sound);
    const double from = length * static_cast<double>(part) / static_cast<double>(parts);
    // This is the same expression the next part uses for its start, so neighbouring bounds are
    // equal and a note on one falls in exactly one part. Notes before 0 go to the first part,
    // notes past the end to the last.
    const double to = length * static_cast<double>(part + 1) / static_cast<double>(parts);
    std::vector<size_t> mine;
    double earliest = from;
    double latest = from;
    for (size_t i = 0; i < sound.m_notes.size(); ++i)
    {
        const double start = sound.m_notes[i].m_startSeconds;
        if ((part == 0 || start >= from) && (part + 1 == parts || start < to))
        {
            mine.push_back(i);
            earliest = std::min(earliest, start);
            latest = std::max(latest, start + NoteSpan(sound.m_notes[i]));
        }
    }
    // The shift is a whole number of frames, so a note lands on the same frame as in an unsplit
    // render.
    render.m_offsetFrames = static_cast<long long>(std::floor(earliest * sampleRate));
    const double shift = static_cast<double>(render.m_offsetFrames) / sampleRate;
    // The extra frame covers start and span both rounding up: a start at 0.5 and a span of 0.4
    // frames end at frame 2, while the sum rounds up to 1.
    const auto frames = static_cast<size_t>(std::ceil((latest - shift) * sampleRate)) + 1;
    render.m_buffer.m_samples.assign(frames * 2, 0.0f);
    for (size_t index : mine)
    {
        RenderNoteAt(sound, index, shift, render.m_buffer);
    }
    return render;
}

size_t SoundFrames(const SoundDesc& sound, int sampleRate)
{
    return FramesOf(sound, sampleRate);
}

ClipPtr RenderSound(const SoundDesc& sound, int sampleRate, float* rawPeak)
{
    return MixParts(sound, sampleRate, {RenderPart(sound, sampleRate, 0, 1)}, rawPeak);
}

ClipPtr MixParts(const SoundDesc& sound, int sampleRate, std::vector<PartialRender> parts, float* rawPeak)
{
    StereoBuffer buffer;
    buffer.m_sampleRate = sampleRate;
    buffer.m_wraps = sound.m_loop;
    buffer.m_samples.assign(FramesOf(sound, sampleRate) * 2, 0.0f);
    const auto frames = static_cast<long long>(buffer.Frames());
    for (PartialRender& part : parts)
    {
        long long at = part.m_offsetFrames;
        if (sound.m_loop)
        {
            // The remainder of a negative number is negative in C++, hence the second step: offset
            // -480 in a loop of 96000 frames becomes 95520.
            at = ((at % frames) + frames) % frames;
        }
        for (size_t i = 0; i < part.m_buffer.Frames(); ++i, ++at)
        {
            if (sound.m_loop && at == frames)
            {
                at = 0;
            }
            if (at < 0 || at >= frames)
            {
                continue;
            }
            buffer.m_samples[2 * static_cast<size_t>(at)] += part.m_buffer.m_samples[2 * i];
            buffer.m_samples[2 * static_cast<size_t>(at) + 1] += part.m_buffer.m_samples[2 * i + 1];
        }
        // Summed: its memory goes back before the next part's is read.
        std::vector<float>().swap(part.m_buffer.m_samples);
    }
    // Runs on the full sum because its delay lines carry over from one part to the next, and
    // before the peak is measured so that the tail counts.
    ApplyReverb(sound.m_reverb, buffer);

    if (!sound.m_loop)
    {
        // A sound cut at its end fades over a few milliseconds instead of clicking.
        const auto fade = std::min(buffer.Frames(), static_cast<size_t>(kEndFadeSeconds * sampleRate));
        for (size_t i = 0; i < fade; ++i)
        {
            // Counts back from the end: the last frame is multiplied by 0 and earlier ones by
            // steadily more.
            const float k = static_cast<float>(i) / static_cast<float>(fade);
            const size_t frame = buffer.Frames() - 1 - i;
            buffer.m_samples[2 * frame] *= k;
            buffer.m_samples[2 * frame + 1] *= k;
        }
    }

    // Mixed down in place: frame i reads samples 2i and 2i + 1, which no earlier frame wrote.
    std::vector<float> samples = std::move(buffer.m_samples);
    if (sound.m_channels == 1)
    {
        const size_t mono = samples.size() / 2;
        for (size_t i = 0; i < mono; ++i)
        {
            samples[i] = 0.5f * (samples[2 * i] + samples[2 * i + 1]);
        }
        samples.resize(mono);
    }
    float peak = 0.0f;
    for (float value : samples)
    {
        peak = std::max(peak, std::fabs(value));
    }
    if (rawPeak != nullptr)
    {
        *rawPeak = peak;
    }
    // Quiet sounds are raised as well as loud ones lowered: a peak of 0.2 with a target of 0.8
    // scales by 4. Silence is left alone, which avoids a division by zero.
    if (peak > 0.0f && sound.m_peak > 0.0f)
    {
        const float scale = sound.m_peak / peak;
        for (float& value : samples)
        {
            value *= scale;
        }
    }
    return AudioClip::FromFloat(sound.m_name, sampleRate, sound.m_channels == 1 ? 1 : 2, samples);
}

} // namespace engine::synth
