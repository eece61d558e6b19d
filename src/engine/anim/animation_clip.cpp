/*
 * Reads animation clips from JSON, evaluates their curves and shares one loaded clip per asset.
 * animation_clip_of() is the way in for a playing component: it loads on first use through
 * read_animation_clip_file(), where ClipReader checks the document and fills the clip, and then
 * keeps the result in the asset's data slot. Problems are collected rather than thrown, and a
 * faulty file still gives a clip with the parts that could be read.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// Linear between two keys and constant outside them; without keys the result is a default Vector3.
// Keys have to be sorted by time. With keys (0,0,0) at 1 and (10,0,0) at 3, time 1.5 gives f =
// 0.25 and (2.5,0,0).
Vector3 TransformCurve::evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above rule out both ends, so next and
    // next - 1 are real keys.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys from a file have strictly rising times; the test keeps the division from 0 for curves
    // filled in some other way.
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    return Vector3::lerp_unclamped(a.value, b.value, f);
}

namespace {

using content::ContentError;
using content::json_path_index;
using content::json_path_key;
using content::JsonDocument;
using nlohmann::json;

// Walks one document and writes into the caller's clip and error list. It holds references only,
// so all three have to outlive it.
class ClipReader {
  public:
    ClipReader(const JsonDocument& doc, AnimationClip& out, std::vector<ContentError>& errors)
        : doc_(doc), out_(out), errors_(errors) {}

    void read() {
        const json& root = doc_.root();
        if (!root.is_object()) return error("$", "an animation clip is a JSON object");
        // Tells a given length of 0 from no length at all: a valid 0 is kept, while a missing or
        // refused one is derived from the keys.
        bool has_length = false;
        for (const auto& [key, value] : root.items()) {
            const std::string path = json_path_key("$", key);
            if (key == "length") {
                if (!value.is_number() || value.get<double>() < 0)
                    error(path, "expected a length in seconds, 0 or more");
                else
                    out_.length = value.get<float>(), has_length = true;
            } else if (key == "wrap_mode") {
                read_wrap_mode(value, path);
            } else if (key == "curves") {
                if (!value.is_array()) {
                    // Only this key is given up; the rest of the clip is still read.
                    error(path, "expected an array of curves");
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) read_curve(value[i], json_path_index(path, i));
            } else {
                error(path, "unknown key \"" + key + "\" (a clip has length, wrap_mode, curves)");
            }
        }
        // Runs after the loop because "length" and "curves" may come in either order. Curves
        // ending at 1.5 and 2 give at least 2. keys.back() is valid since read_curve() keeps no
        // curve without keys.
        if (!has_length)
            for (const TransformCurve& c : out_.curves)
                out_.length = std::max(out_.length, c.keys.back().time);
    }

  private:
    void error(const std::string& path, std::string message) {
        errors_.push_back(doc_.error(path, std::move(message)));
    }

    // A value that is not a string and an unknown name both end at the error below, and the clip
    // keeps the wrap mode it had.
    void read_wrap_mode(const json& v, const std::string& path) {
        if (v.is_string())
            for (const auto& [name, mode] : EnumNames<WrapMode>::values)
                if (name == v.get_ref<const std::string&>()) {
                    out_.wrap_mode = mode;
                    return;
                }
        error(path, "expected one of \"default\", \"once\", \"loop\", \"ping_pong\", \"clamp_forever\"");
    }

    // Reads one curve and adds it only if `sound` is still true at the end, so update() never
    // meets a half-read one. Reading goes on after a mistake, to report several in one pass.
    void read_curve(const json& v, const std::string& path) {
        if (!v.is_object()) return error(path, "expected a curve: {\"path\", \"property\", \"keys\"}");
        TransformCurve curve;
        bool has_property = false, has_keys = false, sound = true;
        for (const auto& [key, value] : v.items()) {
            const std::string at = json_path_key(path, key);
            if (key == "path") {
                if (value.is_string())
                    curve.path = value.get<std::string>();
                else
                    error(at, "expected a path of object names (a string)"), sound = false;
            } else if (key == "property") {
                const std::string p = value.is_string() ? value.get<std::string>() : std::string();
                if (p == "position")
                    curve.property = AnimatedProperty::position;
                else if (p == "rotation")
                    curve.property = AnimatedProperty::rotation;
                else if (p == "scale")
                    curve.property = AnimatedProperty::scale;
                else {
                    error(at, "expected \"position\", \"rotation\" or \"scale\"");
                    sound = false;
                }
                // Set for a bad value too, so it is not also reported as missing.
                has_property = true;
            } else if (key == "keys") {
                has_keys = true;
                // read_keys() stands first in the expression, so the keys are checked even when
                // the curve has already failed.
                sound = read_keys(value, at, curve.keys) && sound;
            } else {
                // An unknown key is reported, but the curve is still kept.
                error(at, "unknown key \"" + key + "\" (a curve has path, property, keys)");
            }
        }
        if (!has_property) error(path, "the curve names no property"), sound = false;
        if (!has_keys) error(path, "the curve has no keys"), sound = false;
        if (sound) out_.curves.push_back(std::move(curve));
    }

    // Stops at the first bad key and returns false; the keys read so far stay in the vector, and
    // the caller drops them with the curve.
    bool read_keys(const json& v, const std::string& path, std::vector<TransformCurve::Key>& keys) {
        if (!v.is_array() || v.empty()) {
            error(path, "expected an array of at least one key {\"time\": t, \"value\": [x, y, z]}");
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = json_path_index(path, i);
            const json& k = v[i];
            const json* time = k.is_object() && k.contains("time") ? &k.at("time") : nullptr;
            const json* value = k.is_object() && k.contains("value") ? &k.at("value") : nullptr;
            // Exactly two members are allowed, so a key with an extra or misspelt name is refused.
            if (!time || !value || k.size() != 2) {
                error(at, "expected a key {\"time\": t, \"value\": [x, y, z]}");
                return false;
            }
            if (!time->is_number() || time->get<double>() < 0) {
                error(json_path_key(at, "time"), "expected a time in seconds, 0 or more");
                return false;
            }
            const float t = time->get<float>();
            // Compared as floats, the form in which times are stored, so two times that differ
            // only beyond float precision are refused as equal. evaluate() relies on this order.
            if (!keys.empty() && t <= keys.back().time) {
                error(json_path_key(at, "time"), "key times must increase");
                return false;
            }
            if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() ||
                !(*value)[1].is_number() || !(*value)[2].is_number()) {
                error(json_path_key(at, "value"), "expected [x, y, z]");
                return false;
            }
            keys.push_back(
                {t, {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()}});
        }
        return true;
    }

    const JsonDocument& doc_;
    AnimationClip& out_;
    std::vector<ContentError>& errors_;
};

}  // namespace

// Never returns null: when the file cannot be loaded, the clip has its name and no curves, and the
// reason is in errors. Callers have to look there to tell success from failure.
std::shared_ptr<AnimationClip> read_animation_clip_file(const std::filesystem::path& file,
                                                        std::string display_name, std::string clip_name,
                                                        std::vector<content::ContentError>& errors) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(clip_name);
    ContentError parse_error;
    std::optional<JsonDocument> doc = content::load_json_file(file, std::move(display_name), &parse_error);
    if (!doc) {
        errors.push_back(std::move(parse_error));
        return clip;
    }
    ClipReader(*doc, *clip, errors).read();
    return clip;
}

// Null only when the reference has no asset. Later calls for the same asset return the same
// pointer, which Animation::add_clip() compares to recognise a clip it already has.
std::shared_ptr<const AnimationClip> animation_clip_of(const AnimationClipRef& ref) {
    const Asset* a = ref.asset();
    if (!a) return nullptr;
    auto* asset = const_cast<Asset*>(a);  // the cache slot is the only thing written
    // The cast is unchecked: the data slot of a clip's asset may hold nothing but an
    // AnimationClip.
    if (asset->data) return std::static_pointer_cast<const AnimationClip>(asset->data);
    // A clip is known by its file's name, also inside a sub-folder.
    const std::size_t slash = asset->name.rfind('/');
    // An asset named "doors/open" gives a clip called "open", the name to pass to
    // Animation::play().
    std::string name = slash == std::string::npos ? asset->name : asset->name.substr(slash + 1);
    std::shared_ptr<AnimationClip> clip;
    // An asset without a file gets an empty clip of its name, so it can still be played and simply
    // moves nothing.
    if (asset->file.empty()) {
        clip = std::make_shared<AnimationClip>();
        clip->name = std::move(name);
    } else {
        std::vector<content::ContentError> problems;
        clip = read_animation_clip_file(asset->file, asset->file.generic_string(), std::move(name), problems);
        World::report_to_current(problems);
    }
    // Stored even when the file had problems, so they are reported on the first load and not at
    // each use.
    asset->data = clip;
    return clip;
}

}  // namespace engine
