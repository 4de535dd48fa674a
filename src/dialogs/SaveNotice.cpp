#include "dialogs/SaveNotice.hpp"

#include "dialogs/BackKey.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace {

constexpr int kNoticeZ = 999;
constexpr int kNoticeTag = 0x5A7E;

// Whether a save notice is on screen under `node`: saves refused one after another (a broken
// settings file refuses every one) show one notice, not a pile of them.
bool showsNotice(const eng::Node* node)
{
    for (const eng::Node* child : node->getChildren()) {
        if (child->getTag() == kNoticeTag || showsNotice(child)) return true;
    }
    return false;
}

} // namespace

namespace SaveNotice {

std::string textOf(const GameConfig::SaveFailure& failure)
{
    switch (failure.refusal) {
    // The game checked what the player holds before it asked: another window of the game has
    // spent it, or bought the theme, since.
    case REFUSAL_NOT_COVERED: return "Spent in another window:\nnothing was taken";
    case REFUSAL_OWNED: return "Bought in another window:\nnothing was paid";
    case REFUSAL_NONE: break;
    }
    return "Could not save:\nnothing was changed";
}

void show(const GameConfig::SaveFailure& failure)
{
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty() || showsNotice(scene)) return;
    // Over the screen on top (a store, the wheel), or the scene's layer when none is open, so
    // that it counts with that screen as one at a time.
    eng::Node* layer = scene->getChildren().back();
    eng::Node* parent = BackKey::topMostScreenIn(layer);
    if (!parent) parent = layer;
    GameTipDialog* notice = GameTipDialog::createWithString(textOf(failure));
    if (!notice) return;
    parent->addChild(notice, kNoticeZ, kNoticeTag);
}

} // namespace SaveNotice
