#include "board/GameLayer.hpp"

#include "board/BoardRules.hpp"
#include "data/GameConfig.hpp"
#include "data/GameData.hpp"
#include "data/SaveAction.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/BackKey.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameBgSprite.hpp"
#include "dialogs/GameDefaultBg.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/anim/Armature.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

GameLayer* GameLayer::m_pInstance = nullptr;

namespace {

constexpr int kColumns = BoardRules::kColumns;
constexpr int kRows = BoardRules::kRows;
constexpr int kCellSize = BoardRules::kCellSize;
constexpr int kTrayY = 125;
constexpr int kTraySlotTag = 200;
constexpr int kCellTag = 500;
constexpr int kTopBarTag = 121;
constexpr int kDialogZ = 999;
constexpr int kPauseTag = 108;
constexpr int kReliveTag = 109;
// The notice that opens the end-of-game flow ("asset/oops.png" or "asset/game_over.png").
constexpr int kEndNoticeTag = 110;
// The new-best celebration over the board.
constexpr int kRecordTag = 111;
// The pending game-over check among the game's steps.
constexpr int kGameOverCheckTag = 0x6A01;
constexpr float kGameOverCheckDelay = 0.5f;
constexpr int kBombAnimZ = 101;
constexpr int kTrayZ = 100;
// A landing shade's cube is drawn faint under its light veil (Cube::setLandingShade).
constexpr std::uint8_t kShadeOpacity = 110;
constexpr int kReturnedZ = 99;
// How far above the finger a lifted piece floats (its bottom edge).
constexpr float kLift = 50.0f;

GameLayer::Grid emptyGrid() { return GameLayer::Grid(kColumns, std::vector<Cube*>(kRows, nullptr)); }

bool isKind(int value) { return value >= 1 && value <= 8; }

// The kinds of the cubes on a grid, 0 for a free cell.
BoardRules::Kinds kindsOf(const GameLayer::Grid& grid)
{
    BoardRules::Kinds kinds{};
    for (std::size_t x = 0; x < grid.size() && x < kinds.size(); ++x) {
        for (std::size_t y = 0; y < grid[x].size() && y < kinds[x].size(); ++y) {
            if (const Cube* cube = grid[x][y]) kinds[x][y] = cube->getIndex();
        }
    }
    return kinds;
}

// The shapes of the pieces in the tray (an empty slot has none).
std::vector<BoardRules::Shape> shapesOf(const std::vector<CubeGroup*>& tray)
{
    std::vector<BoardRules::Shape> shapes;
    for (const CubeGroup* group : tray) {
        if (!group) continue;
        BoardRules::Shape shape;
        for (const auto& cube : group->getCubes()) shape.push_back(cube->getDelta());
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// The shape of a piece of that type, as its cubes' cells (what CubeGroup builds from it).
BoardRules::Shape shapeOfType(int type)
{
    BoardRules::Shape shape;
    for (const auto& [c, r] : GameConfig::getInstance()->getGroupDataByType(type).cubeCells()) shape.push_back({c, r});
    return shape;
}

// The stored best score; a negative one cannot have been played (a damaged or edited file).
int storedBestScore() { return std::max(0, GameConfig::getInstance()->getGameUserDefaultIntForKey(StoreKey::kBestScore, 0)); }

} // namespace

// --- creation -----------------------------------------------------------------------------------

eng::Scene* GameLayer::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (GameLayer* layer = GameLayer::create()) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create() { return eng::createAutoreleased<GameLayer>(); }

GameLayer* GameLayer::getInstance() { return m_pInstance; }

BoardControl* getRunningBoard() { return GameLayer::getInstance(); }

GameLayer::~GameLayer()
{
    stopFollowingProps();
    m_pInstance = nullptr;
}

bool GameLayer::init()
{
    if (!Layer::init()) return false;
    m_pInstance = this;
    setContentSize(eng::Director::getInstance().getWinSize());
    m_bestScore = storedBestScore();
    return true;
}

void GameLayer::onEnter()
{
    Layer::onEnter();
    PlatformHelper::getInstance()->showBanner(false);
    addChild(GameBgSprite::create("bg/bj_1.png"));

    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* e) { onKeyPressed(key, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    m_board = emptyGrid();
    m_groups.assign(3, nullptr);
    m_selectedGroup = nullptr;

    initBoard();
    initUI();
    initPropUI();
    m_gameSteps = eng::Node::create();
    addChild(m_gameSteps);

    if (GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kIsSaveData, false)) {
        initWithSaveData();
    } else {
        GameSoundManager::playSoundEffect(26);
        initGroup();
    }
}

void GameLayer::onExit()
{
    Layer::onExit();
    stopFollowingProps();
    removeAllChildrenWithCleanup(true);
    unscheduleAllCallbacks();
    stopAllActions();
    m_board.clear();
    m_board.shrink_to_fit();
    m_groups.clear();
    m_bombAnims.clear();
    m_bombPending.clear();
    m_bombGoingOff = false;
    m_selectedGroup = nullptr;
    m_dragTouch.reset();
    m_scoreLabel = nullptr;
    m_bestScoreLabel = nullptr;
    m_refreshButton = m_bombButton = m_switchButton = nullptr;
    m_propHint = nullptr;
    m_stuckNotice = nullptr;
    m_stuck = false;
    m_boardNode = nullptr;
    m_gameSteps = nullptr;
    m_pauseCount = 0;
    m_traySlots.clear();
}

// --- building the board --------------------------------------------------------------------------

eng::Armature* GameLayer::createBombAnim()
{
    ThemeType theme = GameConfig::getInstance()->getCurrentThemeType();
    eng::Armature* anim = eng::Armature::create(getCubeBombAnim(theme));
    if (!anim) return nullptr;
    anim->setPosition(eng::Vec2::ZERO);
    anim->setUserObject(this);
    // Visibility doubles as the free mark of this pool: cubeBomb takes the first hidden animation,
    // and it is hidden again once it has played through.
    anim->setVisible(false);
    m_boardNode->addChild(anim, kBombAnimZ);
    m_bombAnims.push_back(anim);
    return anim;
}

void GameLayer::initBoard()
{
    eng::Size win = eng::Director::getInstance().getWinSize();
    m_boardNode = eng::Sprite::create("bg/play_bg.png");
    if (!m_boardNode) m_boardNode = eng::Sprite::create();
    m_boardNode->setPosition(win.width / 2, win.height / 2 - 50);
    addChild(m_boardNode);

    for (int i = 0; i < 10; ++i) createBombAnim();

    m_margin = static_cast<int>((m_boardNode->getContentSize().width - 500.0f) / 2.0f);

    m_traySlots.clear();
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* slot = eng::Sprite::create("asset/bj_1_1.png");
        if (!slot) slot = eng::Sprite::create();
        slot->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        slot->setPosition((static_cast<float>(i) * 3.5f + 1.5f) * kCellSize + static_cast<float>(m_margin), kTrayY);
        m_boardNode->addChild(slot, 0, kTraySlotTag + i);
        m_traySlots.push_back(slot);
    }

    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            eng::Sprite* cell = eng::Sprite::create((x + y) % 2 == 0 ? "block/db_1.png" : "block/db_2.png");
            if (!cell) cell = eng::Sprite::create();
            cell->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
            cell->setPosition(getCellPosition(x, y));
            m_boardNode->addChild(cell, 0, kCellTag + x * 10 + y);
        }
    }
}

