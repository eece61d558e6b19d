// What the level-building tools need of the editor that drives them: a log for their messages,
// lines for their handles, progress reports on long terrain passes, and somewhere to keep the
// meshes, terrains and other files they make. The command-line host (FolderEditorHost) prints a
// progress bar and saves into an output folder; tests record what the tools report.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Mesh;
class TerrainData;
}  // namespace engine

namespace KORVA {

class EditorHost {
  public:
    virtual ~EditorHost() = default;
    virtual void log(std::string_view line) = 0;
    // A handle line in world space.
    virtual void draw_line(engine::Vector3 from, engine::Vector3 to, engine::Color color) = 0;
    // `fraction` 0..1 of the named pass; a pass ends with fraction 1.
    virtual void progress(std::string_view pass, float fraction) = 0;

    // Keeps a resource under a plain name: a mesh as NAME.json (the mesh file format), a terrain as
    // NAME.terrain.json with its heights file, any other text under its file name. False, with the
    // reason in `error`, when it cannot; a host that keeps nothing says so.
    virtual bool save_mesh(std::string_view name, const engine::Mesh& mesh, std::string& error);
    virtual bool save_terrain(std::string_view name, const engine::TerrainData& data, std::string& error);
    virtual bool save_text(std::string_view file_name, std::string_view text, std::string& error);
};

// A host that ignores everything and keeps nothing: for code paths that run without an editor.
class SilentEditorHost final : public EditorHost {
  public:
    void log(std::string_view) override {}
    void draw_line(engine::Vector3, engine::Vector3, engine::Color) override {}
    void progress(std::string_view, float) override {}
};

// The host of the command-line jobs. Messages are kept for the job to report with its verdict; the
// progress bar goes to `err` (one line rewritten in place when `err` is a terminal, a line per pass
// otherwise, nothing when `show_progress` is false). Saved resources go to a scratch folder inside
// `out_dir` and are moved into `out_dir` together by commit(), so a job that fails part way leaves
// nothing behind; the scratch folder is removed when the host goes.
class FolderEditorHost final : public EditorHost {
  public:
    FolderEditorHost(std::ostream& err, bool show_progress, std::string tool, std::filesystem::path out_dir);
    ~FolderEditorHost() override;
    FolderEditorHost(const FolderEditorHost&) = delete;
    FolderEditorHost& operator=(const FolderEditorHost&) = delete;

    void log(std::string_view line) override { lines_.emplace_back(line); }
    void draw_line(engine::Vector3, engine::Vector3, engine::Color) override {}
    void progress(std::string_view pass, float fraction) override;
    bool save_mesh(std::string_view name, const engine::Mesh& mesh, std::string& error) override;
    bool save_terrain(std::string_view name, const engine::TerrainData& data, std::string& error) override;
    bool save_text(std::string_view file_name, std::string_view text, std::string& error) override;

    // Ends an open progress line.
    void end_progress();
    const std::vector<std::string>& lines() const { return lines_; }
    // Moves every saved file into the output folder (replacing files of the same name); false with
    // the reason when one could not be moved.
    bool commit(std::string& error);
    // The files commit() put in place, in the order they were saved.
    const std::vector<std::filesystem::path>& committed() const { return committed_; }

  private:
    bool scratch_folder(std::string& error);

    std::ostream& err_;
    bool show_;
    bool tty_;
    bool open_line_ = false;
    std::string tool_;
    std::string pass_;
    std::filesystem::path out_dir_;
    std::filesystem::path scratch_;
    std::vector<std::string> lines_;
    std::vector<std::string> saved_;  // file names inside the scratch folder
    std::vector<std::filesystem::path> committed_;
};

}  // namespace KORVA
