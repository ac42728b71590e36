#include "engine/render/render_fields.h"

#include <map>

#include "engine/render/sprites.h"
#include "engine/templates/assets.h"

namespace eng::renderfields {

std::shared_ptr<Sprite> SpriteByName(const std::string& name) { return Sprites::Get(name); }

std::shared_ptr<Texture> TextureByPath(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto full = Assets::Resolve(path);
    std::shared_ptr<Texture> tex = full ? Texture::LoadPNG(*full) : nullptr;
    if (tex) {
        tex->name = path;
        cache[path] = tex;
    }
    return tex;
}

std::shared_ptr<Material> MaterialByName(const std::string& name) {
    if (name == "UI/Default") return Material::DefaultUI();
    if (name == "UI/Grayscale") return Material::GrayscaleUI();
    return nullptr;
}

} // namespace eng::renderfields
