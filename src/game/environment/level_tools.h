// The level-building tools as command-line jobs: a JSON job file in, meshes, colliders and
// terrain files out. Each returns 0 on success and 1 on a bad job (the problem, naming the job
// file and the place in it, goes to `err`).
#pragma once

#include <filesystem>
#include <iosfwd>

namespace KORVA {

// `out_dir` empty: the job file's folder. `progress`: a progress bar on `err` on long passes.
int path_job_command(const std::filesystem::path& job, const std::filesystem::path& out_dir, bool progress,
                     std::ostream& out, std::ostream& err);
int road_job_command(const std::filesystem::path& job, const std::filesystem::path& out_dir, bool progress,
                     std::ostream& out, std::ostream& err);

}  // namespace KORVA
