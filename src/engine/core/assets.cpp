/*
 * Resolves an asset kind and name to a file under the content root and caches the result. find()
 * checks the cache, then the name, then the built-in meshes, then the disk, and reports trouble in
 * its Lookup; get() wraps it and writes that trouble to the log. Textures and sounds without a
 * file become placeholders, while the other kinds fail.
 */
#include "engine/core/assets.h"

#include <array>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::string_view asset_kind_name(AssetKind kind) {
    switch (kind) {
        case AssetKind::texture:
            return "texture";
        case AssetKind::audio_clip:
            return "sound";
        case AssetKind::material:
            return "material";
        case AssetKind::mesh:
            return "mesh";
        case AssetKind::animation_clip:
            return "animation clip";
    }
    return "asset";
}

AssetLibrary::AssetLibrary(std::filesystem::path content_root) : root_(std::move(content_root)) {}

std::string_view AssetLibrary::folder(AssetKind kind) {
    switch (kind) {
        case AssetKind::texture:
            return "textures";
        case AssetKind::audio_clip:
            return "sounds";
        case AssetKind::material:
            return "materials";
        case AssetKind::mesh:
            return "meshes";
        case AssetKind::animation_clip:
            return "animations";
    }
    return "";
}

const std::vector<std::string_view>& AssetLibrary::extensions(AssetKind kind) {
    static const std::vector<std::string_view> textures{".png", ".jpg", ".tga"};
    static const std::vector<std::string_view> sounds{".wav", ".ogg"};
    static const std::vector<std::string_view> materials{".json"};
    static const std::vector<std::string_view> meshes{".obj", ".json"};
    static const std::vector<std::string_view> animations{".json"};
    switch (kind) {
        case AssetKind::texture:
            return textures;
        case AssetKind::audio_clip:
            return sounds;
        case AssetKind::material:
            return materials;
        case AssetKind::mesh:
            return meshes;
        case AssetKind::animation_clip:
            return animations;
    }
    return textures;
}

bool AssetLibrary::is_builtin_mesh(std::string_view name) {
    static constexpr std::array<std::string_view, 6> builtins{"Cube",     "Sphere", "Capsule",
                                                              "Cylinder", "Plane",  "Quad"};
    for (auto b : builtins)
        if (b == name) return true;
    return false;
}

namespace {
// Names become paths, so this keeps them inside the kind's folder: "ui/button" passes, while "/a",
// "a//b" and "a/../b" fail. A dot is not an accepted character, so a name with an extension such
// as "a.png" fails too.
bool valid_asset_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t segment_start = 0;
    // Runs one step past the last character so that the final segment is checked like the others.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            std::string_view segment = name.substr(segment_start, i - segment_start);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segment_start = i + 1;
            continue;
        }
        char c = name[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == ' ' || c == '(' || c == ')' || c == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

AssetLibrary::Lookup AssetLibrary::find(AssetKind kind, std::string_view name) {
    Lookup out;
    // A hit returns with no problem set, so a placeholder is reported by the first lookup alone.
    if (auto it = assets_.find(std::pair{kind, std::string(name)}); it != assets_.end()) {
        out.asset = it->second.get();
        return out;
    }
    if (!valid_asset_name(name)) {
        out.problem = std::string("invalid ") + std::string(asset_kind_name(kind)) + " name \"" +
                      std::string(name) + "\" (plain names only)";
        return out;
    }
    auto asset = std::make_unique<Asset>();
    asset->kind = kind;
    asset->name = std::string(name);
    // A built-in name is taken before the disk is searched, so a mesh file called "Cube" would not
    // be used.
    if (kind == AssetKind::mesh && is_builtin_mesh(name)) {
        asset->builtin = true;
    } else {
        std::error_code ec;
        // The order of the extensions decides: with both a .png and a .jpg present, the .png is
        // taken. The error_code overload makes a file system error count as not found instead of
        // throwing.
        for (auto ext : extensions(kind)) {
            auto candidate = root_ / folder(kind) / (std::string(name) + std::string(ext));
            if (std::filesystem::is_regular_file(candidate, ec)) {
                asset->file = candidate;
                break;
            }
        }
        if (asset->file.empty()) {
            if (kind == AssetKind::texture || kind == AssetKind::audio_clip) {
                asset->placeholder = true;
                out.new_placeholder = true;
                out.problem = std::string(asset_kind_name(kind)) + " \"" + std::string(name) +
                              "\" is not in " + std::string(folder(kind)) + "/; using a placeholder";
            } else {
                // Returns before the cache insert, so an unknown name is searched for on disk
                // again at the next lookup.
                out.problem = std::string("unknown ") + std::string(asset_kind_name(kind)) + " \"" +
                              std::string(name) + "\" (no file in " + std::string(folder(kind)) + "/)";
                return out;
            }
        }
    }
    // Taken before the move below empties `asset`. The Asset lives on the heap, so its address
    // does not depend on where the cache keeps the unique_ptr.
    out.asset = asset.get();
    assets_.emplace(std::pair{kind, std::string(name)}, std::move(asset));
    return out;
}

const Asset* AssetLibrary::get(AssetKind kind, std::string_view name) {
    Lookup l = find(kind, name);
    // A failed lookup logs an error on each call, since failures are not cached; a placeholder
    // warns once and still returns an asset. Callers must expect null after an error.
    if (!l.asset)
        log::error(l.problem);
    else if (l.new_placeholder)
        log::warning(l.problem);
    return l.asset;
}

}  // namespace engine
