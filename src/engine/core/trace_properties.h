// Per-object values that a scripted run can trace by "<object>.<property>" (position, rotation,
// active; services add their own, such as a rigid body's velocity).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct TraceProperty {
    std::string name;
    std::vector<std::string> suffixes;  // one column each
    std::function<void(GameObject&, std::vector<std::string>& cells)> cells;
};

// Every property; engine services register theirs when the registry is built.
const std::vector<TraceProperty>& trace_properties();
const TraceProperty* find_trace_property(std::string_view name);
void add_trace_property(TraceProperty property);

}  // namespace engine
