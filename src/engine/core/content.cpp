/*
 * Turns scene and template JSON into live objects in two stages. ContentLibrary::get() parses a
 * file, has a ContentCompiler turn it into a tree of ObjectSpecs while collecting problems, and
 * caches the result by name. An object that names a template gets a deep copy of that template's
 * tree, so compiling recurses through get(), bounded by counters kept in the library. A
 * ContentBuilder later walks a finished tree, first making objects and components, then loading
 * fields from the JSON the specs still point to. Both are a FieldContext, so the same field
 * loaders serve checking and building.
 */
#include "engine/core/content.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

using content::json_path_index;
using content::json_path_key;
using nlohmann::json;

namespace {

// Walks '/'-separated names from a template root (scope) or from the scene's roots; `deepest` gets
// the last object the walk reached.
const ObjectSpec* resolve_path(const std::vector<std::unique_ptr<ObjectSpec>>& roots, const ObjectSpec* scope,
                               std::string_view path, const ObjectSpec** deepest = nullptr) {
    // With a scope, "." is the scope itself and other paths start at its children, so the root's
    // own name is not part of them. In a scene the first name is a root object: "Base/Gun" finds
    // the root "Base", then its child "Gun".
    if (scope && path == ".") return scope;
    const std::vector<std::unique_ptr<ObjectSpec>>* level = scope ? &scope->children : &roots;
    const ObjectSpec* found = nullptr;
    while (true) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        found = nullptr;
        // Siblings may share a name; the first in list order wins, and the walk does not come back
        // to try the next one.
        for (const auto& o : *level)
            if (o->name == segment) {
                found = o.get();
                break;
            }
        if (found && deepest) *deepest = found;
        if (!found || slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        level = &found->children;
    }
}

// Copies the tree under `src` and records each original node with its copy in `map`. The copied
// field sources still carry scopes that point into the original tree, so rebase() has to follow
// once the map is complete. Field sources share their JSON document instead of copying it.
std::unique_ptr<ObjectSpec> deep_copy(const ObjectSpec& src, const ObjectSpec* parent,
                                      std::unordered_map<const ObjectSpec*, const ObjectSpec*>& map) {
    auto copy = std::make_unique<ObjectSpec>();
    copy->name = src.name;
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->active = src.active;
    copy->keep_across_scenes = src.keep_across_scenes;
    copy->position = src.position;
    copy->rotation = src.rotation;
    copy->scale = src.scale;
    copy->components = src.components;
    copy->parent = parent;
    copy->file = src.file;
    copy->json_path = src.json_path;
    map[&src] = copy.get();
    for (const auto& c : src.children) copy->children.push_back(deep_copy(*c, copy.get(), map));
    return copy;
}

bool same_error(const ContentError& a, const ContentError& b) {
    return a.file == b.file && a.pos == b.pos && a.json_path == b.json_path && a.message == b.message &&
           a.warning == b.warning;
}

// Points the sources' scopes at the copied roots, so a path such as "Gun" is looked up in this
// copy and not in the template. Templates copied into the template are covered too, because their
// roots are also in the map. A null scope has no entry and stays null.
void rebase(ObjectSpec& node, const std::unordered_map<const ObjectSpec*, const ObjectSpec*>& map) {
    for (auto& c : node.components)
        for (auto& s : c.sources)
            if (auto it = map.find(s.scope); it != map.end()) s.scope = it->second;
    for (auto& child : node.children) rebase(*child, map);
}

}  // namespace

// --- compiling ------------------------------------------------------------------------------------

class ContentCompiler final : public FieldContext {
  public:
    ContentCompiler(ContentLibrary& lib, std::shared_ptr<const JsonDocument> doc, CompiledContent& out,
                    std::vector<ContentError>& errors)
        : lib_(lib), doc_(std::move(doc)), out_(out), errors_(errors) {}

