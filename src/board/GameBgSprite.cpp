/*
 * Makes a picture fill the window by placing it at the middle and scaling width and height
 * separately, so its proportions may change.
 */
#include "board/GameBgSprite.hpp"

#include "engine/scene/Director.hpp"

GameBgSprite* GameBgSprite::create(const std::string& file)
{
    return eng::createAutoreleasedBy<GameBgSprite>([&](GameBgSprite& sprite) { return sprite.initWithFile(file); });
}

bool GameBgSprite::initWithFile(const std::string& file)
{
    // Loading comes first because the scales divide by the picture's size.
    if (!Sprite::initWithFile(file)) return false;
    eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size& size = getContentSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    setScaleX(win.width / size.width);
    setScaleY(win.height / size.height);
    return true;
}
