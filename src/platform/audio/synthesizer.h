#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace Norvane::Engine {

constexpr int kSampleRate = 44100;

/// The clip's samples, of one channel; full scale is 1, and nothing limits them. Any thread may call it.
/// Throws `ContentError`, naming the clip, for notes that cannot be read.
std::vector<float> Synthesize(const AudioClip& clip);

}  // namespace Norvane::Engine