    // Builds the whole tree before it checks a single field, because a field may name an object
    // that stands later in the file. Unknown keys are reported without stopping, so that one run
    // finds more problems.
    void compile() {
        const json& root = doc_->root();
        if (!root.is_object()) {
            error("$", "a " + kind() + " file holds a JSON object");
            return;
        }
        const char* list_key = out_.is_template ? "object" : "objects";
        for (const auto& [key, value] : root.items())
            if (key != list_key && key != "description")
                error(json_path_key("$", key), "unknown key \"" + key + "\" (a " + kind() + " file has \"" +
                                                   list_key + "\" and an optional \"description\")");
        if (!root.contains(list_key)) {
            error("$", std::string("missing \"") + list_key + "\"");
            return;
        }
        const json& list = root.at(list_key);
        std::string list_path = json_path_key("$", list_key);
        if (out_.is_template) {
            if (auto node = compile_object(list, list_path, nullptr)) out_.roots.push_back(std::move(node));
        } else if (!list.is_array()) {
            error(list_path, "expected an array of objects, found " + json_type_name(list));
        } else {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (auto node = compile_object(list[i], json_path_index(list_path, i), nullptr))
                    out_.roots.push_back(std::move(node));
        }
        for (const auto& r : out_.roots) check_fields(*r);
        out_.object_count = objects_;
        out_.depth = deepest_;
    }

    // FieldContext (checking: nothing is live)
    void error(const std::string& path, std::string message) override {
        if (muted_) return;
        errors_.push_back(doc_->error(path, std::move(message)));
    }
    void warning(const std::string& path, std::string message) override {
        if (muted_) return;
        ContentError e = doc_->error(path, std::move(message));
        e.warning = true;
        errors_.push_back(std::move(e));
    }
    ObjectTarget find_object(const std::string& path, std::string_view object_path) override {
        ObjectTarget t;
        const ObjectSpec* deepest = nullptr;
        const ObjectSpec* node = resolve_path(out_.roots, current_scope_, object_path, &deepest);
        // What a template that could not be copied holds is unknown, and it was reported already.
        if (in_stand_in(node ? node : deepest)) return t;
        if (!node) {
            error(path, "no object \"" + std::string(object_path) + "\" in this " + kind() +
                            (current_scope_ ? " (paths start below the template's root; \".\" is the root)"
                                            : " (paths start at a root object)"));
            return t;
        }
        t.found = true;
        for (const auto& c : node->components) t.classes.push_back(c.cls);
        return t;
    }
    // Checks a template that a field names for later instantiation; the reference gets only the
    // name, and the builder looks the template up again. A deferred name is accepted at once, and
    // its problems come out of check_deferred_templates(). Scenes need no delay, since nothing
    // copies a scene.
    bool find_template(const std::string& path, std::string_view name, TemplateRef& out) override {
        // In a template, a template not compiled yet is checked once this one is done: it may hold
        // a copy of this one, which is no cycle (a turret spawning waves that hold turrets).
        if (out_.is_template && lib_.template_exists(name) && !lib_.templates_.contains(name))
            deferred_templates_.emplace_back(path, std::string(name));
        else if (!check_template(path, name, false))
            return false;
        out = TemplateRef(std::string(name), nullptr);
        return true;
    }
    // After the file's own entry is finished; true if it reported anything.
    bool check_deferred_templates() {
        // Warnings count here as well, so the caller has to look for real errors itself.
        std::size_t before = errors_.size();
        for (const auto& [path, name] : deferred_templates_) check_template(path, name, false);
        deferred_templates_.clear();
        return errors_.size() != before;
    }
    const Asset* find_asset(const std::string& path, AssetKind kind, std::string_view name) override {
        AssetLibrary::Lookup l = lib_.check_assets_.find(kind, name);
        if (!l.asset) {
            error(path, l.problem);
            return nullptr;
        }
        // The lookup marks a placeholder as new only once per name, so the asset's own flag is
        // tested too; otherwise a second file naming the same missing texture would get no
        // warning.
        if (l.new_placeholder || l.asset->placeholder)
            warning(path, std::string(asset_kind_name(kind)) + " \"" + std::string(name) + "\" is not in " +
                              std::string(AssetLibrary::folder(kind)) + "/; a placeholder is used");
        return l.asset;
    }

  private:
    std::string kind() const { return out_.is_template ? "template" : "scene"; }

    bool in_stand_in(const ObjectSpec* node) const {
        for (; node; node = node->parent)
            if (stand_ins_.contains(node)) return true;
        return false;
    }

