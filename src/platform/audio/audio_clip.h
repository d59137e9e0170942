#pragma once

#include "platform/scene/content.h"

namespace Norvane::Engine {

NAMED_ENUM(Waveform, Sine, Triangle, Square, Saw, Noise);

/// One voice of a sound: an instrument, and the notes that it plays. See docs/sound.md.
struct SoundLayer {
    void Fields(FieldList& field);

    Waveform wave = Waveform::Sine;
    /// Overtones, each a frequency ratio and a level; the higher ones die away sooner.
    std::vector<Vec2> partials;
    /// In hertz, of the one note of a layer without `notes`.
    float frequency = 440;
    /// "C4 E4:2 - G3+B3:0.5": pitches or chords or rests, each of one beat unless it says otherwise.
    std::string notes;
    int repeat = 1;
    /// In semitones: added to every note, and how far each glides while it sounds.
    float transpose = 0, slide = 0;
    float gain = 0.3f;
    // In seconds.
    float start = 0, attack = 0.004f;
    /// How long a note takes to die away; 0 holds each for its beats.
    float decay = 0.2f;
    // In hertz; 0 is no filter.
    float lowPass = 0, highPass = 0;
};

/// A sound or a tune: a recipe in content/sounds/, which becomes samples only when there is an output to play it.
/// In content: `"clip": "sounds/ui_button_click"`.
class AudioClip : public Asset {
public:
    void Fields(FieldList& field) override;

    /// The file's name without its folders: "ui_button_click".
    std::string Name() const;
    float Length() const { return length; }

    /// In seconds.
    float length = 0;
    /// Beats a minute.
    float tempo = 60;
    /// The delay in seconds and the level of a repeating echo.
    Vec2 echo{0};
    /// Each playing is up to this many semitones off, so that a sound heard many times a second does not drill.
    float pitchSpread = 0;
    std::vector<SoundLayer> layers;
};

/// The clip in content/sounds/<name>.jsonc; null when there is none.
std::shared_ptr<AudioClip> FindAudioClip(std::string_view name);

}  // namespace Norvane::Engine