eng::Vec2 GameLayer::getCellPosition(int x, int y) const { return BoardRules::cellPosition(x, y, m_margin); }

void GameLayer::initUI()
{
    eng::Size win = eng::Director::getInstance().getWinSize();
    eng::Node* root = eng::ui::LayoutLoader::createNode("LogoUI.csb");
    if (!root) return;
    root->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    root->setPosition(win.width / 2, win.height);
    root->setTag(kTopBarTag);
    addChild(root);

    if (eng::Node* bar = root->getChildByName("Sprite_Bg")) {
        if (bar->getContentSize().width > 0) bar->setScaleX(win.width / bar->getContentSize().width);
    }
    m_scoreLabel = dynamic_cast<eng::LabelBMFont*>(root->getChildByName("BF_Score"));
    if (m_scoreLabel) m_scoreLabel->setString(DialogLayout::decimal(m_score));
    m_bestScoreLabel = dynamic_cast<eng::LabelBMFont*>(root->getChildByName("BF_BestScore"));
    if (m_bestScoreLabel) m_bestScoreLabel->setString(DialogLayout::decimal(m_bestScore));
    if (auto* pause = dynamic_cast<eng::ui::Button*>(root->getChildByName("Button_1"))) {
        pause->addClickEventListener([this](eng::Ref*) {
            GameSoundManager::playButtonEffect();
            openPauseDialog();
        });
    }
}

void GameLayer::openPauseDialog()
{
    // One dialog at a time: never a pause dialog over another dialog (or a second one).
    if (TipBaseLayer::topMostIn(this)) return;
    if (GamePauseLayer* dialog = GamePauseLayer::create()) addChild(dialog, kDialogZ, kPauseTag);
}

namespace {

// Pauses or resumes a node and everything beneath it but the screens over the board (the
// dialogs and the full-window screens such as the theme list), which keep running.
void setPlayPaused(eng::Node* node, bool paused)
{
    if (paused) node->pause();
    else node->resume();
    for (eng::Node* child : node->getChildren()) {
        if (child && !dynamic_cast<TipBaseLayer*>(child) && !dynamic_cast<GameDefaultBg*>(child)) {
            setPlayPaused(child, paused);
        }
    }
}

} // namespace

void GameLayer::pausePlay()
{
    if (m_pauseCount++ > 0) return;
    // A piece held by a finger would otherwise be dropped under the dialog.
    sendHeldPieceBack();
    // A piece lifted or on its way back would wait half way with the play: it rests in its slot
    // at once instead.
    for (CubeGroup* group : m_groups) {
        if (group && group->getNumberOfRunningActions() > 0) settleInSlot(group);
    }
    setPlayPaused(this, true);
}

void GameLayer::sendHeldPieceBack()
{
    if (!m_dragTouch) return;
    m_dragTouch.reset();
    CubeGroup* group = m_selectedGroup;
    m_selectedGroup = nullptr;
    groupBack2StartPos(group);
}