    // A template that exists and compiles. Instances inline it, so a cycle is an error; a reference
    // (for instantiating at run time) may name a template that is being compiled, even itself.
    const CompiledContent* check_template(const std::string& path, std::string_view name, bool inline_copy) {
        if (!ContentLibrary::valid_name(name)) {
            error(path, "\"" + std::string(name) +
                            "\" is not a template name (plain names only: letters, digits, "
                            "spaces, _ ( ) -)");
            return nullptr;
        }
        if (!lib_.template_exists(name)) {
            error(path, "unknown template \"" + std::string(name) + "\" (no file " +
                            lib_.display_name(true, name) + ")");
            return nullptr;
        }
        auto it = lib_.templates_.find(name);
        // The template is still being compiled further up the call chain, so get() would return
        // null without an error. For a plain reference the caller only needs a non-null answer,
        // and an empty content serves as that.
        if (it != lib_.templates_.end() && it->second.compiling) {
            if (inline_copy) {
                error(path, "template \"" + std::string(name) + "\" contains itself");
                return nullptr;
            }
            static const CompiledContent in_progress;
            return &in_progress;
        }
        // Only a template without an entry makes the compile recurse; one already compiled is
        // answered from the cache and does not count against the nesting limit.
        if (it == lib_.templates_.end() && lib_.compiling_.size() >= ContentLibrary::max_template_nesting) {
            error(path, "templates nest more than " + std::to_string(ContentLibrary::max_template_nesting) +
                            " deep here (" + nesting_chain(name) + ")");
            return nullptr;
        }
        // Collected apart from errors_, because get() repeats a cached template's problems on each
        // request. Without the filter, two copies of one template in a scene would list its
        // warnings twice.
        std::vector<ContentError> template_errors;
        const CompiledContent* t = lib_.get(true, name, template_errors);
        bool broken = !t;
        // A template reached several ways (directly, through other templates) reports each problem once.
        for (auto& e : template_errors) {
            if (!e.warning) broken = true;
            if (std::none_of(errors_.begin(), errors_.end(),
                             [&](const ContentError& x) { return same_error(x, e); }))
                errors_.push_back(e);
        }
        if (broken) {
            error(path, "template \"" + std::string(name) + "\" has errors");
            return nullptr;
        }
        return t;
    }

