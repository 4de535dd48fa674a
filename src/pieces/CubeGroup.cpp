/*
 * Builds a piece from its shape data as two matching sets of cubes: small ones that are children
 * of the group, and hidden full-size shades that it only lists, leaving their placing to the
 * caller. Entering the scene runs initGroup, which gives each cube a tray position and a spread
 * position; the touch actions move the cubes between the two.
 */
#include "pieces/CubeGroup.hpp"

#include "data/GameConfig.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/base/Random.hpp"

CubeGroup* CubeGroup::create(int type, int kind)
{
    return eng::createAutoreleased<CubeGroup>(type, kind);
}

bool CubeGroup::init(int type, int kind)
{
    if (!Node::init()) return false;
    m_type = type;
    // Kind 0 asks for a random one from 1 to 8, shared by every cube of the piece.
    m_kind = kind == 0 ? eng::Random::uniformInt(1, 8) : kind;
    return true;
}

void CubeGroup::onEnter()
{
    Node::onEnter();
    initGroup();
}

void CubeGroup::onExit()
{
    Node::onExit();
    m_cubes.clear();
    removeAllChildrenWithCleanup(true);
}

void CubeGroup::initGroup()
{
    // A rebuild forgets the old lists; the old shade cubes are the caller's to take away.
    m_cubes.clear();
    m_shades.clear();

    ThemeType theme = GameConfig::getInstance()->getCurrentThemeType();
    GroupData shape = GameConfig::getInstance()->getGroupDataByType(m_type);
    const int w = shape.x_cnt;
    const int h = shape.y_cnt;
    const float halfW = static_cast<float>(w) / 2.0f;
    const float halfH = static_cast<float>(h) / 2.0f;

    int z = 10;
    for (const auto& [c, r] : shape.cubeCells()) {
        Cube* cube = Cube::create(theme, m_kind);
        Cube* shade = Cube::create(theme, m_kind);
        // Skipping both when either fails keeps the two lists the same length, with equal indexes
        // meaning the same cell.
        if (!cube || !shade) continue;
        // Cells are 25 apart in the tray and 50 when spread, centred on the group. For a shape 3
        // wide, column 0 gets x = -37.5 here and -75 as its end position.
        eng::Vec2 trayPos((static_cast<float>(c) - halfW) * 25.0f, (static_cast<float>(r) - halfH) * 25.0f);
        cube->setPosition(trayPos);
        cube->setStartPos(trayPos);
        cube->setEndPos(eng::Vec2((static_cast<float>(c) - halfW) * 50.0f, (static_cast<float>(r) - halfH) * 50.0f));
        cube->setDelta(VecInt{c, r});
        // Lower rows, and within a row the left cubes, draw on top.
        addChild(cube, z--);
        m_cubes.emplace_back(cube);

        shade->setScale(1.0f);
        shade->setLandingShade(true);
        shade->setVisible(false);
        m_shades.emplace_back(shade);
    }
    m_deltaPos = eng::Vec2(0, static_cast<float>(h) * 25.0f);
    // One point per cube actually made.
    m_score = static_cast<int>(m_cubes.size());
}

void CubeGroup::show()
{
    // Stays false until the last cube has faded in.
    m_ready = false;
    for (auto& cube : m_cubes) cube->setOpacity(0);
    cubeFadeIn(0);
}

void CubeGroup::cubeFadeIn(int i)
{
    // Past the last cube the chain ends; an empty piece is ready at once. Each cube takes 0.1 s,
    // so four take about 0.4 s.
    if (i < 0 || static_cast<std::size_t>(i) >= m_cubes.size()) {
        m_ready = true;
        return;
    }
    m_cubes[static_cast<std::size_t>(i)]->runAction(eng::Sequence::create({
        eng::FadeIn::create(0.1f),
        eng::CallFunc::create([this, i] { cubeFadeIn(i + 1); }),
    }));
}

void CubeGroup::runTouchBeganAction()
{
    for (auto& cube : m_cubes) {
        // A move back to the tray still running would pull against the new one.
        cube->stopAllActions();
        cube->runAction(eng::Spawn::create({eng::ScaleTo::create(0.1f, 0.9f), eng::MoveTo::create(0.1f, cube->getEndPos())}));
    }
}

void CubeGroup::runTouchEndAction()
{
    for (auto& cube : m_cubes) {
        cube->runAction(
            eng::Spawn::create({eng::ScaleTo::create(0.1f, 0.5f), eng::MoveTo::create(0.1f, cube->getStartPos())}));
    }
}

void CubeGroup::setShadeVisible(bool visible)
{
    for (auto& shade : m_shades) shade->setVisible(visible);
}

void CubeGroup::clearShade()
{
    for (auto& shade : m_shades) shade->removeFromParentAndCleanup(true);
    m_shades.clear();
}

void CubeGroup::changeToAnotherType(int type)
{
    // initGroup only clears the list, so the old cubes have to leave the group here. Shades still
    // on a parent need clearShade before this call, since the rebuild forgets them.
    for (auto& cube : m_cubes) cube->removeFromParentAndCleanup(true);
    m_type = type;
    initGroup();
}