void GameLayer::resumePlay()
{
    if (m_pauseCount == 0 || --m_pauseCount > 0) return;
    setPlayPaused(this, false);
}

void GameLayer::onKeyPressed(eng::KeyCode key, eng::Event*)
{
    if (key != eng::KeyCode::KEY_BACK) return;
    // With a screen open the back key is that screen's (the pause and settings dialogs close,
    // the end-of-game dialogs ignore it); with none, it pauses.
    if (BackKey::giveToScreenOver(this)) return;
    openPauseDialog();
}

// --- the deal ------------------------------------------------------------------------------------

void GameLayer::addShadesToBoard(CubeGroup* group)
{
    for (const auto& shade : group->getShades()) {
        m_boardNode->addChild(shade.get());
        shade->setOpacity(kShadeOpacity);
    }
}

CubeGroup* GameLayer::placeGroup(int slot, int type, int kind)
{
    CubeGroup* group = CubeGroup::create(type, kind);
    if (!group) return nullptr;
    eng::Vec2 position = m_traySlots[static_cast<std::size_t>(slot)]->getPosition();
    group->setPosition(position);
    group->setIndex(slot);
    group->setStartPos(position);
    // Adding the piece to the running board makes it enter the scene, and that is what builds its
    // cubes and shades. show and addShadesToBoard work on those lists, so they must come after.
    m_boardNode->addChild(group, kTrayZ);
    group->show();
    m_groups[static_cast<std::size_t>(slot)] = group;
    addShadesToBoard(group);
    return group;
}

void GameLayer::discardTray()
{
    for (CubeGroup*& group : m_groups) {
        if (!group) continue;
        // Removing the piece leaves its shades on the board, since they are not its children; they
        // must be cleared first, while the piece still lists them.
        group->clearShade();
        group->removeFromParentAndCleanup(true);
        group = nullptr;
    }
}

void GameLayer::initGroup()
{
    GameData tray{};
    drawTray(tray);
    dealTray(tray);
}

void GameLayer::drawTray(GameData& game) const
{
    const int shapes = GameConfig::getInstance()->getGroupTypeNum();
    for (int i = 0; i < GameData::kTraySlots; ++i) {
        // Without shapes there is nothing to draw from (and an empty range must not be drawn).
        game.trayType[i] = -1;
        game.trayKind[i] = 0;
        if (shapes < 1) continue;
        // Each piece's shape, then its kind, as a piece draws its own kind when made.
        game.trayType[i] = eng::Random::uniformInt(1, shapes);
        game.trayKind[i] = eng::Random::uniformInt(1, 8);
    }
}

void GameLayer::dealTray(const GameData& game)
{
    discardTray();
    for (int i = 0; i < GameData::kTraySlots; ++i) {
        if (game.trayType[i] >= 1) placeGroup(i, game.trayType[i], game.trayKind[i]);
    }
}

// --- dragging and placing ---------------------------------------------------------------------------

VecInt GameLayer::getCubeInBoardLoc(Cube* cube)
{
    eng::Node* group = cube->getParent();
    eng::Vec2 centre = cube->getPosition() + eng::Vec2(25, 25);
    eng::Vec2 point = group ? group->getNodeToParentTransform().apply(centre) : centre;
    return BoardRules::cellAt(point, m_margin);
}

bool GameLayer::isLegalVecBox(const std::vector<VecInt>& cells)
{
    return BoardRules(kindsOf(m_board), {}).areFree(cells);
}

// Entry k is the cell under cube k. onTouchMoved and onTouchEnded pair the lists by index, so a
// cube off the board keeps its place as (-1, -1) instead of being left out.
std::vector<VecInt> GameLayer::landingList(CubeGroup* group)
{
    std::vector<VecInt> cells;
    for (const auto& cube : group->getCubes()) cells.push_back(getCubeInBoardLoc(cube.get()));
    return cells;
}

void GameLayer::groupBack2StartPos(CubeGroup* group)
{
    if (!group) return;
    group->setLocalZOrder(kReturnedZ);
    group->stopAllActions();
    group->runTouchEndAction();
    // The cubes shrink by their own actions during the same 0.1 s; the callback then sets their
    // exact tray position and scale.
    group->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.1f, group->getStartPos()),
        eng::CallFunc::create([group] {
            for (const auto& cube : group->getCubes()) {
                cube->setPosition(cube->getStartPos());
                cube->setScale(0.5f);
            }
        }),
    }));
    group->setShadeVisible(false);
}

void GameLayer::settleInSlot(CubeGroup* group)
{
    group->stopAllActions();
    group->setLocalZOrder(kReturnedZ);
    group->setPosition(group->getStartPos());
    group->setIsMoving(false);
    for (const auto& cube : group->getCubes()) {
        cube->stopAllActions();
        cube->setPosition(cube->getStartPos());
        cube->setScale(0.5f);
    }
    group->setShadeVisible(false);
}

