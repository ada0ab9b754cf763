/*
 * Builds the promo on a new host for each seed from 1 to 12 and checks that the panel it drew is
 * the one child left active. The drawn numbers are gathered across the seeds to show that no panel
 * is left out.
 */
#include <gtest/gtest.h>

#include <set>

#include "engagement/randomAds.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "runtime/host.h"

namespace qv {
namespace {

TEST(RandomAds, OnePanelOfTheThreeShowsAloneOnTheFrameAfterTheStart) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    runtime::HostOptions options;
    options.seed = seed;
    options.prefs = ":memory:";
    options.drawEveryFrame = false;
    runtime::Host host(options);
    host.scene().RegisterScene("promo", [](Scene& scene) {
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      randomAds::Build(scene, canvas, {0, 0});
    });
    LogCapture log;
    host.LoadScene("promo");
    host.RunFrame(1.f / 60);
    const randomAds& promo = *host.scene().FindObjectOfType<randomAds>();
    ASSERT_GE(promo.shownPanel, 1);
    ASSERT_LE(promo.shownPanel, 3);
    EXPECT_TRUE(log.Contains("random are: " + std::to_string(promo.shownPanel)));
    // The draw is made by the first frame; which panels are active is checked after this second
    // one.
    host.RunFrame(1.f / 60);
    int shown = 0;
    for (GameObject* panel : promo.gameObject().children()) shown += panel->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // shownPanel counts from 1, so panel 3 is children()[2].
    EXPECT_TRUE(promo.gameObject().children()[static_cast<size_t>(promo.shownPanel) - 1]->activeSelf());
    drawn.insert(promo.shownPanel);
  }
  // Each number was checked to lie in 1 to 3, so three distinct ones mean all were drawn.
  EXPECT_EQ(drawn.size(), 3u) << "every panel comes up with some seed";
}

}  // namespace
}  // namespace qv
