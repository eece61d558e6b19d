/*
 * Refuses saves in the base host, and gives the folder host its progress bar and its two-stage
 * saving. A mesh turns into JSON text and goes through save_text, while a terrain writes its own
 * pair of files; both get a folder from scratch_folder first and leave their file names in saved_.
 * commit() then renames what saved_ lists into out_dir_, so it must come after the saves and
 * before the destructor, which deletes the scratch folder with whatever is still in it.
 */
#include "game/environment/editor_host.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <ostream>

#include "engine/core/content.h"
#include "engine/core/mesh.h"
#include "engine/services/terrain_data.h"

namespace KORVA {

namespace fs = std::filesystem;

namespace {
constexpr int bar_width = 30;

bool plain(std::string_view name) { return engine::ContentLibrary::valid_name(std::string(name)); }
}  // namespace

bool EditorHost::save_mesh(std::string_view name, const engine::Mesh&, std::string& error) {
    error = "this editor keeps no mesh (\"" + std::string(name) + "\")";
    return false;
}

bool EditorHost::save_terrain(std::string_view name, const engine::TerrainData&, std::string& error) {
    error = "this editor keeps no terrain (\"" + std::string(name) + "\")";
    return false;
}

bool EditorHost::save_text(std::string_view file_name, std::string_view, std::string& error) {
    error = "this editor keeps no file (\"" + std::string(file_name) + "\")";
    return false;
}

// The bar is drawn only when `err` is the std::cerr object itself and standard error is a
// terminal; a string stream or a redirected run gets plain lines. An empty `out_dir` becomes ".",
// the working directory.
FolderEditorHost::FolderEditorHost(std::ostream& err, bool show_progress, std::string tool, fs::path out_dir)
    : err_(err),
      show_(show_progress),
      tty_(&err == &std::cerr && ::isatty(STDERR_FILENO) == 1),
      tool_(std::move(tool)),
      out_dir_(out_dir.empty() ? fs::path(".") : std::move(out_dir)) {}

FolderEditorHost::~FolderEditorHost() {
    end_progress();
    if (!scratch_.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }
}

void FolderEditorHost::progress(std::string_view pass, float fraction) {
    if (!show_) return;
    // Compared before pass_ is overwritten on the next line; the other way round no pass would
    // ever count as new.
    const bool new_pass = pass != pass_;
    pass_ = std::string(pass);
    if (!tty_) {
        if (new_pass) err_ << "heli " << tool_ << ": " << pass << "\n";
        return;
    }
    // A new pass leaves the previous bar standing and starts below it; the same pass returns with
    // "\r" and draws over its own line.
    if (new_pass && open_line_) err_ << "\n";
    // NaN would pass through clamp unchanged, so a fraction that is not finite counts as 0. The
    // clamp also keeps `filled` within 0 and bar_width: 0.5 gives 15 '#', 15 '-' and "50%".
    const float f = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
    const int filled = int(std::lround(f * bar_width));
    std::string label(pass);
    if (label.size() < 12) label.resize(12, ' ');
    err_ << "\r" << label << " [" << std::string(std::size_t(filled), '#')
         << std::string(std::size_t(bar_width - filled), '-') << "] " << int(std::lround(f * 100)) << "%";
    err_.flush();
    open_line_ = true;
}

void FolderEditorHost::end_progress() {
    if (open_line_) err_ << "\n";
    open_line_ = false;
}

bool FolderEditorHost::scratch_folder(std::string& error) {
    // One folder serves all saves. scratch_ is set only once the folder exists, so after a failure
    // the next save tries again.
    if (!scratch_.empty()) return true;
    std::error_code ec;
    fs::create_directories(out_dir_, ec);
    fs::path scratch = out_dir_ / (".heli-" + tool_ + "-" + std::to_string(::getpid()));
    // create_directories returns false for a folder that already exists, so one left by an earlier
    // process with the same id has to go first.
    fs::remove_all(scratch, ec);
    if (!fs::create_directories(scratch, ec)) {
        error = out_dir_.generic_string() + ": cannot write the outputs here (" + ec.message() + ")";
        return false;
    }
    scratch_ = std::move(scratch);
    return true;
}

bool FolderEditorHost::save_text(std::string_view file_name, std::string_view text, std::string& error) {
    const fs::path name(file_name);
    // Keeps the write inside the scratch folder: "a/b", "..", "." and an empty name are all
    // refused.
    if (file_name.empty() || name.has_parent_path() || name.filename() != name || file_name == "." ||
        file_name == "..") {
        error = "\"" + std::string(file_name) + "\" is not a plain file name";
        return false;
    }
    if (!scratch_folder(error)) return false;
    std::ofstream out(scratch_ / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    // Tested after close(), which flushes, so a failed open, write or flush all show up here.
    if (!out) {
        error = (out_dir_ / name).generic_string() + ": cannot be written";
        return false;
    }
    // A second save under one name overwrites the file but must not list it twice, or commit()
    // would try to move a file that has already gone.
    if (std::find(saved_.begin(), saved_.end(), std::string(file_name)) == saved_.end())
        saved_.emplace_back(file_name);
    return true;
}

bool FolderEditorHost::save_mesh(std::string_view name, const engine::Mesh& mesh, std::string& error) {
    if (!plain(name)) {
        error = "\"" + std::string(name) + "\" is not a plain name (letters, digits, space, _ ( ) -)";
        return false;
    }
    return save_text(std::string(name) + ".json", engine::mesh_to_json(mesh), error);
}

bool FolderEditorHost::save_terrain(std::string_view name, const engine::TerrainData& data,
                                    std::string& error) {
    if (!plain(name)) {
        error = "\"" + std::string(name) + "\" is not a plain name (letters, digits, space, _ ( ) -)";
        return false;
    }
    if (!scratch_folder(error)) return false;
    const std::string header = std::string(name) + ".terrain.json";
    if (!data.save(scratch_ / header, error)) return false;
    // Both the header and its heights file are listed, since commit() moves only what saved_
    // names.
    for (const std::string& f : {header, engine::TerrainData::heights_file_name(header)})
        if (std::find(saved_.begin(), saved_.end(), f) == saved_.end()) saved_.push_back(f);
    return true;
}

// Fills committed_ in the order of saving; path_job_command picks its files from that list by
// position.
bool FolderEditorHost::commit(std::string& error) {
    for (const std::string& f : saved_) {
        std::error_code ec;
        fs::rename(scratch_ / f, out_dir_ / f, ec);
        if (ec) {
            error = (out_dir_ / f).generic_string() + ": " + ec.message();
            return false;
        }
        committed_.push_back(out_dir_ / f);
    }
    saved_.clear();
    return true;
}

}  // namespace KORVA
