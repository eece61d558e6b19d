/*
 * Keeps one process-wide table of named readers that turn an object's state into text cells, with
 * built-in entries for pose and activity and room for more at run time.
 */
#include "engine/core/trace_properties.h"

#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// The table is built on the first call, so an early add_trace_property() still finds the built-in
// entries in place.
std::vector<TraceProperty>& properties() {
    static std::vector<TraceProperty> list = [] {
        std::vector<TraceProperty> l;
        l.push_back({"position", {".x", ".y", ".z"}, [](GameObject& o, std::vector<std::string>& c) {
                         FieldTraits<Vector3>::trace_cells(o.transform().position(), c);
                     }});
        l.push_back({"rotation", {".x", ".y", ".z"}, [](GameObject& o, std::vector<std::string>& c) {
                         FieldTraits<Vector3>::trace_cells(o.transform().euler_angles(), c);
                     }});
        l.push_back({"local_position", {".x", ".y", ".z"}, [](GameObject& o, std::vector<std::string>& c) {
                         FieldTraits<Vector3>::trace_cells(o.transform().local_position(), c);
                     }});
        l.push_back({"active", {""}, [](GameObject& o, std::vector<std::string>& c) {
                         c.push_back(o.active_in_hierarchy() ? "1" : "0");
                     }});
        return l;
    }();
    return list;
}
}  // namespace

const std::vector<TraceProperty>& trace_properties() { return properties(); }

const TraceProperty* find_trace_property(std::string_view name) {
    for (const auto& p : properties())
        if (p.name == name) return &p;
    return nullptr;
}

// A known name replaces the old entry where it stands, which keeps names unique. Appending can
// reallocate the vector, so a pointer from find_trace_property() must not be kept across an add.
void add_trace_property(TraceProperty property) {
    for (auto& p : properties())
        if (p.name == property.name) {
            p = std::move(property);
            return;
        }
    properties().push_back(std::move(property));
}

}  // namespace engine
