#include "dialogs/GameBgSprite.hpp"

#include "engine/scene/Director.hpp"

#include <algorithm>

GameBgSprite* GameBgSprite::create(const std::string& file)
{
    return eng::createAutoreleasedBy<GameBgSprite>([&](GameBgSprite& sprite) { return sprite.initWithFile(file); });
}

bool GameBgSprite::initWithFile(const std::string& file)
{
    if (!Sprite::initWithFile(file)) return false;
    eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size& size = getContentSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    // Scaled alike on both axes until it fills the window, the overflow cut off by the window's
    // edges: stretched to the window instead, its shapes would squash on any window shaped
    // unlike the picture (a 3:4 tablet).
    if (size.width > 0 && size.height > 0) setScale(std::max(win.width / size.width, win.height / size.height));
    return true;
}
