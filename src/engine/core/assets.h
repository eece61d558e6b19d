// Assets that content names: textures, audio clips, materials, meshes and animation clips, found by
// plain name in the content folder. A texture or sound that content names but does not ship is
// replaced by a placeholder with one warning naming it; a missing material, mesh or animation clip
// is a content error.
//
// The engine's services attach their own data (decoded pixels, samples, material state) to the
// asset record; the record itself only says what and where.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetKind { texture, audio_clip, material, mesh, animation_clip };
std::string_view asset_kind_name(AssetKind kind);

struct Asset {
    AssetKind kind;
    std::string name;
    std::filesystem::path file;  // empty for placeholders and built-ins
    bool placeholder = false;
    bool builtin = false;
    std::shared_ptr<void> data;  // owned by whichever service loaded it
};

template <AssetKind K>
class AssetRef {
  public:
    AssetRef() = default;
    explicit AssetRef(const Asset* asset) : asset_(asset) {}
    explicit operator bool() const { return asset_ != nullptr; }
    const Asset* asset() const { return asset_; }
    std::string_view name() const { return asset_ ? std::string_view(asset_->name) : std::string_view(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;

  private:
    const Asset* asset_ = nullptr;
};

using TextureRef = AssetRef<AssetKind::texture>;
using AudioClipRef = AssetRef<AssetKind::audio_clip>;
using MaterialRef = AssetRef<AssetKind::material>;
using MeshRef = AssetRef<AssetKind::mesh>;
using AnimationClipRef = AssetRef<AssetKind::animation_clip>;

class AssetLibrary {
  public:
    explicit AssetLibrary(std::filesystem::path content_root);

    struct Lookup {
        const Asset* asset = nullptr;  // nullptr: an error (see problem)
        std::string problem;           // error text, or the warning given for a new placeholder
        bool new_placeholder = false;  // the warning should be reported (once per name)
    };
    // Names are plain ([A-Za-z0-9_ ()-]+, '/' between folder names for sub-folders); never '..'.
    Lookup find(AssetKind kind, std::string_view name);
    // Same, logging the problem or the placeholder warning; nullptr on error.
    const Asset* get(AssetKind kind, std::string_view name);

    // Built-in meshes available without a file.
    static bool is_builtin_mesh(std::string_view name);
    static const std::vector<std::string_view>& extensions(AssetKind kind);
    static std::string_view folder(AssetKind kind);

  private:
    std::filesystem::path root_;
    std::map<std::pair<AssetKind, std::string>, std::unique_ptr<Asset>, std::less<>> assets_;
};

}  // namespace engine