// The touch is tested against the slot's picture, not the cubes, so a small piece is as easy to
// catch as a large one. A piece still fading in is passed over: lifting it would stop the fade
// chain that marks it ready.
CubeGroup* GameLayer::readyPieceAt(const eng::Vec2& boardPoint) const
{
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* slot = m_traySlots[static_cast<std::size_t>(i)];
        const eng::Size& size = slot->getContentSize();
        eng::Rect hit(slot->getPositionX() - size.width / 2, slot->getPositionY() - size.height / 2, size.width,
                      size.height);
        CubeGroup* group = m_groups[static_cast<std::size_t>(i)];
        if (hit.containsPoint(boardPoint) && group && group->isReady()) return group;
    }
    return nullptr;
}

bool GameLayer::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (!m_boardNode) return true;
    // The finger that holds a piece owns the drag: another finger neither takes it over, nor
    // starts a second drag, nor sends the held piece back.
    if (m_dragTouch) return true;
    eng::Vec2 t = m_boardNode->convertToNodeSpace(touch->getLocation());
    CubeGroup* picked = readyPieceAt(t);
    if (m_armedProp == ArmedProp::BOMB) {
        // A touch on a tray piece means the piece: the bomb is put away and the piece dragged.
        if (!picked) {
            bombTouchBegan(t);
            return true;
        }
        disarmProp();
    }
    if (picked && m_armedProp == ArmedProp::SWITCH) {
        switchPieceTouched(picked);
        return true;
    }
    if (CubeGroup* group = picked) {
        m_selectedGroup = group;
        m_dragTouch.reset(touch);
        GameSoundManager::playSoundEffect(4);
        group->setLocalZOrder(kTrayZ);
        group->stopAllActions();
        group->runTouchBeganAction();
        group->setIsMoving(true);
        eng::Vec2 lifted(t.x, t.y + kLift + group->getDeltaPos().y);
        group->runAction(eng::Sequence::create({
            eng::MoveTo::create(0.1f, lifted),
            eng::CallFunc::create([group, lifted] {
                group->setPosition(lifted);
                for (const auto& cube : group->getCubes()) {
                    cube->setPosition(cube->getEndPos());
                    cube->setScale(0.9f);
                }
                group->setIsMoving(false);
            }),
        }));
    }
    for (CubeGroup* group : m_groups) {
        if (group && group != m_selectedGroup) groupBack2StartPos(group);
    }
    return true;
}

void GameLayer::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    if (m_dragTouch != touch) return;
    CubeGroup* group = m_selectedGroup;
    if (!group || m_armedProp != ArmedProp::NONE || group->getIsMoving()) return;
    eng::Vec2 t = m_boardNode->convertToNodeSpace(touch->getLocation());
    group->setPosition(t.x + group->getDeltaPos().x, t.y + kLift + group->getDeltaPos().y);

    std::vector<VecInt> cells = landingList(group);
    if (!isLegalVecBox(cells)) {
        group->setShadeVisible(false);
        return;
    }
    group->setShadeVisible(true);
    const auto& shades = group->getShades();
    for (std::size_t k = 0; k < shades.size() && k < cells.size(); ++k) {
        shades[k]->setPosition(getCellPosition(cells[k].x, cells[k].y));
        shades[k]->setLocalZOrder(99 - cells[k].y);
    }
}

void GameLayer::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (m_dragTouch != touch) return;
    m_dragTouch.reset();
    if (!m_selectedGroup || m_armedProp != ArmedProp::NONE) return;
    CubeGroup* group = m_selectedGroup;
    m_selectedGroup = nullptr;
    if (group->getIsMoving()) {
        groupBack2StartPos(group);
        return;
    }
    group->setLocalZOrder(kReturnedZ);
    std::vector<VecInt> cells = landingList(group);
    if (!isLegalVecBox(cells)) {
        GameSoundManager::playSoundEffect(15);
        groupBack2StartPos(group);
        return;
    }

    // The drop is accepted: the cells are occupied from now on.
    m_groups[static_cast<std::size_t>(group->getIndex())] = nullptr;
    const auto& cubes = group->getCubes();
    for (std::size_t k = 0; k < cubes.size(); ++k) {
        Cube* cube = cubes[k].get();
        cube->setX(cells[k].x);
        cube->setY(cells[k].y);
        cube->setPosition(cube->getEndPos());
        cube->setScale(0.9f);
        cube->setLocalZOrder(99 - cells[k].y);
        m_board[static_cast<std::size_t>(cells[k].x)][static_cast<std::size_t>(cells[k].y)] = cube;
    }
    refreshScore(group->getScore());

    if (!cubes.empty()) {
        eng::Vec2 target = getCellPosition(cells[0].x, cells[0].y);
        eng::Vec2 first = group->getNodeToParentTransform().apply(cubes[0]->getPosition());
        group->runAction(eng::Sequence::create({
            eng::MoveBy::create(0.1f, target - first),
            eng::CallFunc::create([this, group] { landGroup(group); }),
        }));
        group->setLocalZOrder(99 - cells[0].y);
    } else {
        landGroup(group);
    }
    scheduleGameOverCheck();
}

