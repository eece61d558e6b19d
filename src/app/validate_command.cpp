/*
 * Checks a content folder and prints what is wrong with it, or lists the registered classes
 * instead. validate_command() gathers findings from the content library and from readers run
 * directly on material, animation, sound and terrain files, and passes them through one report
 * step that drops repeats and counts errors and warnings. Those counts give the summary and the
 * exit code. Findings and the class list go to `out`; registry problems, a missing scenes folder
 * and the summary go to `err`.
 */
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <set>
#include <string_view>

#include "commands.h"
#include "engine/anim/animation_clip.h"
#include "engine/audio/sound_file.h"
#include "engine/core/content.h"
#include "engine/core/content_files.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/services/terrain_data.h"

namespace heli {

namespace {

// Names the callbacks whose bits are set in the mask, joined by ", " in the order of the table
// rather than bit order. A callback that is not in the table is left out of the text, so a new one
// has to be added here to show up.
std::string callbacks_text(std::uint32_t mask) {
    static const engine::Callback listed[] = {
        engine::Callback::physics_step,  engine::Callback::frame,        engine::Callback::after_frame,
        engine::Callback::contact_begin, engine::Callback::contact_end,  engine::Callback::trigger_enter,
        engine::Callback::trigger_stay,  engine::Callback::trigger_exit, engine::Callback::gui,
        engine::Callback::camera_image,  engine::Callback::drag_begin,   engine::Callback::drag,
        engine::Callback::drag_end,      engine::Callback::app_pause,    engine::Callback::app_quit};
    std::string s;
    for (auto c : listed)
        if (mask & engine::callback_bit(c))
            s += (s.empty() ? "" : ", ") + std::string(engine::callback_name(c));
    return s;
}

// Prints a class with its fields, methods and statics, taking field defaults from the class's
// prototype object.
void list_classes(std::ostream& out) {
    for (const engine::ClassDesc* c : engine::ClassRegistry::instance().classes()) {
        out << "class " << c->name() << (c->is_behaviour() ? " (behaviour" : " (engine component");
        if (std::string cb = callbacks_text(c->callbacks()); !cb.empty()) out << "; " << cb;
        out << ")\n";
        const engine::Component* proto = nullptr;
        // A prototype that throws a std::exception does not end the listing: proto stays null and
        // the fields are printed without their defaults.
        try {
            proto = &c->prototype();
        } catch (const std::exception&) {
        }
        for (const auto& f : c->fields()) {
            out << "  field " << f->name() << ": " << f->type();
            const auto& o = f->options();
            std::string extra;
            if (!o.unit.empty()) extra += std::string(o.unit);
            // An infinite bound means the field has no limit on that side and is not printed. Unit
            // "m" with min 0 and max 10 reads " [m, min 0, max 10]".
            if (o.min != -std::numeric_limits<double>::infinity())
                extra += (extra.empty() ? "" : ", ") + std::string("min ") + engine::format_number(o.min);
            if (o.max != std::numeric_limits<double>::infinity())
                extra += (extra.empty() ? "" : ", ") + std::string("max ") + engine::format_number(o.max);
            if (!extra.empty()) out << " [" << extra << "]";
            if (proto)
                if (std::string value = f->format(*proto); !value.empty()) out << " = " << value;
            out << "\n";
        }
        for (const auto& m : c->methods())
            out << "  method " << m.name << "(" << engine::arg_kind_name(m.arg) << ")\n";
        for (const auto& s : c->statics())
            out << "  static " << s->qualified_name() << ": " << s->type() << " = " << s->format_initial()
                << "\n";
    }
}

// Wraps a plain message as a ContentError so that it goes through the same report step as the
// others; fields other than file and message keep their defaults.
engine::ContentError content_error(const std::filesystem::path& file, std::string message) {
    engine::ContentError e;
    e.file = file.generic_string();
    e.message = std::move(message);
    return e;
}

// Cuts the prefix only where the text starts with it: "a.wav: too short" without "a.wav: " is "too
// short", and other text comes back unchanged.
std::string without_prefix(const std::string& text, const std::string& prefix) {
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

}  // namespace

// Returns 0 when there are no errors and 1 otherwise.
int validate_command(const std::filesystem::path& content, bool list, std::ostream& out, std::ostream& err) {
    auto problems = engine::ClassRegistry::instance().problems();
    for (const auto& p : problems) err << "class registry: " << p << "\n";
    // Listing needs only the registry, so it returns before the content path is looked at;
    // registry problems still make it return 1.
    if (list) {
        list_classes(out);
        return problems.empty() ? 0 : 1;
    }
    // With an error code, is_directory answers false for a path that cannot be examined instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(content / "scenes", ec)) {
        err << "heli validate: " << content.generic_string() << " has no scenes/ folder\n";
        return 1;
    }
    engine::ContentLibrary library(content);
    std::set<std::string> seen;
    // Registry problems count as errors from the start, so they fail the run even when the content
    // has none.
    std::size_t errors = problems.size(), warnings = 0;
    auto report = [&](const std::vector<engine::ContentError>& list) {
        for (const auto& e : list) {
            std::string line = e.format();
            // The formatted line is the key: a finding met through two scenes is printed and
            // counted once.
            if (!seen.insert(line).second) continue;
            (e.warning ? ++warnings : ++errors);
            out << line << "\n";
        }
    };
    // Collects problems met while listing names; both calls finish before it is reported.
    std::vector<engine::ContentError> unreadable;
    auto templates = library.template_names(&unreadable);
    auto scenes = library.scene_names(&unreadable);
    report(unreadable);
    // The content itself is not used here; it is loaded for the errors that loading adds to the
    // list.
    for (const auto& name : templates) {
        std::vector<engine::ContentError> list;
        library.template_content(name, list);
        report(list);
    }
    for (const auto& name : scenes) {
        std::vector<engine::ContentError> list;
        library.scene_content(name, list);
        report(list);
    }
    // Materials, animation clips, sounds and terrains are files of their own; check each one.
    engine::AssetLibrary textures(content);
    // Lists the files under a content folder that have one of the suffixes and reports trouble
    // with the listing itself before the caller reads the first file.
    auto files_in = [&](const char* folder, std::initializer_list<std::string_view> suffixes) {
        std::vector<engine::ContentError> problems;
        auto files = engine::content::list_files(content / folder, suffixes, true, problems);
        report(problems);
        return files;
    };
    // The path below the folder without its extension, with forward slashes: sounds/ui/click.wav
    // becomes "ui/click".
    auto asset_name = [&](const std::filesystem::path& file, const char* folder) {
        return file.lexically_relative(content / folder).replace_extension().generic_string();
    };
    for (const auto& file : files_in("materials", {".json"})) {
        std::vector<engine::ContentError> list;
        engine::read_material_file(file, file.generic_string(), asset_name(file, "materials"), textures,
                                   list);
        report(list);
    }
    for (const auto& file : files_in("animations", {".json"})) {
        std::vector<engine::ContentError> list;
        engine::read_animation_clip_file(file, file.generic_string(), asset_name(file, "animations"), list);
        report(list);
    }
    for (const auto& file : files_in("sounds", {".wav", ".ogg"})) {
        // The sound reader takes an asset, so one is filled in by hand with the kind, name and
        // file.
        engine::Asset clip;
        clip.kind = engine::AssetKind::audio_clip;
        clip.name = asset_name(file, "sounds");
        clip.file = file;
        engine::SoundFile sound;
        // The file is already part of the ContentError, so the label in front of the reader's
        // message is cut off to avoid naming it twice.
        if (std::string error; !engine::read_sound_file(clip, sound, error))
            report({content_error(file, without_prefix(error, sound.label + ": "))});
    }
    for (const auto& file : files_in("terrains", {".terrain.json"})) {
        engine::ContentError error;
        if (!engine::TerrainData::load(file, file.generic_string(), error)) report({error});
    }
    err << "heli validate: " << scenes.size() << " scenes, " << templates.size() << " templates: " << errors
        << " error(s), " << warnings << " warning(s)\n";
    // Warnings are counted in the summary but do not fail the run.
    return errors ? 1 : 0;
}

}  // namespace heli
