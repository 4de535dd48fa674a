#include "dialogs/TipBgSprite.hpp"

TipBgSprite* TipBgSprite::create(const std::string& file)
{
    auto* sprite = new TipBgSprite();
    if (sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void TipBgSprite::setOpacity(std::uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    for (eng::Node* child : getChildren()) child->setOpacity(opacity);
}
