// Internal to engine/audio: the sound files' JSON read into synthesiser descriptions. A description
// with any error is left out (the error lines say why); the caller renders the rest.
#pragma once

#include "engine/audio/synth_music.h"
#include "engine/core/json_fields.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine::synth {

using VoicePalette = std::map<std::string, std::shared_ptr<const VoiceDesc>, std::less<>>;

/// The "reverb" object of a sound or a piece (none: a dry sound).
ReverbDesc ReadReverb(const JsonFields& owner);
/// {"voices": {"name": {...}, ...}} into the palette.
void ReadVoices(const JsonFields& root, VoicePalette& palette);
/// {"sounds": [...]}: the effects that read without error.
std::vector<SoundDesc> ReadEffects(const JsonFields& root, const VoicePalette& palette);
/// One piece of music; nothing when it has an error.
std::optional<PieceDesc> ReadPiece(const JsonFields& root, const VoicePalette& palette);

} // namespace engine::synth
