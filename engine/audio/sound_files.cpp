/*
 * Turns the JSON of voices and effects into the synthesiser's descriptions. ReadVoices fills the
 * palette and has to run before ReadEffects, whose notes look their voices up in it by name.
 * Mistakes are reported to the JsonFields reader and reading goes on with a fallback where there
 * is one, so one load can report several of them. ReadEffects then compares the error count from
 * before and after each sound and keeps only the sounds that added none.
 */
#include "engine/audio/sound_files.h"

#include <cmath>
#include <map>

namespace engine::synth {
namespace {

// Ten minutes, the upper limit given for each start, length, glide, repeat interval and duration
// of an effect.
constexpr float kMaxSeconds = 600.0f;

// A missing key quietly gives the fallback; an unknown word gives it too, but with an error. The
// caller therefore gets a valid value in either case and can read on.
template <class Enum>
Enum ReadChoice(const JsonFields& reader, std::string_view key, const std::map<std::string, Enum>& choices,
                Enum fallback)
{
    if (!reader.Has(key))
    {
        return fallback;
    }
    const std::string text = reader.Text(key);
    const auto found = choices.find(text);
    if (found != choices.end())
    {
        return found->second;
    }
    // The map is sorted, so the names are listed alphabetically: "low" as a filter type is
    // answered with "bandpass, highpass, lowpass".
    std::string known;
    for (const auto& [name, value] : choices)
    {
        known += (known.empty() ? "" : ", ") + name;
    }
    reader.Error(key, "\"" + text + "\" is not one of " + known);
    return fallback;
}

Oscillator ReadOscillator(const JsonFields& reader)
{
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},   {"square", Wave::Square},
                                                       {"fm", Wave::Fm},     {"noise", Wave::Noise}};
    // The fields are read whatever the wave is, so one that does not suit it is no error here. A
    // detune of 1200 cents is one octave, and the octave field comes on top of that.
    Oscillator osc;
    osc.m_wave = ReadChoice(reader, "wave", kWaves, Wave::Sine);
    osc.m_gain = reader.Number("gain", 1.0f, 0.0f, 4.0f);
    osc.m_detuneCents = reader.Number("detune", 0.0f, -1200.0f, 1200.0f);
    osc.m_octave = reader.Integer("octave", 0, -4, 4);
    osc.m_pulseWidth = reader.Number("pulseWidth", 0.5f, 0.05f, 0.95f);
    osc.m_fmRatio = reader.Number("ratio", 1.0f, 0.0f, 32.0f);
    osc.m_fmIndex = reader.Number("index", 0.0f, 0.0f, 32.0f);
    osc.m_fmSustain = reader.Number("indexSustain", 0.0f, 0.0f, 32.0f);
    osc.m_fmDecaySeconds = reader.Number("indexDecay", 0.3f, 0.001f, 60.0f);
    return osc;
}

// Reads a voice to its end even after an error, so that its other mistakes are reported in the
// same pass. The name is the palette key, or the name of the sound that holds a voice written in
// place.
std::shared_ptr<VoiceDesc> ReadVoice(const JsonFields& reader, std::string name)
{
    static const std::map<std::string, FilterType> kFilters = {{"lowpass", FilterType::LowPass},
                                                               {"highpass", FilterType::HighPass},
                                                               {"bandpass", FilterType::BandPass}};
    auto voice = std::make_shared<VoiceDesc>();
    voice->m_name = std::move(name);
    for (const JsonFields& osc : reader.Items("oscillators"))
    {
        voice->m_oscillators.push_back(ReadOscillator(osc));
    }
    if (voice->m_oscillators.empty())
    {
        reader.Error("oscillators", "a voice needs at least one oscillator");
    }
    // Without this object the envelope keeps the values VoiceDesc starts with. The defaults
    // written here count only when the object is present and lacks a key; filter and vibrato work
    // the same way.
    if (auto env = reader.Child("envelope"))
    {
        voice->m_envelope.m_attackSeconds = env->Number("attack", 0.005f, 0.0f, 30.0f);
        voice->m_envelope.m_decaySeconds = env->Number("decay", 0.2f, 0.001f, 60.0f);
        voice->m_envelope.m_sustain = env->Number("sustain", 0.7f, 0.0f, 1.0f);
        voice->m_envelope.m_releaseSeconds = env->Number("release", 0.2f, 0.0f, 30.0f);
    }
    if (auto filter = reader.Child("filter"))
    {
        voice->m_filter.m_type = ReadChoice(*filter, "type", kFilters, FilterType::LowPass);
        voice->m_filter.m_cutoffHz = filter->Number("cutoff", 20000.0f, 0.0f, 24000.0f);
        voice->m_filter.m_keyTrack = filter->Number("keyTrack", 0.0f, 0.0f, 64.0f);
        voice->m_filter.m_envAmountHz = filter->Number("envAmount", 0.0f, -20000.0f, 20000.0f);
        voice->m_filter.m_envDecaySeconds = filter->Number("envDecay", 0.2f, 0.001f, 60.0f);
        voice->m_filter.m_q = filter->Number("q", 0.707f, 0.1f, 20.0f);
    }
    if (auto vibrato = reader.Child("vibrato"))
    {
        voice->m_vibrato.m_rateHz = vibrato->Number("rate", 5.0f, 0.0f, 40.0f);
        voice->m_vibrato.m_depthCents = vibrato->Number("depth", 0.0f, 0.0f, 1200.0f);
        voice->m_vibrato.m_delaySeconds = vibrato->Number("delay", 0.0f, 0.0f, 30.0f);
    }
    voice->m_gain = reader.Number("gain", 1.0f, 0.0f, 8.0f);
    voice->m_pan = reader.Number("pan", 0.0f, -1.0f, 1.0f);
    voice->m_pitchStartRatio = reader.Number("pitchStart", 1.0f, 0.01f, 64.0f);
    voice->m_pitchGlideSeconds = reader.Number("pitchGlide", 0.0f, 0.0f, 30.0f);
    return voice;
}

