#include "app/GameContent.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveQueue.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/render/BMFont.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "pieces/Cube.hpp"
#include "pieces/ThemeNames.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Pixels made into GPU copies in one frame of the loading scene: the whole content (some 50 MB
// with the atlas pages) in about half of its second, no frame long.
constexpr std::size_t kUploadBytesPerFrame = 2u << 20;
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// The board's layouts and the pictures its code names (the cubes come by theme).
const char* const kBoardLayouts[] = {"LogoUI.csb", "PropUI.csb", "StuckUI.csb"};
const char* const kBoardPictures[] = {
    "bg/bj_1.png", "bg/play_bg.png", "asset/bj_1_1.png", "block/db_1.png", "block/db_2.png",
    // The landing shade's veil and the bar of an armed prop's hint.
    "block/shade.png", "ui/hint_bar.png",
};

// Every other screen's layouts, and the pictures, fonts, particle files and animation files
// their code names beyond them.
const char* const kScreenLayouts[] = {
    "StartUI.csb",     "MenuBar.csb",         "GameOverUI.csb",  "SettingUI.csb",     "OverUI.csb",
    "SaveUI.csb",      "DailyUI.csb",         "SpinUI.csb",      "Store_CoinUI.csb",  "Store_CoinBar.csb",
    "Store_CoinBar_Video.csb", "Store_PropUI.csb", "Store_PropBar.csb", "CoinBar.csb", "ThemeUI.csb",
    "ThemeBar.csb",
};
const char* const kScreenPictures[] = {
    // The menus' backdrop and its bottom strip and title.
    "bg/bj_0.png", "bg/bj_0_0.png", "asset/logo_bj.png",
    // Notices: the end of a game, the wheel's and the videos' messages.
    "asset/tips_bj_0.png", "asset/oops.png", "asset/game_over.png", "asset/tips_zt1.png", "asset/tips_zt2.png",
    // The piece-type select.
    "asset/select_type.png",
    // The pause dialog's and the settings' sound switches.
    "asset/1/UI/sound_icon.png", "asset/1/UI/sound_icon_close.png", "asset/1/UI/music_icon.png",
    "asset/1/UI/music_icon_close.png", "asset/ui_yl_1.png", "asset/ui_yl_2.png", "asset/ui_sy_1.png",
    "asset/ui_sy_2.png",
    // Video buttons of the relive offer, the wheel and the coin store.
    "asset/ui_free_1.png", "asset/ui_free_2.png", "asset/ui_free_3.png", "asset/ui_free_c1.png",
    "asset/ui_free_c3.png",
    // The prop store's offers.
    "asset/dj_sx.png", "asset/dj_zd.png", "asset/dj_gh.png", "asset/tips_1.png", "asset/tips_2.png",
    "asset/tips_3.png",
    // The theme list's cards and use buttons.
    "asset/zt_1.png", "asset/zt_2.png", "asset/zt_3.png", "asset/zt_4.png", "asset/zt_5.png", "asset/ui_gx_1.png",
    "asset/ui_gx_2.png",
    // The sign-in's marks of signed days and of the day a claim collects; the wheel's prize.
    "asset/dr_bj_3.png", "asset/dr_bj_4.png", "asset/dr_today_3.png", "asset/dr_today_4.png",
    "asset/luckyspinBouns.png",
};
const char* const kScreenFonts[] = {"fonts/score.fnt", "fonts/text.fnt", "fonts/spin_sz-export.fnt"};
const char* const kScreenParticles[] = {"effect/Spin_Star.plist", "effect/Light_Spot.plist"};
const char* const kScreenAnimations[] = {
    "anim/fruit.ExportJson", "anim/loading.ExportJson", "anim/record.ExportJson", "anim/logo.ExportJson",
    "anim/free.ExportJson", "anim/Lucky_Spin.ExportJson",
};

// Files named per frame of the loading scene: each costs a read of a few small headers (a
// layout: a parse and its pictures), under a millisecond a frame all told.
constexpr std::size_t kStepsPerFrame = 16;

// One file to name ahead.
struct Step {
    enum Kind { Layout, Picture, Font, Particles, Animation } kind;
    std::string file;
};

// The run (Director::shutdown count) whose board and screens have been named ahead.
std::uint64_t boardNamedIn = kNever;
std::uint64_t screensStartedIn = kNever;
// What is left to name of the screens, in order.
std::vector<Step> screenSteps;
std::size_t nextStep = 0;

// The work counted up to the loading scene's hand-over in that run.
std::uint64_t handedOverIn = kNever;
GameContent::FrameWork workBefore;

std::uint64_t thisRun() { return eng::Director::getInstance().getShutdownCount(); }

// The saves are counted by the queue, from the saves handed in after the hand-over: a save
// handed in before it and written after is the loading scene's.
GameContent::FrameWork workSoFar()
{
    return GameContent::FrameWork{eng::Texture2D::gameThreadDecodes(), eng::Texture2D::uploads(),
                                  SaveQueue::filesCounted()};
}

bool drawsEveryFrame()
{
    eng::View* view = eng::Director::getInstance().getView();
    return view && view->drawsEveryFrame();
}

// Naming a picture makes it (once) in the texture cache, which decodes it ahead; a missing one
// is reported there, as it would be when its screen is built.
void namePicture(const std::string& file) { eng::Director::getInstance().getTextureCache().addImage(file); }

void nameLayout(const std::string& file)
{
    std::vector<std::string> pictures, fonts;
    eng::ui::LayoutLoader::listContent(file, pictures, fonts);
    for (const std::string& picture : pictures) namePicture(picture);
    for (const std::string& font : fonts) eng::BMFont::get(font);
}

