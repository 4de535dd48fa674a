#include "dialogs/SaveNotice.hpp"

#include "dialogs/BackKey.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace {

constexpr int kNoticeZ = 999;

} // namespace

namespace SaveNotice {

std::string textOf(const GameConfig::SaveFailure& failure)
{
    switch (failure.refusal) {
    case REFUSAL_NOT_COVERED: return "Not enough coins:\nnothing was bought";
    case REFUSAL_OWNED: return "Already bought:\nnothing was paid";
    case REFUSAL_NONE: break;
    }
    return "Could not save:\nnothing was changed";
}

void show(const GameConfig::SaveFailure& failure)
{
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return;
    // Over the screen on top (a store, the wheel), or the scene's layer when none is open, so
    // that it counts with that screen as one at a time.
    eng::Node* layer = scene->getChildren().back();
    eng::Node* parent = BackKey::topMostScreenIn(layer);
    if (!parent) parent = layer;
    if (GameTipDialog* notice = GameTipDialog::createWithString(textOf(failure))) parent->addChild(notice, kNoticeZ);
}

} // namespace SaveNotice