void GameLayer::landGroup(CubeGroup* group)
{
    GameSoundManager::playSoundEffect(5);
    // Landing usually runs from an action of the piece itself and takes the piece off the board,
    // so a reference is held until the call ends. The cube list is copied, since the piece empties
    // its own on leaving the scene.
    eng::RefPtr<CubeGroup> keepGroup(group);
    std::vector<eng::RefPtr<Cube>> cubes = group->getCubes();
    for (const auto& cube : cubes) {
        // The cube's position is converted from the piece's space to the board's, so it does not
        // jump when its parent changes.
        eng::Vec2 position = group->getNodeToParentTransform().apply(cube->getPosition());
        cube->removeFromParentAndCleanup(false);
        cube->setPosition(position);
        m_boardNode->addChild(cube.get(), 99 - cube->getY());
        cube->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    }
    group->clearShade();
    group->removeFromParentAndCleanup(true);

    if (canCrush()) goCrush();
    if (std::all_of(m_groups.begin(), m_groups.end(), [](CubeGroup* g) { return g == nullptr; })) {
        GameSoundManager::playSoundEffect(26);
        initGroup();
    }
}

void GameLayer::onTouchCancelled(eng::Touch* touch, eng::Event*)
{
    if (m_dragTouch != touch) return;
    m_dragTouch.reset();
    if (!m_selectedGroup) return;
    GameSoundManager::playSoundEffect(15);
    CubeGroup* group = m_selectedGroup;
    m_selectedGroup = nullptr;
    groupBack2StartPos(group);
}

// --- line clearing and scoring ------------------------------------------------------------------------

bool GameLayer::canCrush()
{
    m_crushLines.clear();
    for (const BoardRules::Line& cells : BoardRules(kindsOf(m_board), {}).fullLines()) {
        Line line;
        for (const VecInt& cell : cells) {
            line.emplace_back(m_board[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)]);
        }
        m_crushLines.push_back(std::move(line));
    }

    if (!m_crushLines.empty()) return true;
    for (const auto& column : m_board) {
        for (Cube* cube : column) {
            if (cube) cube->setIsStartCube(false);
        }
    }
    return false;
}

void GameLayer::goCrush()
{
    for (const Line& line : m_crushLines) {
        for (const auto& cube : line) {
            m_board[static_cast<std::size_t>(cube->getX())][static_cast<std::size_t>(cube->getY())] = nullptr;
        }
    }
    for (const Line& line : m_crushLines) {
        int origin = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i]->getIsStartCube()) {
                origin = static_cast<int>(i);
                break;
            }
        }
        crushWithBox(line, origin, 0);
    }
    const int n = static_cast<int>(m_crushLines.size());
    m_linesCleared += n;
    refreshScore(BoardRules::clearScore(n));

    char path[128];
    std::snprintf(path, sizeof path, "sounds/clear_%s%d.mp3",
                  getNameWithType(GameConfig::getInstance()->getCurrentThemeType()).c_str(), n);
    GameSoundManager::playSoundEffect(std::string(path));
}

// Blows up one cube, then its neighbours 0.05 s later, spreading outwards from the origin. From
// origin 3 in a line of 10, step 0 starts both directions; the right one runs through steps 1 to 6
// and the left one through -1 to -3, each ending when it passes the line's end. The line is passed
// by value so that each waiting step keeps its cubes alive after the board has let go of them.
void GameLayer::crushWithBox(Line line, int origin, int step)
{
    const int p = origin + step;
    if (p < 0 || p >= static_cast<int>(line.size())) return;
    Cube* cube = line[static_cast<std::size_t>(p)].get();
    cubeBomb(cube);
    cube->removeFromParentAndCleanup(true);
    // The wait runs on m_gameSteps because the cube has left the board by now and could not run
    // it.
    m_gameSteps->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.05f),
        eng::CallFunc::create([this, line, origin, step] {
            if (step == 0) {
                crushWithBox(line, origin, 1);
                crushWithBox(line, origin, -1);
            } else if (step > 0) {
                crushWithBox(line, origin, step + 1);
            } else {
                crushWithBox(line, origin, step - 1);
            }
        }),
    }));
}

void GameLayer::cubeBomb(Cube* cube)
{
    if (!m_boardNode) return;
    eng::Armature* anim = nullptr;
    for (eng::Armature* candidate : m_bombAnims) {
        if (!candidate->isVisible()) {
            anim = candidate;
            break;
        }
    }
    if (!anim) anim = createBombAnim();
    if (!anim) return;
    anim->setPosition(cube->getPosition() + eng::Vec2(25, 25));
    anim->setVisible(true);
    // Each kind has its own movement, named by the kind.
    anim->getAnimation()->play(std::to_string(cube->getIndex()), -1, -1);
    anim->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::COMPLETE) armature->setVisible(false);
        });
}

