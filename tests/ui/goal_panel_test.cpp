// The goal panel at a level's start: a lesson shows the picture of what it brings (the light, the cloud, the
// animal), any other level the picture of its mode's goal; and the panel sits below the field it explains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_harness.h"
#include "platform/render/camera.h"
#include "platform/ui.h"
#include "shooter/ball.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

std::vector<std::string> FullRows(int count) {
  std::vector<std::string> rows;
  for (int r = 0; r < count; ++r) rows.push_back(r % 2 ? "1 2 3 1 2 3 1 2 3 1 2" : "3 1 2 3 1 2 3 1 2 3 1");
  return rows;
}

// A ring as tall as a Rounded field may be: map rows 1 to 13 down the middle, the centre at row 6.
std::vector<std::string> TallRing() {
  std::vector<std::string> rows = {"0 0 0 0 0 0 0 0 0 0 0"};
  for (int r = 1; r <= 13; ++r) rows.push_back(r == 6 ? "0 0 0 0 1 7 1 0 0 0 0" : "0 0 0 0 1 1 1 0 0 0 0");
  return rows;
}

TEST(GoalPanel, ShowsTheLessonsPictureAndLeavesTheFieldInView) {
  struct Case {
    int level, mode;
    std::vector<std::string> rows;
    const char* picture;
  };
  for (const Case& c :
       {Case{15, 0, FullRows(18), "ball_light"}, Case{26, 1, FullRows(14), "ball_cloud"},
        Case{6, 1, FullRows(8), "animal_bunny"}, Case{9, 0, FullRows(18), "target_star"},
        Case{11, 2, TallRing(), "ball_centerball"}, Case{12, 2, TallRing(), "ball_centerball"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameHarnessOptions options;
    options.level = c.level;
    std::vector<std::string> rows = c.rows;
    if (c.mode == 1) rows[2] = "1 2 7 1 2 3 1 2 3 1 2";  // one animal
    GameHarness game(LevelText(c.mode, rows), options);
    ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 8));
    game.Seconds(1);  // the panel's show animation, any scroll of the field
    GameObject& panel = game.Object("Canvas/PreTutorial");
    const auto* picture = panel.FindChild("Picture")->GetComponent<Image>();
    EXPECT_EQ(picture->sprite, c.picture);
    const float panelTop = panel.GetComponent<RectTransform>()->ScreenRect().yMax();
    const Camera* camera = Camera::Main(game.scene());
    ASSERT_NE(camera, nullptr);
    float lowest = 1e9f;
    for (const GameObject* bubble : game.controller().Balls->children())
      lowest = std::min(lowest, camera->WorldToScreenPoint(bubble->position() - Vec2{0, 0.3f}).y);
    EXPECT_GT(lowest, panelTop) << "the panel covers the field's lowest row";
  }
}

}  // namespace
}  // namespace qv
