/*
 * Turns a JSON input script into events ordered by frame and applies single events to a running
 * world. Both parse_input_script and load_input_script end in from_document, where a ScriptReader
 * checks the entries and gathers messages, going on after a bad event so that one pass reports
 * several. A pilot event holds legs and a leg can wrap an untimed event, so event, pilot and leg
 * call one another. Later, apply_input_event carries out one event at a time, except pilot events,
 * which it refuses.
 */
#include "input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/field_traits.h"
#include "engine/core/world.h"

namespace heli {

using engine::content::ContentError;
using engine::content::json_path_index;
using engine::content::json_path_key;
using nlohmann::json;

namespace {

// Checks one document. A reading method that fails has already added its message, so callers just
// pass the failure on without adding a second one. It keeps references, so the document and the
// error list must outlive it.
class ScriptReader {
  public:
    ScriptReader(const engine::content::JsonDocument& doc, std::vector<std::string>& errors)
        : doc_(doc), errors_(errors) {}

    // The path is a JSON path starting at "$"; the document uses it to find the place in the file
    // that the message names.
    void fail(const std::string& path, const std::string& message) {
        errors_.push_back(doc_.error(path, message).format());
    }

    // Takes integers as well as fractions. `out` is written before the finite test, so its value
    // must not be used after a false.
    bool number(const json& v, const std::string& path, double& out) {
        if (!v.is_number()) {
            fail(path, "expected a number, found " + engine::json_type_name(v));
            return false;
        }
        out = v.get<double>();
        if (!std::isfinite(out)) {
            fail(path, "expected a finite number");
            return false;
        }
        return true;
    }
    bool string(const json& v, const std::string& path, std::string& out) {
        // The type test has to come first: get_ref throws on a value that is not a string.
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            fail(path, "expected an object name (a non-empty string), found " + engine::json_type_name(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }

    // Returned as text so that an event can still name its place once the document is gone.
    std::string where(const std::string& path) const {
        auto pos = doc_.position(path);
        return doc_.file() + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
    }

    // The keys of an object in file order, so that a second event in one entry is reported where
    // it was written.
    std::vector<std::string> keys_in_order(const json& e, const std::string& path) const {
        std::vector<std::pair<engine::content::SourcePos, std::string>> keys;
        // The library walks an object's keys in alphabetical order. For {"slider": ..., "click":
        // ...} it gives click first, and sorting by line and column puts slider back in front.
        for (const auto& [key, value] : e.items())
            keys.emplace_back(doc_.position(json_path_key(path, key)), key);
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return a.first.line != b.first.line ? a.first.line < b.first.line
                                                : a.first.column < b.first.column;
        });
        std::vector<std::string> out;
        for (auto& k : keys) out.push_back(std::move(k.second));
        return out;
    }