    // The files being compiled and `next`, with the middle of a long chain left out.
    std::string nesting_chain(std::string_view next = {}) const {
        // Chains of up to 8 names are written in full. With 10 names the first three are written,
        // then "... (4 more)"; i jumps to 6 and the loop's step takes it to 7, so the last three
        // follow.
        std::vector<std::string> chain = lib_.compiling_;
        if (!next.empty()) chain.emplace_back(next);
        std::string s;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain.size() > 8 && i == 3) {
                s += " > ... (" + std::to_string(chain.size() - 6) + " more)";
                i = chain.size() - 4;
                continue;
            }
            s += (i ? " > " : "") + chain[i];
        }
        return s;
    }

    // The number of levels down to and including `node`: 0 for null, 1 for a root.
    static int depth_of(const ObjectSpec* node) {
        int depth = 0;
        for (; node; node = node->parent) ++depth;
        return depth;
    }

    // Room for `count` more objects `levels` deep below `parent`, or an error at `path`.
    bool room_for(const std::string& path, const ObjectSpec* parent, std::size_t count, int levels,
                  const std::string& what) {
        // A root is at depth 1, so a template of 3 levels placed under it reaches depth 4. The
        // counters change only after the three limits are passed, so refused objects take up no
        // room. held_objects_ covers finished files only, hence this file's own count is added to
        // it.
        const int depth = depth_of(parent) + levels;
        if (depth > ContentLibrary::max_depth) {
            error(path, what + " makes objects nest deeper than " +
                            std::to_string(ContentLibrary::max_depth) + " levels here");
            return false;
        }
        if (objects_ + count > ContentLibrary::max_objects) {
            error(path, what + " makes this " + kind() + " hold more than " +
                            std::to_string(ContentLibrary::max_objects) + " objects");
            return false;
        }
        if (lib_.held_objects_ + objects_ + count > ContentLibrary::max_library_objects) {
            error(path, what + " makes the content compiled so far hold more than " +
                            std::to_string(ContentLibrary::max_library_objects) + " objects");
            return false;
        }
        objects_ += count;
        deepest_ = std::max(deepest_, depth);
        return true;
    }

    template <class T>
    bool read(const json& j, const std::string& path, T& out) {
        return FieldTraits<T>::load(j, *this, path, out);
    }

    std::unique_ptr<ObjectSpec> compile_object(const json& j, const std::string& path,
                                               const ObjectSpec* parent) {
        // Objects being compiled now, in this file and in the files that copy it: the recursion
        // stays as deep as the deepest tree allowed, however the templates are put together.
        struct Level {
            // A reference to the library's counter, which the compilers of nested files share. The
            // destructor lowers it on each return path below.
            int& levels;
            ~Level() { --levels; }
        } level{++lib_.compiling_levels_};
        // Checked before anything is read, since room_for() sees only the depth within this one
        // file, while the recursion adds up over nested files. An object refused here is dropped
        // along with everything below it.
        if (lib_.compiling_levels_ > ContentLibrary::max_depth) {
            if (!too_deep_)
                error(path, "objects nest deeper than " + std::to_string(ContentLibrary::max_depth) +
                                " levels here (" + nesting_chain() + ")");
            too_deep_ = true;
            return nullptr;
        }
        if (!j.is_object()) {
            error(path, "expected an object, found " + json_type_name(j));
            return nullptr;
        }
        static const char* known[] = {"name",     "tag",      "layer", "active",     "keep_across_scenes",
                                      "position", "rotation", "scale", "components", "children",
                                      "template"};
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::find_if(std::begin(known), std::end(known),
                             [&key](const char* k) { return key == k; }) == std::end(known))
                error(json_path_key(path, key), "unknown key \"" + key + "\" of an object");
        }

        std::unique_ptr<ObjectSpec> node;
        bool instance = j.contains("template");
        if (instance) {
            std::string tpath = json_path_key(path, "template");
            std::string name;
            const CompiledContent* t =
                read(j.at("template"), tpath, name) ? check_template(tpath, name, true) : nullptr;
            if (t && !t->roots.empty() &&
                !room_for(tpath, parent, t->object_count, t->depth,
                          "a copy of template \"" + name + "\" (" + std::to_string(t->object_count) +
                              " objects, " + std::to_string(t->depth) + " levels)"))
                t = nullptr;
            if (t && !t->roots.empty()) {
                std::unordered_map<const ObjectSpec*, const ObjectSpec*> map;
                node = deep_copy(*t->roots.front(), parent, map);
                rebase(*node, map);
            } else {
                // An empty stand-in, so the rest of the object is still checked (the file is broken).
                node = std::make_unique<ObjectSpec>();
                node->parent = parent;
                stand_ins_.insert(node.get());
            }
            node->json_path = path;
            node->file = doc_->file();
            if (node->name.empty()) node->name = name;
        } else {
            if (!room_for(path, parent, 1, 1, "this object")) return nullptr;
            node = std::make_unique<ObjectSpec>();
            node->parent = parent;
            node->file = doc_->file();
            node->json_path = path;
            if (!j.contains("name"))
                error(path, "an object needs a \"name\"");
            else
                read(j.at("name"), json_path_key(path, "name"), node->name);
        }
        // A template file's own fields resolve paths from its root.
        if (out_.is_template && !parent && !scope_) scope_ = node.get();
        // From here on a key given in the file replaces the value, and a missing key leaves what
        // is there: the template's value in an instance, the ObjectSpec default otherwise. An
        // instance therefore need not repeat the name.
        if (instance && j.contains("name")) read(j.at("name"), json_path_key(path, "name"), node->name);
        if (j.contains("tag")) read(j.at("tag"), json_path_key(path, "tag"), node->tag);
        if (j.contains("layer")) {
            std::string lpath = json_path_key(path, "layer");
            int layer = 0;
            // Read into a local first, so a bad layer leaves the earlier value in place: -1 or 32
            // is an error, 0 and 31 are taken.
            if (read(j.at("layer"), lpath, layer)) {
                if (layer < 0 || layer > 31)
                    error(lpath, "layer " + std::to_string(layer) + " is not 0..31");
                else
                    node->layer = layer;
            }
        }
        if (j.contains("active")) read(j.at("active"), json_path_key(path, "active"), node->active);
        if (j.contains("keep_across_scenes")) {
            std::string kpath = json_path_key(path, "keep_across_scenes");
            read(j.at("keep_across_scenes"), kpath, node->keep_across_scenes);
            if (parent && node->keep_across_scenes)
                error(kpath, "only root objects can be kept across scenes");
        }
        if (j.contains("position")) read(j.at("position"), json_path_key(path, "position"), node->position);
        if (j.contains("rotation")) read(j.at("rotation"), json_path_key(path, "rotation"), node->rotation);
        if (j.contains("scale")) read(j.at("scale"), json_path_key(path, "scale"), node->scale);

        if (j.contains("components")) {
            std::string cpath = json_path_key(path, "components");
            const json& list = j.at("components");
            if (!list.is_array()) {
                error(cpath, "expected an array of components, found " + json_type_name(list));
            } else {
                // Overrides merge into the template's own components only; the rest are added.
                const std::size_t inherited = instance ? node->components.size() : 0;
                // `inherited` is fixed before the loop, so a component added by this list is no
                // merge target for the next entry. If a template has 2 components, an instance
                // entry of a class not among them is appended at index 2, and a second entry of
                // that class at index 3. Without a template it is 0 and each entry adds a
                // component.
                for (std::size_t i = 0; i < list.size(); ++i)
                    compile_component(*node, list[i], json_path_index(cpath, i), inherited);
            }
        }
        if (j.contains("children")) {
            std::string chpath = json_path_key(path, "children");
            const json& list = j.at("children");
            if (!list.is_array()) {
                error(chpath, "expected an array of objects, found " + json_type_name(list));
            } else {
                // In an instance these come after the template's own children. They are added, not
                // merged by name, so a child that repeats a template child's name is shadowed in
                // path lookups, which take the first match.
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (auto child = compile_object(list[i], json_path_index(chpath, i), node.get()))
                        node->children.push_back(std::move(child));
            }
        }
        return node;
    }

    // The first of `node`'s first `mergeable` components of the same class takes the fields.
    void compile_component(ObjectSpec& node, const json& j, const std::string& path, std::size_t mergeable) {
        if (!j.is_object()) {
            error(path, "expected a component object {\"type\": ...}, found " + json_type_name(j));
            return;
        }
        if (!j.contains("type") || !j.at("type").is_string()) {
            error(path, "a component needs a \"type\" naming its class");
            return;
        }
        const std::string& type = j.at("type").get_ref<const std::string&>();
        std::string tpath = json_path_key(path, "type");
        const ClassDesc* cls = ClassRegistry::instance().find(type);
        if (!cls) {
            error(tpath, "unknown component type \"" + type + "\"");
            return;
        }
        if (cls->type() == typeid(Transform)) {
            error(
                tpath,
                "every object has a transform: give \"position\", \"rotation\" and \"scale\" on the object");
            return;
        }
        ComponentSpec* target = nullptr;
        // An instance entry goes to the first component of its class, so a second component of the
        // same class in a template cannot be reached from an instance.
        for (std::size_t i = 0; i < mergeable && i < node.components.size(); ++i)
            if (node.components[i].cls == cls) {
                target = &node.components[i];
                break;
            }
        if (!target) {
            node.components.push_back(ComponentSpec{cls, std::nullopt, {}});
            target = &node.components.back();
        }
        // Kept apart from the field sources. It stays unset when no file gives it, and the builder
        // then does not touch the flag; an instance's value replaces the template's.
        if (j.contains("enabled")) {
            std::string epath = json_path_key(path, "enabled");
            bool enabled = true;
            if (!cls->prototype().has_enabled_flag())
                error(epath, type + " has no enabled flag");
            else if (read(j.at("enabled"), epath, enabled))
                target->enabled = enabled;
        }
        // Stores where the fields are, not their values; they are loaded from the JSON again at
        // each build. Sharing doc_ keeps the document that &j points into alive. A template's
        // sources come before the instance's, so a speed of 2 in the template and 5 in the
        // instance ends as 5.
        target->sources.push_back(FieldSource{doc_, &j, path, out_.is_template ? scope_ : nullptr});
    }

    // Checks the fields this file wrote, including those it adds to copied components. The class
    // check is repeated for such a component, as an override can make a combination invalid that
    // was valid in the template alone.
    void check_fields(ObjectSpec& node) {
        for (auto& c : node.components) {
            // With a class check, every source is read into a scratch component so the check sees the
            // values as they will be; problems are reported only for this file's sources.
            std::unique_ptr<Component> scratch = c.cls->has_validator() ? c.cls->create() : nullptr;
            const FieldSource* own = nullptr;
            for (auto& s : c.sources) {
                bool mine = s.doc == doc_;
                // Another file's source matters only for the values it leaves in the scratch
                // component. Those are read muted and in the order of the sources, so that this
                // file's values win as they do in the build.
                if (!mine && !scratch) continue;  // checked when its own file was compiled
                if (mine) own = &s;
                current_scope_ = s.scope;
                muted_ = !mine;
                for (const auto& [key, value] : s.json->items()) {
                    if (key == "type" || key == "enabled") continue;
                    std::string fpath = json_path_key(s.json_path, key);
                    const FieldDesc* f = c.cls->find_field(key);
                    if (!f) {
                        if (mine)
                            error(fpath, "unknown field \"" + key + "\" of " + c.cls->name() +
                                             describe_fields(*c.cls));
                        continue;
                    }
                    // Without a class check scratch is null: the value is checked through this
                    // context and there is no component to store it in.
                    f->load(scratch.get(), value, *this, fpath);
                }
                muted_ = false;
            }
            // Skipped for a component that this file did not write to, as its own file has
            // validated it already.
            if (scratch && own)
                if (std::string problem = c.cls->validate(*scratch); !problem.empty())
                    error(own->json_path, problem);
            if (!c.cls->requirements().empty()) check_requirements(node, c);
        }
        for (auto& child : node.children) check_fields(*child);
    }

    // Reported where this file writes the component, once per file.
    void check_requirements(const ObjectSpec& node, const ComponentSpec& c) {
        // A component does not meet its own requirement, even if its class fits; another one on
        // the same object has to. A template must meet its requirements within its own file, since
        // an instance that adds the missing part would be copying a template that already has
        // errors.
        const FieldSource* own = nullptr;
        for (const auto& s : c.sources)
            if (s.doc == doc_) own = &s;
        if (!own) return;
        for (const auto& req : c.cls->requirements()) {
            bool found = false;
            for (const auto& other : node.components)
                if (&other != &c && req.is_type(other.cls->prototype())) found = true;
            if (!found) error(own->json_path, req.message);
        }
    }

    static std::string describe_fields(const ClassDesc& cls) {
        if (cls.fields().empty()) return " (it has no content fields)";
        std::string s = " (fields: ";
        for (std::size_t i = 0; i < cls.fields().size(); ++i) s += (i ? ", " : "") + cls.fields()[i]->name();
        return s + ")";
    }

    ContentLibrary& lib_;
    std::shared_ptr<const JsonDocument> doc_;
    CompiledContent& out_;
    std::vector<ContentError>& errors_;
    // Root of the template being compiled, given to this file's field sources; null in a scene.
    const ObjectSpec* scope_ = nullptr;
    // Scope of the source being loaded, which find_object() reads, so it must be set before each
    // load.
    const ObjectSpec* current_scope_ = nullptr;
    bool muted_ = false;  // reading another file's values, already checked there
    std::vector<std::pair<std::string, std::string>> deferred_templates_;  // json path, template name
    std::unordered_set<const ObjectSpec*> stand_ins_;
    std::size_t objects_ = 0;  // made so far, copies included
    int deepest_ = 0;
    bool too_deep_ = false;  // said once per file
};

