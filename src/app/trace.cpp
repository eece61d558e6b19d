/*
 * Turns a comma-separated field list into a Trace and prints it as CSV, one header line and then
 * one row per call. parse() resolves the names up front into Field records, which hold a kind, the
 * column names and a pointer to the static or property that yields the values. header() and row()
 * then walk the same records in the same order, so headings and cells line up as long as both put
 * out the same number for a field. The look and sound properties go into the engine's shared
 * property table on the first parse(), before a name is looked up there.
 */
#include "trace.h"

#include <cstdio>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/field_traits.h"
#include "engine/core/registry.h"
#include "engine/core/trace_properties.h"
#include "engine/core/world.h"
#include "engine/gui/ui.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/services/links.h"

namespace heli {

namespace {

// Appends four cells in the order r, g, b, a, which has to match the suffix lists of the colour
// fields, since cells are paired with columns by position alone.
void colour_cells(const engine::Color& c, std::vector<std::string>& cells) {
    for (float v : {c.r, c.g, c.b, c.a}) cells.push_back(engine::format_float(v));
}

// The looks and sounds a run can trace: an object's material colour and its "_Tint" (the material
// its own renderer draws with, never copied for the trace; empty without a renderer or a tint), and
// its audio source.
void add_look_properties() {
    // The static's initialiser runs once per process, so repeated parse() calls do not add the
    // same properties again.
    static const bool added = [] {
        engine::add_trace_property(
            {"color", {".r", ".g", ".b", ".a"}, [](engine::GameObject& o, auto& cells) {
                 // With no renderer or no material nothing is pushed; row() fills the missing
                 // cells with blanks.
                 if (const auto* r = o.get_component<engine::Renderer>())
                     if (const engine::Material* m = r->shared_material()) colour_cells(m->color(), cells);
             }});
        // 1 while the object's retained-UI image is switched on (badges, panels that hide only their
        // picture), 0 while off; empty without one.
        engine::add_trace_property({"image", {""}, [](engine::GameObject& o, auto& cells) {
                                        if (const auto* image = o.get_component<engine::Image>())
                                            cells.push_back(image->enabled() ? "1" : "0");
                                    }});
        // How many rating prompts the object's receiver has been asked for; empty without one.
        engine::add_trace_property({"rating_requests", {""}, [](engine::GameObject& o, auto& cells) {
                                        if (const auto* rater = o.get_component<engine::RaterPrompt>())
                                            cells.push_back(std::to_string(rater->request_count()));
                                    }});
        engine::add_trace_property({"tint", {".r", ".g", ".b", ".a"}, [](engine::GameObject& o, auto& cells) {
                                        // has_property is asked first, so a material without
                                        // "_Tint" leaves blank cells instead of a colour it does
                                        // not have.
                                        if (const auto* r = o.get_component<engine::Renderer>())
                                            if (const engine::Material* m = r->shared_material();
                                                m && m->has_property("_Tint"))
                                                colour_cells(m->get_color("_Tint"), cells);
                                    }});
        // An object's audio source: playing (its clip, paused or not), audible (what the listener
        // hears now), its playback time and volume; empty without a source.
        engine::add_trace_property(
            {"audio", {".playing", ".audible", ".time", ".volume"}, [](engine::GameObject& o, auto& cells) {
                 if (const auto* s = o.get_component<engine::AudioSource>()) {
                     // The four pushes follow the order of the suffixes above; a new value needs
                     // its suffix at the same position.
                     cells.push_back(s->clip_playing() ? "1" : "0");
                     cells.push_back(s->is_audible() ? "1" : "0");
                     cells.push_back(engine::format_float(s->time()));
                     cells.push_back(engine::format_float(s->volume()));
                 }
             }});
        return true;
    }();
    (void)added;
}

}  // namespace

std::optional<Trace> Trace::parse(const std::string& list, std::string& error) {
    // Has to come before the loop, or find_trace_property would not know "color", "tint", "image"
    // and the others added here.
    add_look_properties();
    Trace trace;
    std::size_t start = 0;
    // An empty list skips the loop and gives a trace with only frame and time. For "a,b" start
    // goes 0, 2, 4 and the loop ends, as 4 is past the size 3. For "a," start becomes 2, equal to
    // the size, so one more pass finds an empty name and reports it.
    while (start <= list.size() && !list.empty()) {
        std::size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? list.size() + 1 : comma + 1;
        if (name.empty()) {
            error = "empty field in --trace-fields \"" + list + "\"";
            return std::nullopt;
        }
        Field f;
        f.name = name;
        // The fixed names are tried first, then statics, then objects, so an earlier kind wins
        // where a name would fit two of them.
        if (name == "scene") {
            f.kind = Field::Kind::scene;
            f.columns = {"scene"};
        } else if (name == "links_opened") {
            f.kind = Field::Kind::links_opened;
            f.columns = {name};
        } else if (name == "ambient_light") {
            f.kind = Field::Kind::ambient_light;
            for (const char* c : {".r", ".g", ".b", ".a"}) f.columns.push_back(name + c);
        } else if (const engine::StaticDesc* s = engine::ClassRegistry::instance().find_static(name)) {
            // Statics are looked up by the whole name before it is split at a dot, because
            // "Class.field" has the same shape as "<object>.<property>".
            f.kind = Field::Kind::static_value;
            // A plain pointer, not owned: the descriptor has to outlive the trace.
            f.value = s;
            for (const auto& suffix : s->trace_suffixes()) f.columns.push_back(name + suffix);
        } else {
            // Splitting at the last dot lets object names contain dots: "a.b.color" is property
            // "color" of object "a.b".
            auto dot = name.rfind('.');
            const engine::TraceProperty* p =
                dot == std::string::npos ? nullptr : engine::find_trace_property(name.substr(dot + 1));
            // A dot at position 0 means the object name is empty, which is refused even when the
            // property exists.
            if (!p || dot == 0) {
                std::string props;
                for (const auto& tp : engine::trace_properties())
                    props += (props.empty() ? "" : ", ") + tp.name;
                error = "unknown trace field \"" + name +
                        "\": not \"scene\", \"ambient_light\" or \"links_opened\", not a registered static "
                        "(Class.field), and "
                        "not <object>.<property> "
                        "with a property among " +
                        props;
                return std::nullopt;
            }
            f.kind = Field::Kind::object;
            // Only the name is kept. Whether such an object exists is not checked here, as it may
            // appear later in the run.
            f.object = name.substr(0, dot);
            f.property = p;
            for (const auto& suffix : p->suffixes) f.columns.push_back(name + suffix);
        }
        trace.fields_.push_back(std::move(f));
    }
    return trace;
}

std::string Trace::header() const {
    // Starts with the two columns that row() writes before its fields; the two have to change
    // together.
    std::string out = "frame,time";
    for (const auto& f : fields_)
        for (const auto& c : f.columns) out += "," + engine::csv_cell(c);
    return out + "\n";
}

std::string Trace::row(engine::World& world, std::uint64_t frame, double time) const {
    char buf[64];
    // The cast makes the argument match %llu whatever type std::uint64_t is. A frame index has at
    // most 20 digits, which leaves 42 characters of the buffer for the time after the comma and
    // the terminator.
    std::snprintf(buf, sizeof buf, "%llu,%s", static_cast<unsigned long long>(frame),
                  engine::format_float(static_cast<float>(time)).c_str());
    std::string out = buf;
    std::vector<std::string> cells;
    for (const auto& f : fields_) {
        // One vector serves all fields, so it is emptied first or a field would repeat the cells
        // of the one before.
        cells.clear();
        switch (f.kind) {
            case Field::Kind::scene:
                cells.push_back(engine::csv_cell(world.active_scene()));
                break;
            case Field::Kind::ambient_light:
                colour_cells(engine::RenderSettings::ambient_light(), cells);
                break;
            case Field::Kind::links_opened:
                // Without a links service the cell stays blank; with one that has opened nothing,
                // the joined text is empty too.
                if (const auto* links = world.service<engine::LinksService>()) {
                    std::string all;
                    for (const std::string& address : links->opened())
                        all += (all.empty() ? "" : " ") + address;
                    cells.push_back(engine::csv_cell(all));
                }
                break;
            case Field::Kind::static_value:
                f.value->trace_cells(cells);
                break;
            case Field::Kind::object:
                // The object is looked up by name for each row, so its cells fill once it exists
                // and go blank when it is gone, and no pointer to it is held between frames.
                if (engine::GameObject* o = world.find_any(f.object)) f.property->cells(*o, cells);
                break;
        }
        // Pads with empty strings, or cuts, to the number of columns in the header. An absent
        // object traced for "color" has 0 cells, becomes 4 empty ones and adds ",,,,", so later
        // fields keep their columns.
        cells.resize(f.columns.size());
        for (const auto& c : cells) out += "," + c;
    }
    return out + "\n";
}

}  // namespace heli
