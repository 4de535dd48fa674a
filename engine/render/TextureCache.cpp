#include "engine/render/TextureCache.hpp"

#include "engine/base/FileUtils.hpp"

namespace eng {

Texture2D* TextureCache::addImage(const std::string& filename)
{
    auto found = m_textures.find(filename);
    if (found != m_textures.end()) return found->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    Texture2D* texture = Texture2D::createWithFile(path);
    if (!texture) return nullptr;
    m_textures.emplace(filename, texture);
    return texture;
}

} // namespace eng
