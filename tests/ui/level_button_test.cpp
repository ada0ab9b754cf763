// The numbered level buttons of the map's level list: open once the level before has a score (level 1, which
// has none before it, without a lock), the best stars lit, and a press opens the level-start menu for an open
// level only.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "profile/map_harness.h"
#include "ui/CanvasMenus.h"
#include "ui/Level.h"

namespace qv {
namespace {

TEST(LevelButton, OpensAfterAScoredLevelShowsItsStarsAndStartsOnlyAnOpenLevel) {
  testing::MapHarness h(30, {{1, 2}});
  h.host().prefs().SetInt("Score1", 900);
  h.Reload();
  SetMenuActive(h.scene(), "LevelList", true);
  h.Frames(2);
  GameObject* grid = CanvasMenu(h.scene(), "LevelList")->FindChild("Grid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->children().size(), 20u) << "the stretch of twenty levels the player has reached";
  auto button = [&](int n) { return grid->FindChild("Level" + std::to_string(n))->GetComponent<Level>(); };
  struct Case {
    int level;
    bool open;
    int stars;
  };
  for (const Case& c : {Case{1, true, 2}, Case{2, true, 0}, Case{3, false, 0}}) {
    SCOPED_TRACE(c.level);
    const Level& b = *button(c.level);
    if (c.level > 1) {
      EXPECT_EQ(b.lockimage->activeSelf(), !c.open);
    }
    EXPECT_EQ(b.label->text, c.open ? std::to_string(c.level) : "");
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(b.gameObject().FindChild("Star" + std::to_string(i))->activeSelf(), i <= c.stars);
  }
  EXPECT_EQ(grid->FindChild("Level1/Best")->GetComponent<Text>()->text, "900");

  ASSERT_TRUE(grid->FindChild("Level3")->GetComponent<Button>()->Click());
  h.Frames(30);
  EXPECT_FALSE(MenuShown(h.scene(), "MenuPlay")) << "a closed level starts nothing";
  ASSERT_TRUE(grid->FindChild("Level2")->GetComponent<Button>()->Click());
  h.Frames(30);
  EXPECT_FALSE(MenuShown(h.scene(), "LevelList"));
  EXPECT_TRUE(MenuShown(h.scene(), "MenuPlay"));
  EXPECT_EQ(h.host().prefs().GetInt("OpenLevel"), 2);
}

}  // namespace
}  // namespace qv