// A voice field: a palette name, or a voice written in place.
std::shared_ptr<const VoiceDesc> ReadVoiceField(const JsonFields& reader, const VoicePalette& palette,
                                                const std::string& owner)
{
    // Text is looked up in the palette and shared with it. An object is read into a voice of its
    // own that never enters the palette, so two notes with the same voice written in place get two
    // descriptions. A null result has been reported, except that ReadVoice reports its own
    // mistakes and still returns a voice.
    if (reader.IsText("voice"))
    {
        const std::string name = reader.Text("voice");
        const auto found = palette.find(name);
        if (found == palette.end())
        {
            reader.Error("voice", "unknown voice \"" + name + "\"");
            return nullptr;
        }
        return found->second;
    }
    if (auto inline_ = reader.Child("voice"))
    {
        return ReadVoice(*inline_, owner);
    }
    reader.Error("voice", "is missing (a voice name or a voice)");
    return nullptr;
}

// A note name wins over a frequency: when both are given, the frequency is not read at all. A name
// that cannot be parsed is reported and gives the fallback.
float ReadPitch(const JsonFields& reader, std::string_view noteKey, std::string_view hzKey, float fallback)
{
    if (reader.Has(noteKey))
    {
        int midi = 0;
        std::string error;
        if (!ParseNoteName(reader.Text(noteKey), &midi, &error))
        {
            reader.Error(noteKey, error);
            return fallback;
        }
        return MidiToHz(midi);
    }
    return reader.Number(hzKey, fallback, 1.0f, 22000.0f);
}