void GameLayer::refreshScore(int points)
{
    // Summed wide and held to the int range: a restored score near the limit must not wrap.
    m_score = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_score) + points, 0, INT_MAX));
    if (m_scoreLabel) m_scoreLabel->setString(DialogLayout::decimal(m_score));
    // A new best is stored once, when the game first passes the old best, so a game that is
    // lost before its end keeps it; from then on the best follows the score in memory only and
    // is stored again at the end of the game, when the app leaves and on the way to a menu
    // (never per point: a save per clear would cost a frame). bestScore stays the best this
    // game started from: the celebration below is for passing that one.
    if (m_score > m_bestScore && !m_bestStored) {
        m_bestStored = true;
        GameConfig::getInstance()->saveAction(SaveAction().raiseInt(StoreKey::kBestScore, m_score));
    }
    // The crown shows the best as it is now: once passed, the score itself.
    if (m_bestScoreLabel) m_bestScoreLabel->setString(DialogLayout::decimal(std::max(m_bestScore, m_score)));
    if (m_bestScore != 0 && m_score >= m_bestScore && !m_bestReached) {
        m_bestReached = true;
        GameSoundManager::playSoundEffect(13);
        if (GameEffect* record = GameEffect::create(EFFECT_RECORD, 0.0f, eng::Vec2::ZERO)) {
            eng::Size win = eng::Director::getInstance().getWinSize();
            record->setPosition(win.width / 2, win.height / 2);
            addChild(record, 101, kRecordTag);
        }
    }
}

// --- game over, relive and resume ---------------------------------------------------------------------

bool GameLayer::isGameOver(const Grid& grid) const
{
    return BoardRules(kindsOf(grid), shapesOf(m_groups)).noPieceFits();
}

void GameLayer::scheduleGameOverCheck()
{
    if (!m_gameSteps) return;
    // The board changed (or waits for a dialog): it is judged anew in half a second.
    setStuck(false);
    m_gameSteps->stopActionByTag(kGameOverCheckTag);
    eng::Action* check = m_gameSteps->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kGameOverCheckDelay), eng::CallFunc::create([this] { checkGameOver(); })}));
    check->setTag(kGameOverCheckTag);
}

bool GameLayer::isGameOverCheckPending() const
{
    return m_gameSteps && m_gameSteps->getActionByTag(kGameOverCheckTag);
}

bool GameLayer::isEndOfGameFlowOpen() const
{
    for (eng::Node* child : getChildren()) {
        if (child->getTag() == kEndNoticeTag || child->getTag() == kReliveTag) return true;
        if (dynamic_cast<GameOverDialog*>(child)) return true;
    }
    return false;
}

void GameLayer::checkGameOver()
{
    // The game is already ending: a second flow would offer a second relive, or end the
    // revived game.
    if (isEndOfGameFlowOpen()) return;
    // A dialog over the board (a store, the mask of a prop) comes first, and a bomb's chain
    // frees its cells before the board is judged: look again later.
    if (TipBaseLayer::topMostIn(this) || isBombChainRunning()) {
        scheduleGameOverCheck();
        return;
    }
    if (!isGameOver(m_board)) {
        setStuck(false);
        return;
    }
    // A prop in hand may still make room: the game waits for the player (GameLayerProps.cpp).
    if (canAPropHelp()) {
        setStuck(true);
        return;
    }
    setStuck(false);
    startEndOfGame();
}

bool GameLayer::canAPropHelp() const
{
    GameConfig* config = GameConfig::getInstance();
    // A new tray is always worth a try.
    if (config->getPropNum(PROP_REFRESH) > 0) return true;
    const BoardRules rules(kindsOf(m_board), shapesOf(m_groups));
    if (config->getPropNum(PROP_BOMB) > 0 && !rules.kindsThatMakeRoom().empty()) return true;
    if (config->getPropNum(PROP_SWITCH) < 1) return false;
    for (const CubeGroup* group : m_groups) {
        if (!group) continue;
        for (int type : config->getGroupClassifyByType(group->getType())) {
            if (type != group->getType() && rules.fitsAnywhere(shapeOfType(type))) return true;
        }
    }
    return false;
}

void GameLayer::giveUp()
{
    if (!m_stuck) return;
    setStuck(false);
    startEndOfGame();
}

void GameLayer::startEndOfGame()
{
    if (isEndOfGameFlowOpen()) return;
    eng::Log::line("game over!");
    GameTipDialog* tip = nullptr;
    // The relive is offered to a player who can have it: by a video, or by the coins it costs.
    GameConfig* config = GameConfig::getInstance();
    const int price = config->getRelivePrice();
    const bool canPay = price > 0 && config->getPropNum(PROP_COIN) >= price;
    if (PlatformHelper::getInstance()->isVideoReady() || canPay) {
        GameSoundManager::playSoundEffect(14);
        tip = GameTipDialog::createTip("asset/oops.png");
        if (tip) tip->setCloseListener([this] { showRelive(); });
    } else {
        GameSoundManager::playSoundEffect(16);
        tip = GameTipDialog::createTip("asset/game_over.png");
        if (tip) tip->setCloseListener([this] { gameOver(); });
    }
    if (tip) addChild(tip, kDialogZ, kEndNoticeTag);
}

void GameLayer::showRelive()
{
    if (GameReliveDialog* dialog = GameReliveDialog::create(m_score)) addChild(dialog, kDialogZ, kReliveTag);
}

bool GameLayer::payForRelive(const SaveAction& payment)
{
    // Paid only for a relive that can happen, and once: with the offer open and not accepted yet.
    if (!dynamic_cast<GameReliveDialog*>(getChildByTag(kReliveTag)) || m_relivePending) return false;
    SaveAction paid = payment;
    if (!GameConfig::getInstance()->saveAction(paid.leavesGame(gameAfterRelive()))) return false;
    acceptRelive();
    return true;
}