    // A timed event has "at"; a pilot's one-shot leg has none and no pilot of its own.
    std::optional<InputEvent> event(const json& e, const std::string& path, bool timed = true) {
        // The checks run in the order time, event name, stray "value", then the data for that
        // kind. The first problem ends the entry with one message.
        if (!e.is_object()) {
            fail(path, "an event is an object, found " + engine::json_type_name(e));
            return std::nullopt;
        }
        InputEvent ev;
        ev.where = where(path);
        if (timed) {
            if (!e.contains("at")) {
                fail(path, "an event needs \"at\" (seconds since the run began)");
                return std::nullopt;
            }
            if (!number(e.at("at"), json_path_key(path, "at"), ev.at)) return std::nullopt;
            // Comes before the conversion to an unsigned frame number, which a negative or huge
            // time would not survive.
            if (ev.at < 0 || ev.at > 1e6) {
                fail(json_path_key(path, "at"), "\"at\" must be between 0 and 1000000 seconds");
                return std::nullopt;
            }
            // Rounds to the nearest frame, with halves going to the even one: at 25 frames a
            // second, 0.5 s is 12.5 and becomes frame 12, while 1.5 s is 37.5 and becomes 38.
            ev.frame = static_cast<std::uint64_t>(std::nearbyint(ev.at * kScriptFrameRate));
        } else if (e.contains("at")) {
            fail(json_path_key(path, "at"),
                 "a pilot's leg has no \"at\": it is applied when the previous leg ends");
            return std::nullopt;
        }

        // "pilot" is not in this table because it is allowed only in timed events; the loop below
        // treats it separately. A name added here also belongs in one_shot in leg(), or a pilot's
        // leg cannot use it.
        static const std::pair<const char*, InputEvent::Kind> kinds[] = {
            {"tilt", InputEvent::Kind::tilt},
            {"press", InputEvent::Kind::press},
            {"release", InputEvent::Kind::release},
            {"click", InputEvent::Kind::click},
            {"slider", InputEvent::Kind::slider},
            {"touch", InputEvent::Kind::touch},
            {"key_down", InputEvent::Kind::key_down},
            {"key_up", InputEvent::Kind::key_up},
            {"tap_screen_texture", InputEvent::Kind::tap_screen_texture},
            {"app_pause", InputEvent::Kind::app_pause},
        };
        // Points to the name of the event once one is seen. It detects a second event and later
        // serves as the key of the data.
        const char* found = nullptr;
        for (const std::string& key : keys_in_order(e, path)) {
            // These two accompany an event and do not count as one.
            if (key == "at" || key == "value") continue;
            auto it = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto& k) { return key == k.first; });
            // In a leg, where `timed` is false, "pilot" skips this branch and gets its own message
            // below.
            if (it == std::end(kinds) && key == "pilot" && timed) {
                if (found) {
                    fail(json_path_key(path, key),
                         "one event per entry (this one already has \"" + std::string(found) + "\")");
                    return std::nullopt;
                }
                found = "pilot";
                ev.kind = InputEvent::Kind::pilot;
                continue;
            }
            if (it == std::end(kinds)) {
                fail(json_path_key(path, key),
                     key == "pilot" ? std::string("a pilot's leg cannot start another pilot")
                                    : "unknown event \"" + key +
                                          "\" (events: tilt, press, release, click, slider, touch, key_down, "
                                          "key_up, tap_screen_texture, app_pause, pilot)");
                return std::nullopt;
            }
            if (found) {
                fail(json_path_key(path, key),
                     "one event per entry (this one already has \"" + std::string(found) + "\")");
                return std::nullopt;
            }
            found = it->first;
            ev.kind = it->second;
        }
        // Reached by an entry such as {"at": 2}, which has a time and no event.
        if (!found) {
            fail(path, "the event says nothing to do");
            return std::nullopt;
        }
        // Refuses a "value" that would otherwise be ignored, for instance beside a click. A slider
        // without one is caught in its own case.
        if (e.contains("value") && ev.kind != InputEvent::Kind::slider) {
            fail(json_path_key(path, "value"), "only a slider event has a \"value\"");
            return std::nullopt;
        }
        std::string vpath = json_path_key(path, found);
        const json& v = e.at(found);
        switch (ev.kind) {
            case InputEvent::Kind::tilt: {
                double c[3];
                if (!v.is_array() || v.size() != 3) {
                    fail(vpath, "expected [x, y, z], found " + engine::json_type_name(v));
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < 3; ++i)
                    if (!number(v[i], json_path_index(vpath, i), c[i])) return std::nullopt;
                ev.vector = engine::Vector3(float(c[0]), float(c[1]), float(c[2]));
                break;
            }
            case InputEvent::Kind::press:
            case InputEvent::Kind::release:
            case InputEvent::Kind::click:
            case InputEvent::Kind::tap_screen_texture:
                if (!string(v, vpath, ev.target)) return std::nullopt;
                break;
            case InputEvent::Kind::slider: {
                if (!string(v, vpath, ev.target)) return std::nullopt;
                double value = 0;
                if (!e.contains("value")) {
                    fail(path, "a slider event needs a \"value\"");
                    return std::nullopt;
                }
                // Only asks for a finite number; no slider limits are applied at this point.
                if (!number(e.at("value"), json_path_key(path, "value"), value)) return std::nullopt;
                ev.value = static_cast<float>(value);
                break;
            }
            case InputEvent::Kind::touch: {
                if (!v.is_object()) {
                    fail(vpath, "expected {\"id\": ..., \"phase\": ..., \"x\": ..., \"y\": ...}");
                    return std::nullopt;
                }
                // Makes sure the four keys exist before the reads below, since at() throws on a
                // missing key.
                for (const char* k : {"id", "phase", "x", "y"})
                    if (!v.contains(k)) {
                        fail(vpath, std::string("a touch needs \"") + k + "\"");
                        return std::nullopt;
                    }
                // A misspelt or extra key is reported instead of being silently dropped.
                for (const auto& [key, value] : v.items())
                    if (key != "id" && key != "phase" && key != "x" && key != "y") {
                        fail(json_path_key(vpath, key), "unknown key \"" + key + "\" of a touch");
                        return std::nullopt;
                    }
                const json& id = v.at("id");
                // Compared as long long, so a number too big for an int is refused before it is
                // narrowed. A touch id written as 1.0 is refused too, as it is not an integer in
                // JSON terms.
                if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000) {
                    fail(json_path_key(vpath, "id"), "a touch id is an integer 0..1000");
                    return std::nullopt;
                }
                ev.touch_id = id.get<int>();
                static const std::pair<const char*, engine::TouchPhase> phases[] = {
                    {"began", engine::TouchPhase::began},
                    {"moved", engine::TouchPhase::moved},
                    {"stationary", engine::TouchPhase::stationary},
                    {"ended", engine::TouchPhase::ended},
                    {"canceled", engine::TouchPhase::canceled}};
                const json& ph = v.at("phase");
                // A phase that is not a string is treated like an unknown name, which avoids
                // asking a number or list for its text.
                auto it = ph.is_string()
                              ? std::find_if(std::begin(phases), std::end(phases),
                                             [&](const auto& p) { return ph.get<std::string>() == p.first; })
                              : std::end(phases);
                if (it == std::end(phases)) {
                    fail(json_path_key(vpath, "phase"),
                         "a touch phase is began, moved, stationary, ended or canceled");
                    return std::nullopt;
                }
                ev.phase = it->second;
                double x = 0, y = 0;
                if (!number(v.at("x"), json_path_key(vpath, "x"), x) ||
                    !number(v.at("y"), json_path_key(vpath, "y"), y))
                    return std::nullopt;
                ev.position = engine::Vector2(float(x), float(y));
                break;
            }
            case InputEvent::Kind::key_down:
            case InputEvent::Kind::key_up: {
                // Something other than a string gives no key, just as an unknown name does; the
                // message then shows its JSON type instead of the name.
                std::optional<engine::Key> k =
                    v.is_string() ? engine::key_from_name(v.get<std::string>()) : std::nullopt;
                if (!k) {
                    fail(
                        vpath,
                        "unknown key " +
                            (v.is_string() ? "\"" + v.get<std::string>() + "\"" : engine::json_type_name(v)) +
                            " (names such as \"LeftShift\", \"A\", \"Alpha1\", \"Space\", \"UpArrow\")");
                    return std::nullopt;
                }
                ev.key = *k;
                break;
            }
            case InputEvent::Kind::app_pause:
                if (!v.is_boolean()) {
                    fail(vpath, "expected true (leaving) or false (returning)");
                    return std::nullopt;
                }
                ev.flag = v.get<bool>();
                break;
            case InputEvent::Kind::pilot:
                // The legs go straight into the event. If one is bad the whole event is given up,
                // so a partly filled list does not get out.
                if (!pilot(v, vpath, ev.legs)) return std::nullopt;
                break;
        }
        return ev;
    }

    // Reads the legs in list order and stops at the first bad one, so a pilot event reports one
    // problem at a time.
    bool pilot(const json& v, const std::string& path, std::vector<PilotLeg>& legs) {
        if (!v.is_array() || v.empty()) {
            fail(path, "expected a non-empty list of legs, found " +
                           (v.is_array() ? std::string("an empty list") : engine::json_type_name(v)));
            return false;
        }
        if (v.size() > 10000) {
            fail(path, "a pilot flies at most 10000 legs");
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The new variable hides the method of the same name already in its own initialiser,
            // so `this->` is needed to call the method.
            auto leg = this->leg(v[i], json_path_index(path, i));
            if (!leg) return false;
            legs.push_back(std::move(*leg));
        }
        return true;
    }

    // The key written first decides what the leg is, and the others are its options. {"hover":
    // "Pad", "height": 20} is a hover, whereas {"height": 20, "hover": "Pad"} is refused as an
    // unknown leg "height". Names that are not flying legs go to event(), which reads them without
    // a time.
    std::optional<PilotLeg> leg(const json& e, const std::string& path) {
        static constexpr const char* kLegs =
            "legs: fly_to, hover, land, wait, aim, or a one-shot event without \"at\": tilt, press, release, "
            "click, slider, touch, key_down, key_up, tap_screen_texture, app_pause";
        if (!e.is_object()) {
            fail(path, "a leg is an object, found " + engine::json_type_name(e));
            return std::nullopt;
        }
        // One flying leg and the options it accepts. An option listed here also needs code to read
        // it below, either a row in `ranges` or a branch of its own.
        struct Flying {
            const char* name;
            PilotLeg::Kind kind;
            std::vector<const char*> options;
        };
        static const Flying flying[] = {
            {"fly_to", PilotLeg::Kind::fly_to, {"height", "speed", "within", "time"}},
            {"hover", PilotLeg::Kind::hover, {"height", "speed", "for", "time", "face"}},
            {"land", PilotLeg::Kind::land, {"speed", "time", "face"}},
            {"wait", PilotLeg::Kind::wait, {}},
            {"aim", PilotLeg::Kind::aim, {"within", "time"}},
        };
        // Has to list the same names as the table in event(); a name missing here is reported as
        // an unknown leg before event() sees it.
        static const char* const one_shot[] = {"tilt",     "press",  "release",
                                               "click",    "slider", "touch",
                                               "key_down", "key_up", "tap_screen_texture",
                                               "app_pause"};
        PilotLeg leg;
        leg.where = where(path);
        const auto keys = keys_in_order(e, path);
        if (keys.empty()) {
            fail(path, std::string("the leg says nothing to do (") + kLegs + ")");
            return std::nullopt;
        }
        const std::string& first = keys.front();
        const Flying* kind = nullptr;
        for (const auto& f : flying)
            if (first == f.name) kind = &f;
        if (!kind) {
            const bool event_kind = std::any_of(std::begin(one_shot), std::end(one_shot),
                                                [&](const char* k) { return first == k; });
            // "at" and "value" may come first in the file and are left to event(). It accepts
            // {"value": 0.5, "slider": "Volume"} and has a clearer message for "at".
            if (!event_kind && first != "at" && first != "value") {
                fail(json_path_key(path, first), first == "pilot"
                                                     ? std::string("a pilot's leg cannot start another pilot")
                                                     : "unknown leg \"" + first + "\" (" + kLegs + ")");
                return std::nullopt;
            }
            auto ev = event(e, path, false);
            if (!ev) return std::nullopt;
            leg.kind = PilotLeg::Kind::event;
            leg.event = std::move(*ev);
            return leg;
        }
        leg.kind = kind->kind;
        const std::string kpath = json_path_key(path, first);
        const json& v = e.at(first);
        // The main value takes one of three forms: seconds for wait, a point [x, z], or an object
        // name. For fly_to, [120, -40] sets the point x = 120, z = -40 and leaves the target name
        // alone.
        if (leg.kind == PilotLeg::Kind::wait) {
            if (!number(v, kpath, leg.hold)) return std::nullopt;
            if (leg.hold < 0 || leg.hold > 1e6) {
                fail(kpath, "a wait is between 0 and 1000000 seconds");
                return std::nullopt;
            }
        } else if (v.is_array() && leg.kind != PilotLeg::Kind::aim) {
            MapPoint p;
            if (v.size() != 2) {
                fail(kpath,
                     "a map point is [x, z] (world metres), found a list of " + std::to_string(v.size()));
                return std::nullopt;
            }
            if (!number(v[0], json_path_index(kpath, 0), p.x) ||
                !number(v[1], json_path_index(kpath, 1), p.z))
                return std::nullopt;
            // Tested on both sides of the origin, after number() has made sure that the
            // coordinates are finite.
            if (std::abs(p.x) > 1e6 || std::abs(p.z) > 1e6) {
                fail(kpath, "a map point lies within 1000000 metres of the origin");
                return std::nullopt;
            }
            // Set only after both coordinates have passed, because a filled point is what marks
            // the leg as having a place instead of a named target.
            leg.point = p;
        } else if (leg.kind != PilotLeg::Kind::aim && !v.is_string()) {
            fail(kpath, "expected an object name or a map point [x, z], found " + engine::json_type_name(v));
            return std::nullopt;
        } else if (!string(v, kpath, leg.target)) {
            return std::nullopt;
        }
        // These defaults go in before the options are read, so a value in the file replaces them.
        // The other legs keep what PilotLeg starts with.
        if (leg.kind == PilotLeg::Kind::hover) leg.height = 15;
        if (leg.kind == PilotLeg::Kind::aim) {
            leg.within = 1;
            leg.time = 30;
        }
        // Starts at 1 because key 0 is the leg itself.
        for (std::size_t k = 1; k < keys.size(); ++k) {
            const std::string& key = keys[k];
            const std::string opath = json_path_key(path, key);
            const bool known = std::any_of(kind->options.begin(), kind->options.end(),
                                           [&](const char* o) { return key == o; });
            if (!known) {
                // Tells a second leg in the same entry from a mistyped option: hover with "click"
                // gets "one leg per entry", hover with "hieght" gets the list of options.
                const bool is_leg = std::any_of(std::begin(flying), std::end(flying),
                                                [&](const Flying& f) { return key == f.name; }) ||
                                    std::any_of(std::begin(one_shot), std::end(one_shot),
                                                [&](const char* o) { return key == o; });
                std::string options;
                for (const char* o : kind->options) options += std::string(options.empty() ? "" : ", ") + o;
                fail(opath, is_leg
                                ? "one leg per entry (this one already has \"" + first + "\")"
                                : "unknown option \"" + key + "\" of " + (first == "aim" ? "an " : "a ") +
                                      first + " leg (" +
                                      (options.empty() ? std::string("it has none") : "options: " + options) +
                                      ")");
                return std::nullopt;
            }
            // Ties an option's name to the field it fills and the limits it must keep, both ends
            // included.
            struct Range {
                const char* name;
                double* out;
                double min, max;
                const char* what;
            };
            // Built inside the loop because its rows point into the local leg. "for" fills the
            // same field as the seconds of a wait.
            const Range ranges[] = {
                {"height", &leg.height, 1, 2000, "\"height\" is between 1 and 2000 metres above the ground"},
                {"speed", &leg.speed, 1, 90, "\"speed\" is between 1 and 90 m/s"},
                {"within", &leg.within, 1, 5000, "\"within\" is between 1 and 5000 metres"},
                {"for", &leg.hold, 0, 1e6, "\"for\" is between 0 and 1000000 seconds"},
                {"time", &leg.time, 1, 1e6, "\"time\" is between 1 and 1000000 seconds"},
            };
            // The one option that holds an object name, so it is read before the numeric table.
            if (key == "face") {
                if (!string(e.at(key), opath, leg.face)) return std::nullopt;
                continue;
            }
            // An aim is finer than a flight and has its own limits, so it must not reach the
            // shared row: 0.5 is fine for an aim but too small for fly_to.
            if (key == "within" && leg.kind == PilotLeg::Kind::aim) {
                if (!number(e.at(key), opath, leg.within)) return std::nullopt;
                if (leg.within < 0.1 || leg.within > 100) {
                    fail(opath, "an aim's \"within\" is between 0.1 and 100 metres");
                    return std::nullopt;
                }
                continue;
            }
            for (const Range& r : ranges) {
                if (key != r.name) continue;
                // Stores the number before checking its limits, which is harmless because a
                // failure throws the leg away.
                if (!number(e.at(key), opath, *r.out)) return std::nullopt;
                if (*r.out < r.min || *r.out > r.max) {
                    fail(opath, r.what);
                    return std::nullopt;
                }
            }
        }
        return leg;
    }

  private:
    const engine::content::JsonDocument& doc_;
    std::vector<std::string>& errors_;
};

