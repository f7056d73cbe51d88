/*
 * Turns the JSON of one piece of music into a PieceDesc, or into nothing if any part of it has an
 * error. ReadPiece reads the general fields first, then the sections with their chords, checks the
 * total length, and reads the parts last. That order matters: chord lines are parsed with the
 * beats per bar, and patterns are checked against the sections. A part's patterns are stored by
 * section name, whether it writes one text for several sections or one for each.
 */
#include "engine/audio/sound_files.h"

#include <cmath>
#include <cstdio>

namespace engine::synth {
namespace {

/// As long as the longest effect may be.
constexpr double kMaxPieceSeconds = 600.0;

// Built on first use and returned by reference, so the iterators ReadParts gets from separate
// calls belong to the same map and can be compared.
const std::map<std::string, PartKind>& Kinds()
{
    static const std::map<std::string, PartKind> kKinds = {
        {"melody", PartKind::Melody}, {"pad", PartKind::Pad},   {"arpeggio", PartKind::Arpeggio},
        {"stabs", PartKind::Stabs},   {"bass", PartKind::Bass}, {"drums", PartKind::Drums}};
    return kKinds;
}

// Picks the parser for the kind of part. Only arpeggios, stabs and drums use stepBeats; the
// parsers for melody and bass are not given it.
bool ParsePartPattern(PartKind kind, const std::string& text, double stepBeats, Pattern* pattern,
                      std::string* error)
{
    switch (kind)
    {
    case PartKind::Melody:
        return ParseMelody(text, pattern, error);
    case PartKind::Arpeggio:
        return ParseArpeggio(text, stepBeats, pattern, error);
    case PartKind::Stabs:
    case PartKind::Drums:
        return ParseSteps(text, stepBeats, pattern, error);
    case PartKind::Bass:
        return ParseBassLine(text, pattern, error);
    case PartKind::Pad:
        break;
    }
    // A pad has no pattern to parse: its text is ignored, and it gets a length of one beat and
    // succeeds.
    pattern->m_lengthBeats = 1.0;
    return true;
}

// Needs m_beatsPerBar to be set already. A faulty section is reported and left out, so a form that
// names it draws a second error below.
void ReadSections(const JsonFields& root, PieceDesc& piece)
{
    const auto sections = root.Child("sections");
    if (!sections)
    {
        root.Error("sections", "is missing");
        return;
    }
    for (const std::string& name : sections->Keys())
    {
        SectionDesc section;
        std::string error;
        // The type is tested first, so a value that is not text gets this one error and is never
        // parsed.
        if (!sections->IsText(name))
        {
            sections->Error(name, "is not a chord line (like \"C | Am | F G\")");
        }
        else if (!ParseChordBars(sections->Text(name), piece.m_beatsPerBar, &section.m_chords,
                                 &section.m_bars, &error))
        {
            sections->Error(name, error);
        }
        else
        {
            piece.m_sections[name] = std::move(section);
        }
    }
    // The order of playing. A name may stand here several times, and a section the form does not
    // name is no error.
    piece.m_form = root.Texts("form");
    if (piece.m_form.empty())
    {
        root.Error("form", "is missing (the order of the sections)");
    }
    for (const std::string& name : piece.m_form)
    {
        if (piece.m_sections.find(name) == piece.m_sections.end())
        {
            root.Error("form", "section \"" + name + "\" is not in sections");
        }
    }
}

// Parses text and stores it for one section. The key tells where an error is reported: it is
// "pattern" when sections share a text, and the section's own name when each has one.
void AddPattern(const JsonFields& reader, const std::string& key, const std::string& text,
                const PieceDesc& piece, const std::string& section, PartDesc& part, double stepBeats)
{
    Pattern pattern;
    std::string error;
    if (!ParsePartPattern(part.m_kind, text, stepBeats, &pattern, &error))
    {
        reader.Error(key, error);
        return;
    }
    const auto found = piece.m_sections.find(section);
    if (found == piece.m_sections.end())
    {
        reader.Error(key, "section \"" + section + "\" is not in sections");
        return;
    }
    const double sectionBeats = found->second.m_bars * piece.m_beatsPerBar;
    // A melody must fill its section exactly: 4 bars of 4 beats need 16 beats, and 15.5 are
    // refused. The other kinds may have any length. The tolerance is for lengths such as thirds of
    // a beat, whose floating-point sum is not exact.
    if (part.m_kind == PartKind::Melody && std::fabs(pattern.m_lengthBeats - sectionBeats) > 1e-6)
    {
        char message[160];
        // snprintf cuts the message to the buffer, so a long section name shortens the text
        // instead of running past its end.
        std::snprintf(message, sizeof message, "the notes last %g beats, section \"%s\" lasts %g",
                      pattern.m_lengthBeats, section.c_str(), sectionBeats);
        reader.Error(key, message);
        return;
    }
    // Replaces the pattern if the section was listed twice.
    part.m_patterns[section] = std::move(pattern);
}

void ReadPartPatterns(const JsonFields& reader, const PieceDesc& piece, PartDesc& part)
{
    const double stepBeats = reader.Number("step", 0.25f, 1.0f / 64.0f, 16.0f);
    std::vector<std::string> sections = reader.Texts("in");
    // Without "in", the part plays in each section that was read without error.
    if (sections.empty())
    {
        for (const auto& [name, section] : piece.m_sections)
        {
            sections.push_back(name);
        }
    }
    // Pads take this way even without a pattern field. One melody text shared by sections of 4 and
    // 8 bars cannot fit both, so AddPattern reports at least one of them.
    if (part.m_kind == PartKind::Pad || reader.IsText("pattern"))
    {
        const std::string text = reader.Text("pattern");
        if (part.m_kind != PartKind::Pad && text.empty())
        {
            reader.Error("pattern", "is empty");
        }
        for (const std::string& section : sections)
        {
            AddPattern(reader, "pattern", text, piece, section, part, stepBeats);
        }
        return;
    }
    // Here the keys name the sections, so "in" has no effect.
    const auto bySection = reader.Child("pattern");
    if (!bySection)
    {
        reader.Error("pattern", "is missing (a pattern, or one per section)");
        return;
    }
    for (const std::string& section : bySection->Keys())
    {
        if (!bySection->IsText(section))
        {
            bySection->Error(section, "is not a pattern string");
            continue;
        }
        AddPattern(*bySection, section, bySection->Text(section), piece, section, part, stepBeats);
    }
}

// A part with an unknown kind or voice is reported and skipped, and the next ones are still read
// so that their mistakes show too. Unlike an effect's note, a part takes its voice by name only.
void ReadParts(const JsonFields& root, const VoicePalette& palette, PieceDesc& piece)
{
    for (const JsonFields& reader : root.Items("parts"))
    {
        PartDesc part;
        const std::string kind = reader.RequiredText("kind");
        const auto found = Kinds().find(kind);
        if (found == Kinds().end())
        {
            reader.Error("kind", "\"" + kind + "\" is not melody, pad, arpeggio, stabs, bass or drums");
            continue;
        }
        part.m_kind = found->second;
        if (reader.IsText("voice"))
        {
            const auto voice = palette.find(reader.Text("voice"));
            if (voice == palette.end())
            {
                reader.Error("voice", "unknown voice \"" + reader.Text("voice") + "\"");
                continue;
            }
            part.m_voice = voice->second;
        }
        else
        {
            reader.Error("voice", "is missing (the name of a voice)");
            continue;
        }
        // The default octave depends on the kind, so m_kind must be set before this: 2 for a bass,
        // 4 for the others.
        part.m_octave = reader.Integer("octave", part.m_kind == PartKind::Bass ? 2 : 4, 0, 8);
        part.m_transpose = reader.Integer("transpose", 0, -48, 48);
        part.m_velocity = reader.Number("velocity", 1.0f, 0.0f, 4.0f);
        part.m_gate = reader.Number("gate", 0.9f, 0.05f, 4.0f);
        // Optional; without it, or when the name cannot be parsed, m_frequencyHz stays as PartDesc
        // starts it.
        if (reader.Has("note"))
        {
            int midi = 0;
            std::string error;
            if (ParseNoteName(reader.Text("note"), &midi, &error))
            {
                part.m_frequencyHz = MidiToHz(midi);
            }
            else
            {
                reader.Error("note", error);
            }
        }
        ReadPartPatterns(reader, piece, part);
        // Added even when its patterns had errors: ReadPiece then drops the whole piece by its
        // error count.
        piece.m_parts.push_back(std::move(part));
    }
}

} // namespace

std::optional<PieceDesc> ReadPiece(const JsonFields& root, const VoicePalette& palette)
{
    // Compared at the end rather than with zero, so errors reported earlier through the same count
    // do not cost this piece.
    const size_t errorsBefore = root.ErrorCount();
    root.AllowOnly(
        {"name", "tempo", "beatsPerBar", "swing", "peak", "humanize", "reverb", "sections", "form", "parts"});
    PieceDesc piece;
    piece.m_name = root.RequiredText("name");
    piece.m_tempoBpm = root.Number("tempo", 100.0f, 20.0f, 300.0f);
    piece.m_beatsPerBar = root.Integer("beatsPerBar", 4, 1, 16);
    piece.m_swing = root.Number("swing", 0.0f, 0.0f, 1.0f);
    piece.m_peak = root.Number("peak", 0.6f, 0.0f, 1.0f);
    if (auto humanize = root.Child("humanize"))
    {
        piece.m_humanizeMs = humanize->Number("ms", 0.0f, 0.0f, 50.0f);
        piece.m_humanizeVelocity = humanize->Number("velocity", 0.0f, 0.0f, 0.5f);
    }
    piece.m_reverb = ReadReverb(root);
    // Comes after beatsPerBar, which the chord lines need, and before ReadParts, which needs the
    // bars of each section.
    ReadSections(root, piece);
    // A piece is rendered whole at start: like an effect, it may not last longer than kMaxPieceSeconds.
    double beats = 0.0;
    for (const std::string& name : piece.m_form)
    {
        const auto found = piece.m_sections.find(name);
        // A section the form names but the piece lacks counts as 0 beats; ReadSections has already
        // reported it.
        beats += found != piece.m_sections.end() ? found->second.m_bars * piece.m_beatsPerBar : 0.0;
    }
    // At tempo 100 with 4 beats to the bar, 250 bars are 1000 beats or 600 seconds, which is still
    // accepted; 251 bars make 602.4 seconds and are refused.
    const double seconds = beats * 60.0 / piece.m_tempoBpm;
    if (seconds > kMaxPieceSeconds)
    {
        char message[160];
        std::snprintf(message, sizeof message,
                      "the piece lasts %.0f s, more than the %.0f s a piece may last", seconds,
                      kMaxPieceSeconds);
        root.Error("form", message);
        // Returns before the parts are read, so mistakes in them are not reported for a piece that
        // is too long.
        return std::nullopt;
    }
    ReadParts(root, palette, piece);
    if (root.ErrorCount() != errorsBefore)
    {
        return std::nullopt;
    }
    return piece;
}

} // namespace engine::synth
