/*
 * Keeps a material's named properties in one map per type and fills them from JSON files. Loading
 * runs from load_material through material_of to read_material_file, where a MaterialReader walks
 * the document, stores values through the ordinary setters and collects problems in a list instead
 * of stopping at the first. material_of keeps the result in the asset's data slot, so later calls
 * for that asset share one Material. The property setters here raise the version counter on each
 * write, even when the value is the same.
 */
#include "engine/render/material.h"

#include "engine/core/world.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    // The main colour exists from the start, so it reads as white until set, while other absent
    // colours read as a default Color.
    colors_.emplace(std::string(color_property), Color::white());
}

bool Material::has_property(std::string_view name) const {
    // The maps are independent, so one name can hold, say, a float and a colour at once; setting
    // one type does not remove the other.
    return colors_.contains(name) || floats_.contains(name) || vectors_.contains(name) ||
           matrices_.contains(name) || textures_.contains(name);
}

namespace {
// Reads go through find, so asking for an absent name never adds an entry and has_property stays
// truthful.
template <class Map, class V>
V read_or(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
// Looks the name up as a view first, so a std::string key is built just for a name that is new to
// the map.
template <class Map, class V>
void write(Map& map, std::string_view name, const V& value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
}  // namespace

Color Material::get_color(std::string_view name) const { return read_or(colors_, name, Color()); }
void Material::set_color(std::string_view name, Color c) {
    write(colors_, name, c);
    ++version_;
}
float Material::get_float(std::string_view name) const { return read_or(floats_, name, 0.0f); }
void Material::set_float(std::string_view name, float v) {
    write(floats_, name, v);
    ++version_;
}
Vector4 Material::get_vector(std::string_view name) const { return read_or(vectors_, name, Vector4()); }
void Material::set_vector(std::string_view name, Vector4 v) {
    write(vectors_, name, v);
    ++version_;
}
Matrix4x4 Material::get_matrix(std::string_view name) const {
    // An unset matrix reads as identity, which leaves whatever it multiplies unchanged.
    return read_or(matrices_, name, Matrix4x4::identity());
}
void Material::set_matrix(std::string_view name, const Matrix4x4& m) {
    write(matrices_, name, m);
    ++version_;
}

Material::TextureSlot& Material::slot(std::string_view name) {
    // Counts as a change at once, because the caller writes through the returned reference. That
    // makes this a path for setters; the texture getters use find, so they neither create a slot
    // nor raise the version.
    ++version_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    return textures_.emplace(std::string(name), TextureSlot{}).first->second;
}
TextureRef Material::get_texture(std::string_view name) const {
    auto it = textures_.find(name);
    // A slot made by setting just an offset or scale exists but holds an empty reference, the same
    // result as for an absent name.
    return it == textures_.end() ? TextureRef() : it->second.texture;
}
void Material::set_texture(std::string_view name, TextureRef texture) { slot(name).texture = texture; }
Vector2 Material::get_texture_offset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}
void Material::set_texture_offset(std::string_view name, Vector2 offset) { slot(name).offset = offset; }
Vector2 Material::get_texture_scale(std::string_view name) const {
    auto it = textures_.find(name);
    // The default scale is 1, not 0, so an unset texture keeps its normal size; it matches the
    // scale read_texture starts from.
    return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}
void Material::set_texture_scale(std::string_view name, Vector2 scale) { slot(name).scale = scale; }

// --- material files ------------------------------------------------------------------------------

namespace {

using content::ContentError;
using content::json_path_key;
using content::JsonDocument;
using nlohmann::json;

// Fills a material from one parsed document. It holds references to the document, material,
// library and error list, so these must outlive it. A bad entry is reported and the rest is still
// read, so the material may end up partly filled.
class MaterialReader {
  public:
    MaterialReader(const JsonDocument& doc, Material& out, AssetLibrary& textures,
                   std::vector<ContentError>& errors)
        : doc_(doc), out_(out), textures_(textures), errors_(errors) {}

