/*
 * Header data of a clip is read from its sound file on the first request and kept in the asset's
 * data slot, where later requests find it. A failed read is kept too, as a placeholder, so it is
 * neither retried nor reported again. Names become references through the current world's assets.
 */
#include "engine/audio/audio_clip.h"

#include <memory>
#include <sstream>

#include "engine/audio/sound_file.h"
#include "engine/core/json_source.h"
#include "engine/core/world.h"

namespace engine {

const AudioClipInfo& audio_clip_info(const AudioClipRef& clip) {
    // Length is set to 0 here because the default is the placeholder's one second.
    static const AudioClipInfo none{.length = 0};
    const Asset* a = clip.asset();
    if (!a) return none;
    auto* asset = const_cast<Asset*>(a);  // the cache slot is the only thing written
    if (!asset->data) {
        auto info = std::make_shared<AudioClipInfo>();
        // A placeholder (no file) was reported when content named it.
        if (!asset->file.empty()) {
            SoundFile file;
            std::string error;
            if (read_sound_file(*asset, file, error)) {
                const SoundHeader& h = file.header;
                info->length = static_cast<float>(h.seconds);
                info->channels = h.channels;
                info->frequency = h.frequency;
                info->samples = h.frames;
                info->placeholder = false;
            } else {
                // A content error of the run, named by its path as validation names it.
                content::ContentError problem;
                problem.file = asset->file.generic_string();
                const std::string label = file.label + ": ";
                std::ostringstream message;
                // problem.file already names the file, so a leading label is cut from the message.
                message << (error.starts_with(label) ? error.substr(label.size()) : error)
                        << "; it plays as a " << AudioClipInfo::placeholder_length << " s placeholder";
                problem.message = message.str();
                World::report_to_current({problem});
            }
        }
        asset->data = info;
    }
    // This cast relies on the slot of an audio clip asset holding nothing but an AudioClipInfo.
    return *static_cast<const AudioClipInfo*>(asset->data.get());
}

AudioClipRef load_audio_clip(std::string_view name) {
    World* w = World::current_or_null();
    if (!w) return {};
    return AudioClipRef(w->assets().get(AssetKind::audio_clip, name));
}

}  // namespace engine