// Appends one note, or a row of repeated ones, to the sound. Without a voice it adds nothing.
void ReadEffectNote(const JsonFields& reader, const VoicePalette& palette, SoundDesc& sound)
{
    const auto voice = ReadVoiceField(reader, palette, sound.m_name);
    if (!voice)
    {
        return;
    }
    // The sound takes a share in the voice, because a voice written in place has no other owner
    // once this function returns. A palette voice is added again for each note that uses it.
    sound.m_voices.push_back(voice);
    const float frequency = ReadPitch(reader, "note", "freq", 440.0f);
    NoteEvent note = MakeNote(*voice, reader.Number("start", 0.0f, 0.0f, kMaxSeconds),
                              reader.Number("length", 0.1f, 0.0f, kMaxSeconds), frequency,
                              reader.Number("velocity", 1.0f, 0.0f, 8.0f));
    // A glide time alone does nothing: an end pitch must be given. Without a time of its own, the
    // glide lasts as long as the note.
    if (reader.Has("noteEnd") || reader.Has("freqEnd"))
    {
        note.m_frequencyEndHz = ReadPitch(reader, "noteEnd", "freqEnd", frequency);
        note.m_glideSeconds =
            reader.Number("glide", static_cast<float>(note.m_lengthSeconds), 0.001f, kMaxSeconds);
    }
    note.m_pan = reader.Number("pan", 0.0f, -1.0f, 1.0f);
    note.m_hold = reader.Flag("hold", false);
    // A repeat lays out copies: each later, transposed and quieter than the one before.
    const int count = reader.Integer("repeat", 1, 1, 256);
    const float every = reader.Number("every", 0.1f, 0.0f, kMaxSeconds);
    const float stepSemitones = reader.Number("step", 0.0f, -48.0f, 48.0f);
    const float decay = reader.Number("decay", 1.0f, 0.0f, 2.0f);
    // Every copy starts from the same note and is changed by its number i, not by the copy before.
    // With 440 Hz, every 0.5, step 12 and decay 0.5, three copies start 0, 0.5 and 1 second after
    // the note's start, at 440, 880 and 1760 Hz, with 1, 0.5 and 0.25 of its velocity. The copy
    // with i = 0 is the note unchanged, even for a decay of 0.
    for (int i = 0; i < count; ++i)
    {
        NoteEvent copy = note;
        const float shift = std::pow(2.0f, stepSemitones * static_cast<float>(i) / 12.0f);
        copy.m_startSeconds += every * i;
        copy.m_frequencyHz *= shift;
        // The end pitch moves by the same ratio, so each copy glides over the same interval.
        copy.m_frequencyEndHz *= shift;
        copy.m_velocity *= std::pow(decay, static_cast<float>(i));
        // The seed is the note's place in the sound, counted from 1. Notes thus differ from each
        // other yet get the same seeds on each load; a note inserted earlier shifts the seeds
        // after it.
        copy.m_seed = static_cast<uint32_t>(sound.m_notes.size()) + 1U;
        sound.m_notes.push_back(copy);
    }
}

} // namespace

ReverbDesc ReadReverb(const JsonFields& owner)
{
    ReverbDesc reverb;
    // An empty object is not the same as none: it gives a mix of 0.2, while a missing one leaves
    // ReverbDesc as it starts.
    if (auto reader = owner.Child("reverb"))
    {
        reverb.m_mix = reader->Number("mix", 0.2f, 0.0f, 1.0f);
        reverb.m_room = reader->Number("room", 0.8f, 0.0f, 0.98f);
        reverb.m_damp = reader->Number("damp", 0.3f, 0.0f, 1.0f);
    }
    return reverb;
}

void ReadVoices(const JsonFields& root, VoicePalette& palette)
{
    root.AllowOnly({"voices"});
    const auto voices = root.Child("voices");
    if (!voices)
    {
        root.Error("voices", "is missing");
        return;
    }
    for (const std::string& name : voices->Keys())
    {
        if (auto reader = voices->Child(name))
        {
            // Replaces a voice already known by this name. Sounds read before keep the old one
            // through their own pointers.
            palette[name] = ReadVoice(*reader, name);
        }
    }
}

std::vector<SoundDesc> ReadEffects(const JsonFields& root, const VoicePalette& palette)
{
    std::vector<SoundDesc> sounds;
    root.AllowOnly({"sounds"});
    for (const JsonFields& reader : root.Items("sounds"))
    {
        // Mistakes in the notes, the reverb and voices written in place are reported through child
        // readers, so the check below relies on this count including theirs.
        const size_t errorsBefore = reader.ErrorCount();
        // A new field has to be listed here as well as read below.
        reader.AllowOnly({"name", "channels", "loop", "duration", "peak", "reverb", "notes"});
        SoundDesc sound;
        sound.m_name = reader.RequiredText("name");
        sound.m_channels = reader.Integer("channels", 1, 1, 2);
        sound.m_loop = reader.Flag("loop", false);
        sound.m_durationSeconds = reader.Number("duration", 0.0f, 0.0f, kMaxSeconds);
        sound.m_peak = reader.Number("peak", 0.8f, 0.0f, 1.0f);
        sound.m_reverb = ReadReverb(reader);
        // A duration of 0 stands for none given, which only a sound that does not loop may have.
        if (sound.m_loop && sound.m_durationSeconds <= 0.0)
        {
            reader.Error("duration", "a looping sound needs its duration");
        }
        for (const JsonFields& note : reader.Items("notes"))
        {
            ReadEffectNote(note, palette, sound);
        }
        // Also reached when every note failed for want of a voice, since such notes are not added.
        if (sound.m_notes.empty())
        {
            reader.Error("notes", "a sound needs at least one note");
        }
        if (reader.ErrorCount() == errorsBefore)
        {
            sounds.push_back(std::move(sound));
        }
    }
    return sounds;
}

} // namespace engine::synth
