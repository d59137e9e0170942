/*
 * Lists the content fields of a sound and its layers, and finds sounds by their name under
 * "sounds/".
 */
#include "platform/audio/audio_clip.h"

namespace Norvane::Engine {

void SoundLayer::Fields(FieldList& field) {
    field("wave", wave);
    field("partials", partials);
    field("frequency", frequency);
    field("notes", notes);
    field("repeat", repeat);
    field("transpose", transpose);
    field("slide", slide);
    field("gain", gain);
    field("start", start);
    field("attack", attack);
    field("decay", decay);
    field("lowPass", lowPass);
    field("highPass", highPass);
}

void AudioClip::Fields(FieldList& field) {
    field("length", length);
    field("tempo", tempo);
    field("echo", echo);
    field("pitchSpread", pitchSpread);
    field("layers", layers);
}

// Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole name is returned.
// "sounds/ui/click" gives "click".
std::string AudioClip::Name() const {
    return AssetName().substr(AssetName().rfind('/') + 1);
}

std::shared_ptr<AudioClip> FindAudioClip(std::string_view name) {
    return GetContent().FindAsset<AudioClip>("sounds/" + std::string(name));
}

}  // namespace Norvane::Engine