GameData GameLayer::gameAfterRelive() const
{
    return gameWithout(BoardRules(kindsOf(m_board), shapesOf(m_groups)).reliveKinds());
}

void GameLayer::acceptRelive()
{
    auto* dialog = dynamic_cast<GameReliveDialog*>(getChildByTag(kReliveTag));
    if (!dialog) return;
    m_relivePending = true;
    dialog->closeDialog([this] {
        // The app leaving during the slide-out may have run the relive already.
        if (!m_relivePending) return;
        m_relivePending = false;
        onRelive();
    });
}

void GameLayer::relive(bool accepted)
{
    if (accepted) {
        if (!dynamic_cast<GameReliveDialog*>(getChildByTag(kReliveTag)) || m_relivePending) return;
        // A relive a video has earned spends nothing of the files, yet the video was its price:
        // a snapshot waiting to be resumed follows it as it follows a paid one. The video has
        // been watched, so the relive is made even if that save is refused (the notice says so).
        GameConfig::getInstance()->saveAction(SaveAction().leavesGame(gameAfterRelive()));
        acceptRelive();
        return;
    }
    GameSoundManager::playSoundEffect(16);
    if (GameTipDialog* tip = GameTipDialog::createTip("asset/game_over.png")) {
        tip->setCloseListener([this] { gameOver(); });
        addChild(tip, kDialogZ, kEndNoticeTag);
    }
}

void GameLayer::onRelive()
{
    ++m_relives;
    const std::vector<int> kinds = BoardRules(kindsOf(m_board), shapesOf(m_groups)).reliveKinds();
    if (kinds.empty()) return;

    // Kind by kind, each column from the left, each from the bottom.
    std::vector<Cube*> removal;
    for (int kind : kinds) {
        for (int x = 0; x < kColumns; ++x) {
            for (int y = 0; y < kRows; ++y) {
                Cube* cube = m_board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                if (cube && cube->getIndex() == kind) removal.push_back(cube);
            }
        }
    }
    GameSoundManager::playSoundEffect(10);
    for (Cube* cube : removal) {
        eng::RefPtr<Cube> keep(cube);
        m_board[static_cast<std::size_t>(cube->getX())][static_cast<std::size_t>(cube->getY())] = nullptr;
        cubeBomb(cube);
        cube->removeFromParentAndCleanup(true);
        refreshScore(1);
    }
}

void GameLayer::gameOver()
{
    m_gameEnded = true;
    // The game pays its coins as it ends, once, whichever way the player goes on: a replay,
    // the menu, or the app closed or ended on the dialog. One whole save with the end of the
    // game in progress and the best: a launch after it never resumes the game to pay again,
    // and a stop before it leaves the game to end (and pay) at the next launch.
    const int coins = BoardRules::coinsForScore(m_score);
    SaveAction end;
    end.setBool(StoreKey::kIsSaveData, false).raiseInt(StoreKey::kBestScore, m_score);
    if (coins > 0) end.addProp(PROP_COIN, coins);
    const bool saved = GameConfig::getInstance()->saveAction(end);
    if (m_score >= m_bestScore) m_bestScore = m_score;
    if (GameOverDialog* dialog = GameOverDialog::create(m_score, saved ? coins : 0)) addChild(dialog, kDialogZ);
}

void GameLayer::reStart()
{
    // The game left behind ends here: its best is kept, and no snapshot waits any more.
    GameConfig::getInstance()->saveAction(
        SaveAction().setBool(StoreKey::kIsSaveData, false).raiseInt(StoreKey::kBestScore, m_score));
    m_bestReached = false;
    m_bestStored = false;
    m_gameEnded = false;
    m_linesCleared = 0;
    m_relives = 0;
    m_relivePending = false;
    setStuck(false);
    m_score = 0;
    m_bestScore = storedBestScore();
    if (m_scoreLabel) m_scoreLabel->setString(DialogLayout::decimal(m_score));
    if (m_bestScoreLabel) m_bestScoreLabel->setString(DialogLayout::decimal(m_bestScore));

    // The old game's end-of-game dialogs go without running their listeners (a notice would
    // otherwise end the new game), and its timed steps stop: the pending check, the chains.
    std::vector<eng::RefPtr<eng::Node>> endOfGame;
    for (eng::Node* child : getChildren()) {
        if (child->getTag() == kEndNoticeTag || child->getTag() == kReliveTag || dynamic_cast<GameOverDialog*>(child)) {
            endOfGame.emplace_back(child);
        }
    }
    for (const auto& dialog : endOfGame) dialog->removeFromParentAndCleanup(true);
    // Nor does the old game's new-best celebration play on over the new game's empty board.
    removeChildByTag(kRecordTag);
    if (m_gameSteps) {
        m_gameSteps->stopAllActions();
        m_gameSteps->unscheduleAllCallbacks();
    }
    m_bombPending.clear();

    for (auto& column : m_board) {
        for (Cube*& cube : column) cube = nullptr;
    }
    m_groups.assign(3, nullptr);
    clearBoardNode();
    for (eng::Armature* anim : m_bombAnims) anim->setVisible(false);
    m_crushLines.clear();
    m_selectedGroup = nullptr;
    m_dragTouch.reset();
    // A prop armed in the old game is still in stock: the new game starts with none armed,
    // so its first touch picks up a piece.
    disarmProp();

    GameSoundManager::playSoundEffect(26);
    initGroup();
}