// --- building -------------------------------------------------------------------------------------

class ContentBuilder final : public FieldContext {
  public:
    ContentBuilder(World& world, World::Construction& batch, const CompiledContent& content)
        : world_(world), batch_(batch), content_(content) {}

    // Makes the object, its components and its children, but loads no fields. Entries in live_ and
    // components_ point into the content, which has to outlive the builder.
    GameObject& create(const ObjectSpec& node, Transform* parent) {
        GameObject& go = batch_.create(node.name, parent);
        batch_.configure(go, node.tag, node.layer, node.active, node.keep_across_scenes);
        go.transform().set_local_position(node.position);
        go.transform().set_local_rotation(node.rotation);
        go.transform().set_local_scale(node.scale);
        live_[&node] = &go;
        for (const auto& c : node.components)
            if (Component* comp = batch_.attach(go, *c.cls)) components_.emplace_back(comp, &c);
        for (const auto& child : node.children) create(*child, &go.transform());
        return go;
    }

    void apply_fields() {
        // Must run after create() has covered the tree, when the objects that paths name have
        // their live counterparts. Sources are applied in order, so later files overwrite earlier
        // values, and the enabled flag follows after the fields. Unknown fields are passed over,
        // having been reported by the compiler.
        for (auto [comp, node] : components_) {
            for (const auto& s : node->sources) {
                current_scope_ = s.scope;
                doc_ = s.doc.get();
                for (const auto& [key, value] : s.json->items()) {
                    if (key == "type" || key == "enabled") continue;
                    if (const FieldDesc* f = node->cls->find_field(key))
                        f->load(comp, value, *this, json_path_key(s.json_path, key));
                }
            }
            if (node->enabled) comp->set_enabled_flag(*node->enabled);
        }
        // Field problems do not stop the build; they are gathered and handed to the world at the
        // end.
        world_.report_content_errors(errors_);
    }

