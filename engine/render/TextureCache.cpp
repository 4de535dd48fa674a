/*
 * Turns a picture name into a shared texture: a hit returns at once, a miss finds and loads the
 * file, then offers it to the atlas.
 */
#include "engine/render/TextureCache.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/MissingContent.hpp"

namespace eng {

Texture2D* TextureCache::addImage(const std::string& filename)
{
    auto found = m_textures.find(filename);
    if (found != m_textures.end()) return found->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    Texture2D* texture = path.empty() ? nullptr : Texture2D::createWithFile(path);
    if (!texture) {
        // Failures are not cached, so a repeated request searches again.
        reportMissingContent(filename, "a picture");
        return nullptr;
    }
    texture->reserveAtlasPlace(m_atlas);
    m_textures.emplace(filename, texture);
    return texture;
}

} // namespace eng
