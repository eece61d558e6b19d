// Scenes and templates from content/: JSON files of objects (name, tag, layer, active flag,
// transform, components with field values, children). Every file is compiled once, checking
// everything against the class registry (unknown component types and fields, wrong value types,
// missing references, templates and assets, out-of-range values) with file, line, column and JSON
// path, then built into live objects as often as it is loaded.
//
// Scene file:     {"objects": [OBJECT, ...]}
// Template file:  {"object": OBJECT}
// OBJECT:         {"name": "rotor", "tag": "Untagged", "layer": 0, "active": true,
//                  "keep_across_scenes": false, "position": [x, y, z], "rotation": [x, y, z] or
//                  [x, y, z, w], "scale": [x, y, z],
//                  "components": [{"type": "ClassName", "enabled": true, "field": value, ...}],
//                  "children": [OBJECT, ...]}
//           or     {"template": "name", ...overrides}: a copy of the template; the keys above
//                  replace its root's values, components of a class the root has override that
//                  component's fields, others are added, children are added.
// Object references are paths of names: in a scene from a root object ("Heli/Rotor"); in a
// template from its root ("." is the root itself).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json_source.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class ClassDesc;
class GameObject;
class World;
struct ObjectSpec;
using content::ContentError;
using content::JsonDocument;

// Field values of one component from one place in one file; paths inside resolve from `scope`
// (a template's root) or from the scene's roots (scope null).
struct FieldSource {
    std::shared_ptr<const JsonDocument> doc;
    const nlohmann::json* json = nullptr;
    std::string json_path;
    const ObjectSpec* scope = nullptr;
};

struct ComponentSpec {
    const ClassDesc* cls = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldSource> sources;  // applied in order; later ones override
};

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool keep_across_scenes = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<ObjectSpec>> children;
    const ObjectSpec* parent = nullptr;
    std::string file;  // where it was written, for messages
    std::string json_path;
};

struct CompiledContent {
    std::string name;
    std::string file;
    bool is_template = false;
    std::vector<std::unique_ptr<ObjectSpec>> roots;  // a template has exactly one
    std::size_t object_count = 0;                    // every object of the roots' trees
    int depth = 0;                                   // levels of the deepest tree (a lone root is 1)
};

class ContentLibrary {
  public:
    // What one file may expand to. Copies are inlined, so these bound the memory and the recursion
    // that compiling takes, whatever the content: a file refuses a copy that would pass them.
    static constexpr std::size_t max_objects = 100'000;          // in one scene or template, copies included
    static constexpr std::size_t max_library_objects = 500'000;  // in every file compiled so far
    static constexpr int max_depth = 256;                        // levels of objects in one tree
    // Files compiled within files (copies and references of templates alike), the outermost counted.
    static constexpr int max_template_nesting = 32;

    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();

    const std::filesystem::path& root() const { return root_; }
    // Scene and template names are plain names: [A-Za-z0-9_ ()-]+, never paths.
    static bool valid_name(std::string_view name);

    bool scene_exists(std::string_view name) const;
    bool template_exists(std::string_view name) const;
    // The names of the folder's files; entries that cannot be read are added to `problems`.
    std::vector<std::string> scene_names(std::vector<ContentError>* problems = nullptr) const;
    std::vector<std::string> template_names(std::vector<ContentError>* problems = nullptr) const;

    // Compiled content, or nullptr when the file is missing or has errors; the problems (and any
    // warnings) are appended to `errors`, every time it is asked for.
    const CompiledContent* scene_content(std::string_view name, std::vector<ContentError>& errors);
    const CompiledContent* template_content(std::string_view name, std::vector<ContentError>& errors);

    // Makes the scene's objects in the world; their creation calls run at the end.
    void build_scene(World& world, const CompiledContent& scene);
    // Makes a template's object tree (outside the scene). `on_root` sees the root before any field
    // is set, so a template whose fields name itself finds itself.
    GameObject* build_template(World& world, const CompiledContent& tmpl,
                               const std::function<void(GameObject&)>& on_root);

  private:
    struct Entry {
        std::unique_ptr<CompiledContent> content;
        std::vector<ContentError> errors;
        bool compiling = false;
    };
    friend class ContentCompiler;
    const CompiledContent* get(bool is_template, std::string_view name, std::vector<ContentError>& errors);
    std::filesystem::path file_of(bool is_template, std::string_view name) const;
    std::string display_name(bool is_template, std::string_view name) const;

    std::filesystem::path root_;
    std::vector<std::string> compiling_;  // the files being compiled, outermost first
    std::size_t held_objects_ = 0;        // in the compiled files kept
    int compiling_levels_ = 0;            // objects being compiled, through every file compiling
    std::map<std::string, Entry, std::less<>> scenes_;
    std::map<std::string, Entry, std::less<>> templates_;
    AssetLibrary check_assets_;
};

}  // namespace engine
