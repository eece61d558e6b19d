// What the level-building tools need of the editor that drives them: a log for their messages,
// lines for their handles, and progress reports on long terrain passes. The command-line host
// prints the log and a progress bar; tests record what the tools report.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace KORVA {

class EditorHost {
  public:
    virtual ~EditorHost() = default;
    virtual void log(std::string_view line) = 0;
    // A handle line in world space.
    virtual void draw_line(engine::Vector3 from, engine::Vector3 to, engine::Color color) = 0;
    // `fraction` 0..1 of the named pass; a pass ends with fraction 1.
    virtual void progress(std::string_view pass, float fraction) = 0;
};

// A host that ignores everything: for code paths that run without an editor.
class SilentEditorHost final : public EditorHost {
  public:
    void log(std::string_view) override {}
    void draw_line(engine::Vector3, engine::Vector3, engine::Color) override {}
    void progress(std::string_view, float) override {}
};

}  // namespace KORVA
