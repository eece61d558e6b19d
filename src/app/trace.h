// The trace of a scripted run: CSV with a header, `frame,time` and one or more columns per field.
// A field is a static by qualified name ("helicopter_script.crashedHelicopter"), "scene" (the
// active scene's name), "ambient_light" (the scene's ambient colour), "links_opened" (every outside
// address accepted so far, oldest first, separated by spaces), or "<object>.<property>"
// (position, rotation, local_position, active, the renderer's material "color" and "tint", and
// whatever the services add, such as velocity). Booleans print 0/1, floats 6 significant
// digits; an absent object leaves its cells empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class StaticDesc;
struct TraceProperty;
}  // namespace engine

namespace heli {

class Trace {
  public:
    // Parses a comma-separated list of fields; on failure, `error` says which field and why.
    static std::optional<Trace> parse(const std::string& fields, std::string& error);

    std::string header() const;
    // One row for the frame just finished: frame index (0-based) and real time at its start.
    std::string row(engine::World& world, std::uint64_t frame, double time) const;

  private:
    struct Field {
        enum class Kind { scene, ambient_light, links_opened, static_value, object } kind;
        std::string name;
        const engine::StaticDesc* value = nullptr;
        std::string object;
        const engine::TraceProperty* property = nullptr;
        std::vector<std::string> columns;
    };
    std::vector<Field> fields_;
};

}  // namespace heli