    void error(const std::string& path, std::string message) override {
        errors_.push_back(doc_ ? doc_->error(path, std::move(message))
                               : ContentError{{}, {}, path, message, false});
    }
    void warning(const std::string& path, std::string message) override {
        // Works because error() here adds an entry on each call; the compiler's version can drop
        // one while muted.
        error(path, std::move(message));
        errors_.back().warning = true;
    }
    ObjectTarget find_object(const std::string& path, std::string_view object_path) override {
        ObjectTarget t;
        const ObjectSpec* node = resolve_path(content_.roots, current_scope_, object_path);
        auto it = node ? live_.find(node) : live_.end();
        if (it == live_.end()) {
            error(path, "no object \"" + std::string(object_path) + "\"");
            return t;
        }
        t.found = true;
        t.live = it->second;
        return t;
    }
    bool find_template(const std::string& path, std::string_view name, TemplateRef& out) override {
        // The compiler left the reference with a name only; here the world supplies the template
        // itself.
        out = world_.get_template(name);
        if (!out) error(path, "template \"" + std::string(name) + "\" could not be made");
        return static_cast<bool>(out);
    }
    const Asset* find_asset(const std::string& path, AssetKind kind, std::string_view name) override {
        AssetLibrary::Lookup l = world_.assets().find(kind, name);  // placeholders were warned about already
        if (!l.asset) error(path, l.problem);
        return l.asset;
    }