void nameCubes(ThemeType theme)
{
    for (int kind = 1; kind <= 8; ++kind) {
        namePicture(Cube::cubePicture(theme, kind));
        namePicture(Cube::overlayPicture(theme, kind));
    }
}

void name(const Step& step)
{
    switch (step.kind) {
    case Step::Layout: nameLayout(step.file); break;
    case Step::Picture: namePicture(step.file); break;
    case Step::Font: eng::BMFont::get(step.file); break;
    case Step::Particles: {
        eng::ParticleConfig particles;
        std::string error;
        if (particles.loadFromFile(step.file, error) && !particles.textureFileName.empty()) {
            namePicture(particles.textureFileName);
        }
        break;
    }
    case Step::Animation: {
        // Its pictures decode ahead as the file arrives.
        eng::ArmatureDataManager& animations = eng::ArmatureDataManager::getInstance();
        if (!animations.isFileLoaded(step.file)) animations.addArmatureFileInfoAsync(step.file, nullptr);
        break;
    }
    }
}

std::vector<Step> stepsForScreens()
{
    std::vector<Step> steps;
    // The animation files first: each is read on the loader thread before the pictures.
    for (const char* file : kScreenAnimations) steps.push_back({Step::Animation, file});
    for (ThemeType theme = 1; theme <= 5; ++theme) {
        steps.push_back({Step::Animation, "anim/" + getCubeBombAnim(theme) + ".ExportJson"});
    }
    for (const char* layout : kScreenLayouts) steps.push_back({Step::Layout, layout});
    for (const char* picture : kScreenPictures) steps.push_back({Step::Picture, picture});
    // Pictures the tables name: the coin packs' icons (by id), the prizes of the wheel's slots
    // and of the sign-in's days.
    GameConfig* config = GameConfig::getInstance();
    for (const StoreData& pack : config->getCoinDataList()) {
        if (pack.id >= 1) steps.push_back({Step::Picture, "asset/jb_" + std::to_string(pack.id) + ".png"});
    }
    for (int slot = 1; slot <= GameLuckySpinLayer::kSlotCount; ++slot) {
        const std::string icon = config->getSpinRewardData(slot).icon;
        if (!icon.empty()) steps.push_back({Step::Picture, "asset/" + icon});
    }
    for (int day = 1; day <= GameDailyDialog::kDays; ++day) {
        const std::string icon = config->getDailyRewardData(day).icon;
        if (!icon.empty()) steps.push_back({Step::Picture, "asset/" + icon});
    }
    for (ThemeType theme = 1; theme <= 5; ++theme) {
        for (int kind = 1; kind <= 8; ++kind) {
            steps.push_back({Step::Picture, Cube::cubePicture(theme, kind)});
            steps.push_back({Step::Picture, Cube::overlayPicture(theme, kind)});
        }
    }
    for (const char* font : kScreenFonts) steps.push_back({Step::Font, font});
    for (const char* file : kScreenParticles) steps.push_back({Step::Particles, file});
    return steps;
}

} // namespace

namespace GameContent {

void loadBoardAhead(ThemeType theme)
{
    if (!drawsEveryFrame() || boardNamedIn == thisRun()) return;
    boardNamedIn = thisRun();
    eng::Texture2D::setDecodeAhead(true);
    for (const char* layout : kBoardLayouts) nameLayout(layout);
    for (const char* picture : kBoardPictures) namePicture(picture);
    if (isThemeType(theme)) nameCubes(theme);
}

void loadScreensAhead()
{
    if (!drawsEveryFrame() || screensStartedIn == thisRun()) return;
    loadBoardAhead(GameConfig::getInstance()->getCurrentThemeType());
    screensStartedIn = thisRun();
    screenSteps = stepsForScreens();
    nextStep = 0;
}

void loadSome()
{
    if (screensStartedIn != thisRun()) return;
    for (std::size_t n = 0; n < kStepsPerFrame && nextStep < screenSteps.size(); ++n) name(screenSteps[nextStep++]);
    eng::View* view = eng::Director::getInstance().getView();
    if (!view) return;
    // Pages go up once nothing more is coming to them: they take no more pictures after.
    const bool allDecoded = nextStep == screenSteps.size() &&
                            !eng::ArmatureDataManager::getInstance().hasPendingAsyncLoads() &&
                            eng::Texture2D::countDecodingAhead() == 0;
    view->uploadAhead(kUploadBytesPerFrame, allDecoded);
}

bool isLoaded()
{
    if (boardNamedIn != thisRun() && screensStartedIn != thisRun()) return true;
    if (screensStartedIn == thisRun() && nextStep < screenSteps.size()) return false;
    if (eng::ArmatureDataManager::getInstance().hasPendingAsyncLoads()) return false;
    if (eng::Texture2D::countDecodingAhead() > 0) return false;
    eng::View* view = eng::Director::getInstance().getView();
    return !view || !view->hasUploadsAhead();
}

void loadingHandedOver()
{
    if (handedOverIn == thisRun()) return;
    handedOverIn = thisRun();
    SaveQueue::countFilesFromNow();
    workBefore = workSoFar();
}

FrameWork frameWorkSinceLoading()
{
    if (handedOverIn != thisRun()) return FrameWork{};
    const FrameWork now = workSoFar();
    return FrameWork{now.decodes - workBefore.decodes, now.uploads - workBefore.uploads, now.saves - workBefore.saves};
}

} // namespace GameContent
