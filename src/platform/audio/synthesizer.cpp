/*
 * Turns a clip's description into samples. Synthesize runs each layer through AddLayer, which has
 * NotesOf read the note text into times and frequencies, AddTone add the notes and their partials
 * to a track of the layer's own, and Filter shape that track before it joins the mix. Echo and a
 * final fade then work on the whole mix. Nothing is kept between calls, and one noise generator is
 * passed down in layer order, so a clip gives the same samples each time.
 */
#include "platform/audio/synthesizer.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/core/random.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kLongestClip = 600;
/// A note has died away when it is this much of its first level.
constexpr float kSilence = 0.002f;
constexpr float kHeldRelease = 0.3f;
/// Whatever still sounds at the clip's end fades over this long, rather than click.
constexpr float kFinalFade = 0.01f;

struct Note {
    float start, seconds, frequency;
};

// The clamp keeps the product within an int: 600 seconds are 26,460,000 samples. Negative times
// count as 0.
int SampleCount(float seconds) {
    return static_cast<int>(std::clamp(seconds, 0.0f, kLongestClip) * kSampleRate);
}

float Interval(float semitones) {
    return std::exp2(semitones / 12);
}

/// Of a pitch such as "A4", "F#3" or "Bb5".
float FrequencyOf(std::string_view pitch) {
    // A letter's index is its distance from C in semitones. The dots stand for the black keys,
    // which is why '.' is refused as a letter. F#3 gives -12 + 5 + 1 - 9 = -15 semitones from A4,
    // about 185 Hz.
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    const std::size_t letter = pitch.size() < 2 || pitch[0] == '.' ? kOctave.npos : kOctave.find(pitch[0]);
    if (letter == kOctave.npos) throw FormatError(fmt::format("\"{}\" is no pitch", pitch));
    const int accidental = (pitch[1] == '#') - (pitch[1] == 'b');
    const float octave = ParseInt(pitch.substr(accidental == 0 ? 1 : 2));
    return 440 *
           Interval(12 * (octave - 4) + static_cast<int>(letter) + accidental - static_cast<int>(kOctave.find('A')));
}

std::vector<Note> NotesOf(const SoundLayer& layer, const AudioClip& clip) {
    const float beat = 60 / clip.tempo;
    std::vector<Note> notes;
    float time = layer.start;
    for (int round = 0; round < layer.repeat && time < clip.length; ++round) {
        if (layer.notes.empty()) {
            notes.push_back({time, beat, layer.frequency});
            time += beat;
        }
        std::istringstream words(layer.notes);
        for (std::string word; words >> word;) {
            if (word == "|") continue;
            const std::vector<std::string> pieces = Split(word, ':');
            // At tempo 120 a beat is 0.5 seconds, so "C4+E4:2" starts two notes together for 1
            // second, and "-:0.5" is a rest of 0.25.
            const float seconds = beat * (pieces.size() > 1 ? ParseFloat(pieces[1], InvariantCulture()) : 1);
            if (pieces[0] != "-") {
                for (const std::string& pitch : Split(pieces[0], '+'))
                    notes.push_back({time, seconds, FrequencyOf(pitch)});
            }
            time += seconds;
        }
    }
    return notes;
}

/// `phase` is in [0, 1).
float WaveAt(Waveform wave, float phase, Random& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTurn * phase);
        case Waveform::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
        case Waveform::Square: return phase < 0.5f ? 1 : -1;
        case Waveform::Saw: return 2 * phase - 1;
        case Waveform::Noise: return noise.Range(-1.0f, 1.0f);
    }
    return 0;
}

/// Adds one partial of a note: `ratio` times its frequency, at `level` times the layer's gain.
void AddTone(std::vector<float>& track, const SoundLayer& layer, const Note& note, float ratio, float level,
             Random& noise) {
    const bool held = layer.decay <= 0;
    // A held note lasts its written time plus the release. A decaying one ignores that time, and
    // its higher partials die sooner: ratio 4 halves the decay.
    const int count = std::max(1, SampleCount(held ? note.seconds + kHeldRelease : layer.decay / std::sqrt(ratio)));
    const float attack = std::max(1, SampleCount(layer.attack)), release = SampleCount(kHeldRelease);
    const float fall = held ? 1 : std::pow(kSilence, 1.0f / count);
    const double glide = std::exp2(layer.slide / 12.0 / count);
    double step = note.frequency * ratio * Interval(layer.transpose) / kSampleRate, phase = 0;
    // Half a turn per sample is half the sample rate, above which a tone would fold back as a
    // false lower one. Written as a negation, the test also turns away NaN.
    if (!(step < 0.5)) return;

    float amplitude = layer.gain * level;
    // A note that starts past the track makes end negative, and the loop does not run.
    const int first = SampleCount(note.start), end = std::min<int>(count, std::ssize(track) - first);
    float* samples = track.data();
    for (int i = 0; i < end; ++i) {
        float envelope = i < attack ? i / attack : 1;
        if (held && count - i < release) envelope *= (count - i) / release;
        samples[first + i] += amplitude * envelope * WaveAt(layer.wave, static_cast<float>(phase), noise);
        amplitude *= fall;
        step *= glide;
        phase += step;
        // Uses floor rather than a plain - 1, as a rising slide can carry step past 1.
        if (phase >= 1) phase -= std::floor(phase);
    }
}

/// One pole, which keeps what lies below the cut-off or what lies above it.
void Filter(std::vector<float>& track, float cutOff, bool keepsLow) {
    const float pull = 1 - std::exp(-kTurn * cutOff / kSampleRate);
    float low = 0;
    for (float& sample : track) {
        low += pull * (sample - low);
        if (std::abs(low) < 1e-20f) low = 0;  // denormal numbers are very slow
        sample = keepsLow ? low : sample - low;
    }
}

void AddLayer(std::vector<float>& mix, const SoundLayer& layer, const AudioClip& clip, Random& noise) {
    std::vector<float> track(mix.size());
    for (const Note& note : NotesOf(layer, clip)) {
        AddTone(track, layer, note, 1, 1, noise);
        for (const Vec2& partial : layer.partials) {
            if (partial.x > 0) AddTone(track, layer, note, partial.x, partial.y, noise);
        }
    }
    // Two passes of one pole fall off twice as steeply as one. A cut-off of 0 leaves that filter
    // out.
    for (int pole = 0; pole < 2; ++pole) {
        if (layer.lowPass > 0) Filter(track, layer.lowPass, true);
        if (layer.highPass > 0) Filter(track, layer.highPass, false);
    }
    std::ranges::transform(mix, track, mix.begin(), std::plus());
}

}  // namespace

std::vector<float> Synthesize(const AudioClip& clip) {
    std::vector<float> mix(SampleCount(clip.length));
    Random noise(1);
    try {
        if (clip.tempo <= 0) throw FormatError("the tempo must be above 0");
        for (const SoundLayer& layer : clip.layers) AddLayer(mix, layer, clip, noise);
    } catch (const FormatError& error) {
        throw ContentError(fmt::format("{}.jsonc: {}", clip.AssetName(), error.what()));
    }
    if (const std::size_t delay = SampleCount(clip.echo.x); delay > 0) {
        // Reading the mix while it is being changed makes echoes echo: with y = 0.5 a click
        // returns at 0.5, then at 0.25. Echoes past the clip's end are lost, since the mix does
        // not grow.
        for (std::size_t i = delay; i < mix.size(); ++i) mix[i] += clip.echo.y * mix[i - delay];
    }
    const int fade = std::min<int>(SampleCount(kFinalFade), mix.size());
    for (int i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fade;
    return mix;
}

}  // namespace Norvane::Engine
