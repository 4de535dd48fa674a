/*
 * Passes opacity down by overwriting the children's own values; a child added later keeps its own
 * until the next call.
 */
#include "dialogs/TipBgSprite.hpp"

TipBgSprite* TipBgSprite::create(const std::string& file)
{
    return eng::createAutoreleasedBy<TipBgSprite>([&](TipBgSprite& sprite) { return sprite.initWithFile(file); });
}

void TipBgSprite::setOpacity(std::uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    for (eng::Node* child : getChildren()) child->setOpacity(opacity);
}