    void read() {
        const json& root = doc_.root();
        // Returning the void call reports the problem and ends the read, leaving the material as
        // it was constructed.
        if (!root.is_object()) return error("$", "a material is a JSON object");
        for (const auto& [key, value] : root.items()) {
            std::string path = json_path_key("$", key);
            if (key == "shader") {
                if (value.is_string())
                    out_.set_shader(value.get<std::string>());
                else
                    error(path, "expected a shader name (a string)");
            } else if (key == "color") {
                // The setter runs just on success, so a malformed colour leaves the white set by
                // the constructor.
                Color c;
                if (read_color(value, path, c)) out_.set_color(c);
            } else if (key == "textures") {
                each(value, path, [&](const std::string& name, const json& v, const std::string& at) {
                    read_texture(name, v, at);
                });
            } else if (key == "floats") {
                each(value, path, [&](const std::string& name, const json& v, const std::string& at) {
                    if (v.is_number())
                        out_.set_float(name, v.get<float>());
                    else
                        error(at, "expected a number");
                });
            } else if (key == "colors") {
                each(value, path, [&](const std::string& name, const json& v, const std::string& at) {
                    Color c;
                    if (read_color(v, at, c)) out_.set_color(name, c);
                });
            } else if (key == "vectors") {
                each(value, path, [&](const std::string& name, const json& v, const std::string& at) {
                    // The array is not initialised and may be part filled when read_numbers fails,
                    // so it is used only after a true result.
                    float f[4];
                    if (read_numbers(v, at, f, 4, "[x, y, z, w]"))
                        out_.set_vector(name, {f[0], f[1], f[2], f[3]});
                });
            } else if (key == "matrices") {
                each(value, path, [&](const std::string& name, const json& v, const std::string& at) {
                    Matrix4x4 m;
                    // The numbers go straight into the matrix storage, the first four being the
                    // first column. A bad entry midway leaves m half written, and it is then
                    // dropped.
                    if (read_numbers(v, at, m.data, 16, "16 numbers, column by column"))
                        out_.set_matrix(name, m);
                });
            } else {
                // A misspelt key such as "colour" is reported instead of being silently ignored,
                // and reading goes on with the next key.
                error(path,
                      "unknown key \"" + key +
                          "\" (a material has shader, color, textures, floats, colors, vectors, matrices)");
            }
        }
    }

  private:
    void error(const std::string& path, std::string message) {
        errors_.push_back(doc_.error(path, std::move(message)));
    }
    // Builds the entry as error does, so it carries the same kind of location, then marks it as a
    // warning.
    void warning(const std::string& path, std::string message) {
        ContentError e = doc_.error(path, std::move(message));
        e.warning = true;
        errors_.push_back(std::move(e));
    }

    // Calls f with each member's name, value and path, the path being there for error messages. A
    // value that is not an object gives one error and no calls; an empty object gives neither.
    template <class F>
    void each(const json& v, const std::string& path, F&& f) {
        if (!v.is_object()) return error(path, "expected an object of property names");
        for (const auto& [name, value] : v.items()) f(name, value, json_path_key(path, name));
    }

    // The caller must provide room for n floats. The length must match exactly: three numbers for
    // a four-part vector are refused, not padded. Reading stops at the first entry that is not a
    // number, with the earlier ones already written to out.
    bool read_numbers(const json& v, const std::string& path, float* out, std::size_t n,
                      std::string_view what) {
        if (!v.is_array() || v.size() != n) {
            error(path, "expected " + std::string(what));
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) {
                error(content::json_path_index(path, i), "expected a number");
                return false;
            }
            out[i] = v[i].get<float>();
        }
        return true;
    }

