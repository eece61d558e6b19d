// Materials: a shader name and named properties (colours, floats, vectors, matrices, and textures
// with an offset and a scale each), read from content/materials/NAME.json.
//
//   {"shader": "Standard",
//    "color": [1, 1, 1, 1],                                   the "_Color" property
//    "textures": {"_MainTex": "grass",                        a texture by name, or
//                 "_Cutout": {"texture": "foam", "offset": [0, 0], "scale": [1, 1]}},
//    "floats": {"_Glossiness": 0.5},
//    "colors": {"_Tint": [0.5, 0.5, 0.5, 1]},
//    "vectors": {"_Wind": [1, 0, 0, 0]},
//    "matrices": {"_WavesBaseMatrix": [16 numbers, column-major]}}
//
// Every key is optional. Colours are not clamped: game code uses alpha 2 for brighter HUD text.
// A material asset is loaded once and shared by every renderer that names it (the shared
// material); Renderer::material() gives a renderer its own copy on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json_source.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

class AssetLibrary;

class Material {
  public:
    static constexpr std::string_view color_property = "_Color";
    static constexpr std::string_view main_texture_property = "_MainTex";

    // A new material has "_Color" white and no other property.
    explicit Material(std::string name = "Material", std::string shader = "Standard");

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void set_shader(std::string shader) { shader_ = std::move(shader); }
    // Every shader is supported by the back ends we have; effects that test for support go on.
    bool is_shader_supported() const { return true; }

    // The "_Color" property.
    Color color() const { return get_color(color_property); }
    void set_color(Color c) { set_color(color_property, c); }

    // Properties by name. Reading one that was never set gives (0, 0, 0, 0), 0, a zero vector or
    // the identity matrix.
    bool has_property(std::string_view name) const;
    Color get_color(std::string_view name) const;
    void set_color(std::string_view name, Color c);
    float get_float(std::string_view name) const;
    void set_float(std::string_view name, float v);
    Vector4 get_vector(std::string_view name) const;
    void set_vector(std::string_view name, Vector4 v);
    Matrix4x4 get_matrix(std::string_view name) const;
    void set_matrix(std::string_view name, const Matrix4x4& m);

    // Textures by property name, each with its own offset and scale in texture units (an unset
    // property reads no texture, offset (0, 0), scale (1, 1)).
    TextureRef get_texture(std::string_view name) const;
    void set_texture(std::string_view name, TextureRef texture);
    Vector2 get_texture_offset(std::string_view name) const;
    void set_texture_offset(std::string_view name, Vector2 offset);
    Vector2 get_texture_scale(std::string_view name) const;
    void set_texture_scale(std::string_view name, Vector2 scale);

    // The "_MainTex" property.
    TextureRef main_texture() const { return get_texture(main_texture_property); }
    void set_main_texture(TextureRef t) { set_texture(main_texture_property, t); }
    Vector2 main_texture_offset() const { return get_texture_offset(main_texture_property); }
    void set_main_texture_offset(Vector2 v) { set_texture_offset(main_texture_property, v); }
    Vector2 main_texture_scale() const { return get_texture_scale(main_texture_property); }
    void set_main_texture_scale(Vector2 v) { set_texture_scale(main_texture_property, v); }

    struct TextureSlot {
        TextureRef texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    // What a back end reads.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, Matrix4x4, std::less<>>& matrices() const { return matrices_; }
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }
    // Raised by every change, so back ends can upload only what changed.
    std::uint64_t version() const { return version_; }

  private:
    TextureSlot& slot(std::string_view name);

    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::uint64_t version_ = 0;
};

// The shared material of a material asset, read on first use and cached on the asset. A file with
// problems logs each one (FILE:LINE:COL: JSONPATH: message) once and keeps every value that was
// sound; a missing texture is a placeholder with one warning. Null for an empty reference.
std::shared_ptr<Material> material_of(const MaterialRef& ref);

// The shared material of the asset by name (content/materials/NAME.json); null, with an error in
// the log, when there is no such material.
std::shared_ptr<Material> load_material(std::string_view name);

// Reads a material file; problems are appended to `errors`. Textures are looked up in `textures`.
// The material is returned even when there were problems (with the values that were sound).
std::shared_ptr<Material> read_material_file(const std::filesystem::path& file, std::string display_name,
                                             std::string material_name, AssetLibrary& textures,
                                             std::vector<content::ContentError>& errors);

}  // namespace engine
