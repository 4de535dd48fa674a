// A save that is refused is known to the game: the action is not granted (no coins taken, no
// item given, no claim paid), the player sees a short notice, and the log says why. Refused by
// the system (no space, no permission) at each of the action's writes in turn, or by the files
// themselves (another window spent the coins meanwhile).
#include "PlayerActions.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/LabelBMFont.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

namespace {

class RefusedSavesTest : public testing_support::PlayerActionsFixture {
protected:
    // The text of the notice on screen, or "(none)".
    static std::string notice()
    {
        GameTipDialog* tip = GameTipDialog::getInstance();
        if (!tip || !tip->isRunning()) return "(none)";
        return labelIn(tip);
    }
    static std::string labelIn(eng::Node* node)
    {
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(node)) return label->getString();
        for (eng::Node* child : node->getChildren()) {
            std::string text = labelIn(child);
            if (text != "(no text)") return text;
        }
        return "(no text)";
    }
    bool logged(const std::string& start) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
    // Counts the writes of every save from now on; with `refuse`, the write of that number
    // fails with `error`.
    void watchWrites(int refuse = 0, int error = 0)
    {
        m_writes = 0;
        SaveFileIo::setFaultHook([this, refuse, error](const std::string&) {
            std::lock_guard<std::mutex> guard(m_mutex);
            return ++m_writes == refuse ? error : 0;
        });
    }
    int writes()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_writes;
    }
    void TearDown() override
    {
        SaveFileIo::setFaultHook(nullptr);
        PlayerActionsFixture::TearDown();
    }

private:
    std::mutex m_mutex;
    int m_writes = 0;
};

TEST_F(RefusedSavesTest, AnActionWhoseWriteTheSystemRefusesGrantsNothingAndSaysSo)
{
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.name);
        restart();
        action.prepare();
        watchWrites();
        action.act();
        GameConfig::getInstance()->finishSaves(60.0);
        const int count = writes();
        ASSERT_GE(count, 1);
        for (int error : {ENOSPC, EACCES}) {
            for (int refused = 1; refused <= count; ++refused) {
                SCOPED_TRACE(std::string(std::strerror(error)) + " at write " + std::to_string(refused));
                restart();
                action.prepare();
                GameConfig::getInstance()->finishSaves(60.0);
                const State disk = onDisk();
                const State memory = inMemory();
                log.clear();
                watchWrites(refused, error);
                action.act();
                GameConfig::getInstance()->finishSaves(60.0);
                SaveFileIo::setFaultHook(nullptr);
                EXPECT_EQ(onDisk(), disk);
                EXPECT_EQ(inMemory(), memory);
                EXPECT_EQ(notice(), "Could not save:\nnothing was changed");
                EXPECT_TRUE(logged("save failed: ")) << ::testing::PrintToString(log);
            }
        }
    }
}

TEST_F(RefusedSavesTest, ASpendThatTheFileOnDiskNoLongerCoversIsRefused)
{
    for (const Action& action : actions()) {
        if (!action.spends) continue;
        SCOPED_TRACE(action.name);
        restart();
        action.prepare();
        GameConfig::getInstance()->finishSaves(60.0);
        // Another window has spent nearly everything since this one last read the profile.
        const std::string spent = R"({"userdata": {"isNew": false, "coinNum": 1, "refreshNum": 0, "bombNum": 0, "switchNum": 0}})";
        ASSERT_TRUE(writable->write("UserData.dat", spent));
        action.act();
        GameConfig::getInstance()->finishSaves(60.0);
        EXPECT_EQ(writable->read("UserData.dat"), spent) << "nothing written";
        // The game now holds what the disk holds: nothing bought, nothing used.
        EXPECT_EQ(coins(), 1);
        for (PropType kind : {PROP_REFRESH, PROP_BOMB, PROP_SWITCH}) {
            EXPECT_EQ(GameConfig::getInstance()->getPropNum(kind), 0) << kind;
        }
        EXPECT_FALSE(GameConfig::getInstance()->isBuyTheme(3));
        EXPECT_EQ(notice(), "Spent in another window:\nnothing was taken");
    }
}

} // namespace