void GameLayer::clearBoardNode()
{
    if (!m_boardNode) return;
    // Held by reference because clearShade can take a shade off the board that stands later in
    // this list.
    std::vector<eng::RefPtr<eng::Node>> doomed;
    for (eng::Node* child : m_boardNode->getChildren()) {
        if (dynamic_cast<Cube*>(child) || dynamic_cast<CubeGroup*>(child)) doomed.emplace_back(child);
    }
    for (const auto& node : doomed) {
        // A piece's shade cubes lie on the board node too; they go in this same sweep.
        if (auto* group = dynamic_cast<CubeGroup*>(node.get())) group->clearShade();
        node->removeFromParentAndCleanup(true);
    }
}

GameData GameLayer::gameRecord() const
{
    GameData data{};
    // A bomb chain still running was paid for: its cubes to come are saved as gone, with the
    // point each will score (also one that a line clear has taken already).
    data.score = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(m_score) + static_cast<long long>(m_bombPending.size()), 0, INT_MAX));
    auto doomed = [this](const Cube* cube) {
        return std::any_of(m_bombPending.begin(), m_bombPending.end(),
                           [cube](const eng::RefPtr<Cube>& pending) { return pending.get() == cube; });
    };
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            Cube* cube = m_board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            data.cells[x * 10 + y] = cube && !doomed(cube) ? cube->getIndex() : -1;
        }
    }
    for (int j = 0; j < 3; ++j) {
        CubeGroup* group = m_groups[static_cast<std::size_t>(j)];
        data.trayType[j] = group ? group->getType() : -1;
        data.trayKind[j] = group ? group->getKind() : 0;
    }
    return data;
}

GameData GameLayer::gameWithout(const std::vector<int>& kinds) const
{
    GameData data = gameRecord();
    long long score = data.score;
    for (std::int32_t& cell : data.cells) {
        if (std::find(kinds.begin(), kinds.end(), cell) == kinds.end()) continue;
        cell = -1;
        ++score;
    }
    data.score = static_cast<int>(std::min<long long>(score, INT_MAX));
    return data;
}

void GameLayer::saveData()
{
    if (m_gameEnded) return;
    const GameData data = gameRecord();
    // The snapshot, the flag that says it waits and the best score, as one save.
    GameConfig::getInstance()->saveAction(SaveAction()
                                              .setGame(data)
                                              .setBool(StoreKey::kIsSaveData, true)
                                              .raiseInt(StoreKey::kBestScore, data.score));
}

void GameLayer::saveOnBackground()
{
    if (!isRunning() || !m_boardNode) return;
    // A relive paid or watched is the player's already: the phone may end the app before the
    // offer has slid out, so the relive is made now and saved, not the position without room.
    if (m_relivePending) {
        m_relivePending = false;
        onRelive();
    }
    saveData();
}

void GameLayer::initWithSaveData()
{
    GameConfig* config = GameConfig::getInstance();
    std::unique_ptr<GameData> data = config->getGameData();
    // A negative score cannot have been played (the file was damaged or edited): start at 0.
    m_score = std::max(0, data->score);
    // The best is stored the moment a game reaches it, so a game saved at the best score holds
    // it itself and has had its celebration: it does not celebrate again on coming back. Only a
    // score above the stored best (a snapshot older than that rule) still does, at once.
    if (m_bestScore != 0 && m_score == m_bestScore) m_bestReached = true;
    refreshScore(0);

    ThemeType theme = config->getCurrentThemeType();
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            int kind = data->cells[x * 10 + y];
            // A kind without pictures (above 8) would be a cube with no picture: leave the cell empty.
            if (!isKind(kind)) continue;
            Cube* cube = Cube::create(theme, kind);
            if (!cube) continue;
            cube->setPosition(getCellPosition(x, y));
            cube->setScale(1.0f);
            m_boardNode->addChild(cube, 99 - y);
            cube->setX(x);
            cube->setY(y);
            m_board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cube;
        }
    }

    bool anyPiece = false;
    for (int j = 0; j < 3; ++j) {
        int type = data->trayType[j];
        int kind = data->trayKind[j];
        if (type < 1) continue;
        // A type without a shape, or a kind without pictures, leaves the slot empty.
        GroupData shape = config->getGroupDataByType(type);
        if (shape.type != type || shape.data.empty() || !isKind(kind)) continue;
        if (placeGroup(j, type, kind)) anyPiece = true;
    }
    data.reset();
    config->setGameUserDefaultBoolForKey(StoreKey::kIsSaveData, false);

    // A snapshot that could not be read (or held no piece) would leave nothing to play with.
    if (!anyPiece) {
        GameSoundManager::playSoundEffect(26);
        initGroup();
    }
    // The position may be one where no piece fits (saved just as the game was ending): it is
    // checked half a second after it appears, as after a drop, so it ends instead of waiting
    // for a drop that cannot come.
    scheduleGameOverCheck();
}
