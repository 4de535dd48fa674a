#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureAtlas.hpp"

#include <string>
#include <unordered_map>

namespace eng {

// Pictures by name: the first request loads the file (found along the search paths), later
// requests share it. The cache keeps one reference on each texture.
class TextureCache {
public:
    // The texture of that picture, or null when it cannot be found or read.
    Texture2D* addImage(const std::string& filename);
    // Drops every texture (nodes that still use one keep it alive).
    void removeAllTextures()
    {
        m_textures.clear();
        m_atlas.clear();
    }
    // Small pictures are packed into shared pages (see TextureAtlas); the cache owns them.
    TextureAtlas& getAtlas() { return m_atlas; }
    std::size_t size() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    TextureAtlas m_atlas;
};

} // namespace eng
