/*
 * Checks the audio side at three depths: when a source counts as playing, which gain each voice is
 * given, and the samples themselves. The voice tests replace the device with RecordingOutput, the
 * device tests choose an SDL driver through the environment, and the sample tests call Synthesize
 * without any device. The driver has to be set before OpenDevice. The sources play a clip of one
 * second that the fixture puts into the content before it loads the scene.
 */
#include "platform/audio/audio.h"

#include <SDL.h>

#include "platform/audio/audio_output.h"
#include "platform/audio/synthesizer.h"
#include "platform/io/files.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

// The largest absolute value, so a negative swing counts as much as a positive one. An empty span
// gives 0.
float PeakOf(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::abs(sample) <= peak ? peak : std::abs(sample);
    return peak;
}

struct RecordingOutput : IAudioOutput {
    using Clip = std::shared_ptr<AudioClip>;

    void Prepare(const Clip&) override {}
    void Start(std::int64_t voice, const Clip&, float gain, bool) override { gains[voice] = gain; }
    void Adjust(std::int64_t voice, float gain, bool paused) override { gains[voice] = paused ? 0 : gain; }
    void Stop(std::int64_t voice) override { gains.erase(voice); }

    // Holds the voices that sound now, each with its latest gain: Stop removes the entry, and a
    // paused voice stays in with a gain of 0. The map is ordered by voice number.
    std::map<std::int64_t, float> gains;
};

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        RegisterAudioTypes(GetTypes());
        GetContent().Put("sounds/beep.jsonc", R"({"length": 1, "layers": [{"notes": "A4", "gain": 0.6, "decay": 0}]})");
        Load(R"([{"name": "Player", "components": {"AudioSource":
                  {"clip": "sounds/beep", "group": {"volumeParameter": "MusicVolume"}}}}])");
    }
    // The environment outlasts the fixture, so a driver chosen here would otherwise reach the next
    // test.
    ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

    static AudioSource& Source() { return Get<AudioSource>("Player"); }
};

TEST_F(AudioTest, WithoutADeviceAClipPlaysForItsLengthNotCountingPauses) {
    // SDL has no driver of this name, so opening fails and the mixer must carry on without a
    // device.
    setenv("SDL_AUDIODRIVER", "none", 1);
    GetModule<AudioMixer>().OpenDevice();
    EXPECT_THAT(logLines, testing::Contains(testing::HasSubstr("without sound")));
    EXPECT_EQ(Source().Clip()->Name(), "beep");

    Source().Play();
    Run(0.5);
    Source().Pause();
    Run(3);
    EXPECT_FALSE(Source().IsPlaying());
    Source().Resume();
    // 0.5 s before the pause and 0.45 s after it make 0.95 s of a clip of 1 s; the next 0.1 s
    // passes its end. The 3 s of pause don't count.
    Run(0.45);
    EXPECT_TRUE(Source().IsPlaying());
    Run(0.1);
    EXPECT_FALSE(Source().IsPlaying());

    Source().SetLoop(true);
    Source().Play();
    Run(3);
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndFollowTheMixerThePauseAndTheirSource) {
    auto output = std::make_unique<RecordingOutput>();
    // Taken before the move. Moving the pointer leaves the output where it is, so the reference
    // stays good while the mixer keeps it.
    const auto& gains = output->gains;
    GetModule<AudioMixer>().SetOutput(std::move(output));
    Source().Play();
    Source().Play();
    Source().PlayOneShot(FindAudioClip("beep"), 0.5f);
    GetModule<AudioMixer>().SetParameter("MusicVolume", -20);
    GetModule<AudioMixer>().SetParameter("EffectsVolume", -80);
    Frames();
    using testing::_, testing::FloatNear, testing::Pair;
    // Two voices, not three: the second Play replaces the first, and only the one-shot adds to it.
    // -20 dB is a factor of 0.1, and the one-shot's scale of 0.5 makes 0.05. The effects volume
    // belongs to another group and changes neither.
    EXPECT_THAT(gains, testing::ElementsAre(Pair(_, FloatNear(0.1f, 1e-5f)), Pair(_, FloatNear(0.05f, 1e-5f))));

    runtime->SetPaused(true);
    EXPECT_THAT(gains, testing::Each(Pair(_, 0)));
    Object("Player").SetActive(false);
    EXPECT_THAT(gains, testing::IsEmpty());
}

TEST_F(AudioTest, ManyVoicesAtOnceReachTheDeviceWithoutClipping) {
    // SDL's disk driver writes what a device would play to this file, as raw samples.
    const auto recording = dataFolder.Path() / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    GetModule<AudioMixer>().OpenDevice();
    for (int i = 0; i < 8; ++i) Source().PlayOneShot(FindAudioClip("beep"));

    float peak = 0;
    // The device runs in real time, not on the test's frames, so this polls for up to 20 s. Each
    // read starts at the head of the growing file, and the division drops a sample that is only
    // partly written.
    for (int tries = 0; peak < 0.9f && tries < 2000; ++tries) {
        SDL_Delay(10);
        const std::string bytes = ReadFile(recording);
        peak = PeakOf({reinterpret_cast<const float*>(bytes.data()), bytes.size() / sizeof(float)});
    }
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 1);
}

TEST_F(AudioTest, NotesSoundAtTheirPitchAndTime) {
    GetContent().Put("sounds/tune.jsonc", R"({"length": 2, "layers": [{"notes": "-:0.5 | Bb3:2", "decay": 0}]})");
    const std::vector<float> samples = Synthesize(*FindAudioClip("tune"));
    EXPECT_EQ(PeakOf({samples.data(), kSampleRate / 2}), 0);
    int cycles = 0;
    // Counts upward zero crossings over the second second, one for each cycle; Bb3 is about 233
    // Hz. The silent half second before it is the rest, written "-:0.5".
    for (int i = kSampleRate; i < 2 * kSampleRate; ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(cycles, 233, 1);

    GetContent().Put("sounds/broken.jsonc", R"({"length": 1, "layers": [{"notes": "H4"}]})");
    EXPECT_THAT([] { Synthesize(*FindAudioClip("broken")); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("sounds/broken.jsonc")));
}

TEST_F(AudioTest, NoShippedSoundIsSilentClipsOrIsCutOff) {
    Restart();
    const std::vector<std::string> paths = GetContent().List("sounds");
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const std::vector<float> samples = Synthesize(*FindAudioClip(std::filesystem::path(path).stem().string()));
        const float peak = PeakOf(samples);
        EXPECT_GT(peak, 0.08f) << path;
        EXPECT_LT(peak, 0.7f) << path;
        // The last hundredth of a second must have faded below a twentieth of the peak: under 0.03
        // for a peak of 0.6.
        EXPECT_LT(PeakOf(std::span(samples).last(kSampleRate / 100)), peak / 20) << path;
    }
}

}  // namespace
}  // namespace Norvane::Testing