std::optional<InputScript> from_document(const engine::content::JsonDocument& doc,
                                         std::vector<std::string>& errors) {
    ScriptReader reader(doc, errors);
    const json& root = doc.root();
    if (!root.is_object() || !root.contains("events")) {
        reader.fail("$", "an input script is {\"events\": [...]}");
        return std::nullopt;
    }
    // Unknown keys do not stop the reading, so their messages appear together with those about the
    // events. "description" is accepted and ignored.
    for (const auto& [key, value] : root.items())
        if (key != "events" && key != "description")
            reader.fail(json_path_key("$", key), "unknown key \"" + key + "\"");
    const json& list = root.at("events");
    if (!list.is_array()) {
        reader.fail("$.events", "expected an array of events, found " + engine::json_type_name(list));
        return std::nullopt;
    }
    InputScript script;
    // A bad event is left out and the loop goes on to the next, leaving its message behind.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto ev = reader.event(list[i], json_path_index("$.events", i)))
            script.events.push_back(std::move(*ev));
    // Looks at the caller's whole list, so a message already there before the call also makes the
    // result empty. Start with an empty list.
    if (!errors.empty()) return std::nullopt;
    // Events of the same frame keep their order in the file, so a press written before a release
    // stays first. At 25 frames a second, times 1.00 and 1.01 both fall in frame 25 and count as
    // equal.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace

const char* pilot_leg_name(PilotLeg::Kind kind) {
    // Has no default case, so a compiler that warns about unhandled enum values can point out a
    // kind added later.
    switch (kind) {
        case PilotLeg::Kind::fly_to:
            return "fly_to";
        case PilotLeg::Kind::hover:
            return "hover";
        case PilotLeg::Kind::land:
            return "land";
        case PilotLeg::Kind::wait:
            return "wait";
        case PilotLeg::Kind::aim:
            return "aim";
        case PilotLeg::Kind::event:
            break;
    }
    return "event";
}

// A map point takes precedence over the name. Legs with neither, such as wait, give an empty pair
// of quotes.
std::string pilot_leg_target(const PilotLeg& leg) {
    if (leg.point) {
        std::ostringstream out;
        // The stream's usual six digits would turn 123456.78 into 123457; ten keep the decimals of
        // a coordinate within the allowed million metres.
        out.precision(10);
        out << "(" << leg.point->x << ", " << leg.point->z << ")";
        return out.str();
    }
    return "\"" + leg.target + "\"";
}

// Reads from text in memory; the display name stands in for the file in messages. Broken JSON adds
// one message and ends here, before the events are looked at.
std::optional<InputScript> parse_input_script(const std::string& text, const std::string& display_name,
                                              std::vector<std::string>& errors) {
    ContentError err;
    auto doc = engine::content::parse_json(text, display_name, &err);
    if (!doc) {
        errors.push_back(err.format());
        return std::nullopt;
    }
    return from_document(*doc, errors);
}

std::optional<InputScript> load_input_script(const std::string& path, std::vector<std::string>& errors) {
    ContentError err;
    // The path is passed twice, once as the file to read and once as the name shown in messages.
    auto doc = engine::content::load_json_file(path, path, &err);
    if (!doc) {
        errors.push_back(err.format());
        return std::nullopt;
    }
    return from_document(*doc, errors);
}

// Works in two stages. Tilt, touches, keys and pausing act on the world directly and return first;
// the others need a named object and the user-interface driver. An empty result means the event
// was applied, otherwise the text gives the reason.
std::optional<std::string> apply_input_event(engine::World& world, const InputEvent& ev) {
    using K = InputEvent::Kind;
    switch (ev.kind) {
        case K::tilt:
            world.input().set_acceleration(ev.vector);
            return std::nullopt;
        case K::touch:
            world.input().inject_touch(ev.touch_id, ev.phase, ev.position);
            return std::nullopt;
        case K::key_down:
            world.input().inject_key(ev.key, true);
            return std::nullopt;
        case K::key_up:
            world.input().inject_key(ev.key, false);
            return std::nullopt;
        case K::app_pause:
            world.app_pause(ev.flag);
            return std::nullopt;
        case K::pilot:
            return "a pilot event is flown by the script player, not applied at once";
        default:
            break;
    }
    // Looked up at the moment the event is applied, not when the script is read, so the target may
    // be an object created during the run.
    engine::GameObject* target = world.find(ev.target);
    if (!target) return "no active object named \"" + ev.target + "\"";
    engine::UiDriver* ui = world.ui_driver();
    // A world may have no driver, so this is tested before the pointer is used in the cases below.
    if (!ui)
        return "object \"" + ev.target + "\" cannot be reached: this build has no user-interface service";
    // Only kinds with a target get this far. What the driver answers is returned as it is, so its
    // reason for refusing reaches the caller.
    switch (ev.kind) {
        case K::press:
            return ui->act(*target, engine::UiDriver::Action::press);
        case K::release:
            return ui->act(*target, engine::UiDriver::Action::release);
        case K::click:
            return ui->act(*target, engine::UiDriver::Action::click);
        case K::tap_screen_texture:
            return ui->act(*target, engine::UiDriver::Action::tap_screen_texture);
        case K::slider:
            return ui->set_slider(*target, ev.value);
        default:
            return std::nullopt;
    }
}

}  // namespace heli
