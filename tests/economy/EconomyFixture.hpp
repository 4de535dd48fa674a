#pragma once

#include "services/HostActivity.hpp"
#include "support/BoardFixture.hpp"
#include "support/Notices.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
namespace ui {
class Button;
}
} // namespace eng

namespace testing_support {

// The stores and the theme list over a real board: the board fixture with a host whose video
// readiness a test sets, helpers that tap buttons by their name path as a finger would (only
// buttons a player can see and reach count), and ways to give the tables other rows.
class EconomyFixture : public BoardFixture {
protected:
    // Answers isReadyVideo as told and counts the videos asked for.
    class Host : public HostActivity {
    public:
        void showBanner(bool) override {}
        void hideBanner() override {}
        void showInterstitial() override {}
        bool isReadyVideo() override { return videoReady; }
        void showVideo() override { ++videos; }
        bool videoReady = false;
        int videos = 0;
    };

    void SetUp() override;
    void TearDown() override;

    // Taps the centre of the shown, enabled button matching the name path (the top-most, or the
    // `index`-th in drawing order), then runs one frame; false when there is none.
    bool tap(const std::string& path, int index = -1);
    // The shown, enabled buttons matching the path, in drawing order.
    std::vector<eng::ui::Button*> buttons(const std::string& path) const;
    // The text of the named bitmap-font label under `root`, or "(none)".
    static std::string text(eng::Node* root, const std::string& name);
    void setCoins(int coins);
    int coins() const;
    // Replaces the shop table with these "StoreList" rows (a JSON array of arrays).
    void useShopRows(const std::string& rows);
    // Replaces the theme table with these "ThemeData" rows.
    void useThemeRows(const std::string& rows);

    Host host;
    std::vector<std::string> missing;

private:
    std::unique_ptr<test::TempDir> m_tables;
};

} // namespace testing_support