    bool read_color(const json& v, const std::string& path, Color& out) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) {
            error(path, "expected [r, g, b] or [r, g, b, a]");
            return false;
        }
        // Alpha starts at 1, so [0.2, 0.4, 0.6] is opaque. The values are gathered here and copied
        // to out at the end, so a failure leaves the caller's colour untouched.
        float f[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                error(content::json_path_index(path, i), "expected a number");
                return false;
            }
            f[i] = v[i].get<float>();
        }
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }

    // Writes out only on success. read_texture relies on this: it ignores the result, and a
    // malformed offset or scale keeps its default.
    bool read_vector2(const json& v, const std::string& path, Vector2& out) {
        float f[2];
        if (!read_numbers(v, path, f, 2, "[x, y]")) return false;
        out = Vector2(f[0], f[1]);
        return true;
    }

    void read_texture(const std::string& property, const json& v, const std::string& path) {
        // A texture is either a bare name or null, or an object with texture, offset and scale.
        // The pointer and its path follow whichever value holds the name, so the checks below
        // serve both forms.
        const json* name = &v;
        std::string name_path = path;
        Vector2 offset(0, 0), scale(1, 1);
        if (v.is_object()) {
            // An object without a "texture" key leaves this null: no error is raised, and its
            // offset and scale are still stored with an empty texture.
            name = nullptr;
            for (const auto& [key, value] : v.items()) {
                std::string at = json_path_key(path, key);
                if (key == "texture") {
                    name = &value;
                    name_path = at;
                } else if (key == "offset") {
                    read_vector2(value, at, offset);
                } else if (key == "scale") {
                    read_vector2(value, at, scale);
                } else {
                    error(at, "unknown key \"" + key + "\" (a texture has texture, offset, scale)");
                }
            }
        }
        TextureRef texture;
        if (name && !name->is_null()) {
            if (!name->is_string()) {
                error(name_path, "expected a texture name (a string) or null");
            } else {
                AssetLibrary::Lookup l = textures_.find(AssetKind::texture, name->get<std::string>());
                // A lookup without an asset is an error. A placeholder flagged as new gives a
                // warning, yet it is still assigned, so the property refers to something.
                if (!l.asset)
                    error(name_path, l.problem);
                else if (l.new_placeholder)
                    warning(name_path, l.problem);
                if (l.asset) texture = TextureRef(l.asset);
            }
        }
        // The slot is written even when the name was bad, so the property exists with an empty
        // texture and has_property finds it.
        out_.set_texture(property, texture);
        out_.set_texture_offset(property, offset);
        out_.set_texture_scale(property, scale);
    }

    const JsonDocument& doc_;
    Material& out_;
    AssetLibrary& textures_;
    std::vector<ContentError>& errors_;
};

}  // namespace

std::shared_ptr<Material> read_material_file(const std::filesystem::path& file, std::string display_name,
                                             std::string material_name, AssetLibrary& textures,
                                             std::vector<content::ContentError>& errors) {
    // The material is made before the file is opened, so the result is never null: a file that
    // fails to load yields a plain white material under the right name, plus one error.
    auto material = std::make_shared<Material>(std::move(material_name));
    ContentError parse_error;
    std::optional<JsonDocument> doc = content::load_json_file(file, std::move(display_name), &parse_error);
    if (!doc) {
        errors.push_back(std::move(parse_error));
        return material;
    }
    MaterialReader(*doc, *material, textures, errors).read();
    return material;
}

std::shared_ptr<Material> material_of(const MaterialRef& ref) {
    const Asset* a = ref.asset();
    if (!a) return nullptr;
    auto* asset = const_cast<Asset*>(a);  // the cache slot is the only thing written
    // The cast is unchecked, so the data slot of an asset passed here must hold a Material.
    if (asset->data) return std::static_pointer_cast<Material>(asset->data);
    std::shared_ptr<Material> material;
    World* world = World::current_or_null();
    // Reading a file needs the world twice, for its texture library and for reporting problems.
    // Without a world or a file, the asset gets a plain material with its name.
    if (asset->file.empty() || !world) {
        material = std::make_shared<Material>(asset->name);
    } else {
        std::vector<content::ContentError> problems;
        material = read_material_file(asset->file, asset->file.generic_string(), asset->name, world->assets(),
                                      problems);
        world->report_content_errors(problems);
    }
    // The result is stored even when the file had errors, so the file is not read again and its
    // problems are not reported on each use.
    asset->data = material;
    return material;
}

std::shared_ptr<Material> load_material(std::string_view name) {
    World* world = World::current_or_null();
    if (!world) return nullptr;
    const Asset* a = world->assets().get(AssetKind::material, name);
    // Callers asking for the same asset get the same object, so a property changed through one
    // pointer shows in the others.
    return a ? material_of(MaterialRef(a)) : nullptr;
}

}  // namespace engine