  private:
    World& world_;
    World::Construction& batch_;
    const CompiledContent& content_;
    std::unordered_map<const ObjectSpec*, GameObject*> live_;
    std::vector<std::pair<Component*, const ComponentSpec*>> components_;
    std::vector<ContentError> errors_;
    const ObjectSpec* current_scope_ = nullptr;
    const JsonDocument* doc_ = nullptr;
};

// --- the library --------------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)), check_assets_(root_) {}
ContentLibrary::~ContentLibrary() = default;

// Names become file names, so the set leaves out '.', '/' and '\': a name like "../a" fails at its
// first character. Bytes outside ASCII fail too.
bool ContentLibrary::valid_name(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == ' ' || c == '(' || c == ')' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path ContentLibrary::file_of(bool is_template, std::string_view name) const {
    return root_ / (is_template ? "templates" : "scenes") / (std::string(name) + ".json");
}

std::string ContentLibrary::display_name(bool is_template, std::string_view name) const {
    return file_of(is_template, name).generic_string();
}

bool ContentLibrary::scene_exists(std::string_view name) const {
    // With `ec` given, a file system error counts as no such file and does not throw. valid_name()
    // is tested first, so no path is formed from a name that fails it.
    std::error_code ec;
    return valid_name(name) && std::filesystem::is_regular_file(file_of(false, name), ec);
}

bool ContentLibrary::template_exists(std::string_view name) const {
    std::error_code ec;
    return valid_name(name) && std::filesystem::is_regular_file(file_of(true, name), ec);
}

namespace {
std::vector<std::string> list_names(const std::filesystem::path& dir, std::vector<ContentError>* problems) {
    std::vector<ContentError> unreadable;
    std::vector<std::string> out;
    for (const auto& file : content::list_files(dir, {".json"}, false, unreadable))
        out.push_back(file.stem().string());
    // Without a list from the caller, files that could not be read are dropped silently. Sorting
    // makes the result independent of the order in which the directory lists its files.
    if (problems) problems->insert(problems->end(), unreadable.begin(), unreadable.end());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> ContentLibrary::scene_names(std::vector<ContentError>* problems) const {
    return list_names(root_ / "scenes", problems);
}
std::vector<std::string> ContentLibrary::template_names(std::vector<ContentError>* problems) const {
    return list_names(root_ / "templates", problems);
}

const CompiledContent* ContentLibrary::scene_content(std::string_view name,
                                                     std::vector<ContentError>& errors) {
    return get(false, name, errors);
}

const CompiledContent* ContentLibrary::template_content(std::string_view name,
                                                        std::vector<ContentError>& errors) {
    return get(true, name, errors);
}

// Compiles a file on the first request and answers later ones from the cache, repeating its errors
// to each caller. Errors are added to `errors`, and null means that there is no usable content. A
// file with errors stays cached as broken, whereas a missing file gets no entry and is looked for
// again next time.
const CompiledContent* ContentLibrary::get(bool is_template, std::string_view name,
                                           std::vector<ContentError>& errors) {
    const char* kind = is_template ? "template" : "scene";
    // Problems without a file name the folder it would be in.
    const std::string folder = (root_ / (is_template ? "templates" : "scenes")).generic_string();
    if (!valid_name(name)) {
        errors.push_back(ContentError{folder,
                                      {},
                                      {},
                                      std::string("\"") + std::string(name) + "\" is not a " + kind +
                                          " name (plain names only: letters, digits, spaces, _ ( ) -)",
                                      false});
        return nullptr;
    }
    auto& cache = is_template ? templates_ : scenes_;
    if (auto it = cache.find(name); it != cache.end()) {
        if (it->second.compiling) return nullptr;
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return it->second.content.get();
    }
    std::filesystem::path file = file_of(is_template, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.push_back(ContentError{folder,
                                      {},
                                      {},
                                      std::string("no ") + kind + " named \"" + std::string(name) +
                                          "\" (no file " + file.generic_string() + ")",
                                      false});
        return nullptr;
    }
    // The entry and its flag exist before compiling starts, because nested calls use them to
    // detect a cycle.
    Entry& entry = cache[std::string(name)];
    entry.compiling = true;
    compiling_.emplace_back(name);
    // Removes the name on leaving, after the deferred checks, so those still count this file in
    // the nesting depth and the printed chain.
    struct Leave {
        std::vector<std::string>& chain;
        ~Leave() { chain.pop_back(); }
    } leave{compiling_};
    ContentError parse_error;
    auto parsed = content::load_json_file(file, file.generic_string(), &parse_error);
    auto compiled = std::make_unique<CompiledContent>();
    compiled->name = std::string(name);
    compiled->file = file.generic_string();
    compiled->is_template = is_template;
    std::unique_ptr<ContentCompiler> compiler;
    if (!parsed) {
        entry.errors.push_back(parse_error);
    } else {
        auto doc = std::make_shared<const JsonDocument>(std::move(*parsed));
        compiler = std::make_unique<ContentCompiler>(*this, doc, *compiled, entry.errors);
        compiler->compile();
    }
    // std::map keeps its nodes, so `entry` is still this name's entry after the compiles it caused.
    entry.compiling = false;
    // Evaluated afresh on each call, since the deferred check can add errors. Warnings alone leave
    // the content usable.
    auto ok = [&] {
        return std::none_of(entry.errors.begin(), entry.errors.end(),
                            [](const ContentError& e) { return !e.warning; });
    };
    // Stored before the deferred check below, because a template compiled there may copy this one
    // through get().
    if (ok()) {
        entry.content = std::move(compiled);
        held_objects_ += entry.content->object_count;
    }
    // The templates it names may copy this one, now finished, into themselves.
    if (compiler && compiler->check_deferred_templates() && !ok() && entry.content) {
        // A failed reference makes the file broken after all, so its objects are taken off the
        // count. Entries that copied it meanwhile hold their own nodes.
        held_objects_ -= entry.content->object_count;
        entry.content.reset();
    }
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    return entry.content.get();
}

// The objects of the whole scene are made before the first field is loaded, so a field under one
// root can refer to an object under another. finish() closes the batch after the fields are set.
void ContentLibrary::build_scene(World& world, const CompiledContent& scene) {
    World::Construction batch(world, false);
    ContentBuilder builder(world, batch, scene);
    for (const auto& root : scene.roots) builder.create(*root, nullptr);
    builder.apply_fields();
    batch.finish();
}

GameObject* ContentLibrary::build_template(World& world, const CompiledContent& tmpl,
                                           const std::function<void(GameObject&)>& on_root) {
    if (tmpl.roots.empty()) return nullptr;
    World::Construction batch(world, true);
    ContentBuilder builder(world, batch, tmpl);
    GameObject& root = builder.create(*tmpl.roots.front(), nullptr);
    // Runs when the objects, transforms and components are there but the content fields are not. A
    // field that names this same template is resolved afterwards, in apply_fields(), through the
    // world.
    if (on_root) on_root(root);
    builder.apply_fields();
    batch.finish();
    return &root;
}

}  // namespace engine
