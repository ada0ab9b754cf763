// The title is never still: its soap bubbles drift up the sky and come in again from below, the scene comes
// in from a shade that clears at once, and the ribbon under the name carries the game's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "runtime/host.h"
#include "ui/RisingBubble.h"
#include "ui/SceneFadeIn.h"

namespace qv {
namespace {

struct Title {
  runtime::Host host;
  Title() : host(Options()) {
    host.LoadScene("menu");
    host.RunFrame(kFrame);
  }
  static runtime::HostOptions Options() {
    runtime::HostOptions options;
    options.prefs = ":memory:";
    options.drawEveryFrame = false;
    return options;
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) host.RunFrame(kFrame);
  }
  std::vector<Vec2> BubblePlaces() {
    std::vector<Vec2> places;
    for (RisingBubble* bubble : host.scene().FindObjectsOfType<RisingBubble>())
      places.push_back(bubble->gameObject().localPosition());
    return places;
  }
  static constexpr float kFrame = 1.f / 60;
};

TEST(TitleMotion, TheSkysBubblesRiseAndComeRoundAgain) {
  Title title;
  const std::vector<Vec2> start = title.BubblePlaces();
  ASSERT_GE(start.size(), 3u);
  title.Seconds(1);
  const std::vector<Vec2> later = title.BubblePlaces();
  ASSERT_EQ(later.size(), start.size());
  for (size_t i = 0; i < start.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(later[i].y, start[i].y + 0.2f) << "a second later each bubble is higher";
  }
  // Long enough for every bubble to leave the top at least once: they are all on the sky still.
  title.Seconds(60);
  ASSERT_GE(title.host.scene().time().time, 60.0);
  for (const RisingBubble* bubble : title.host.scene().FindObjectsOfType<RisingBubble>()) {
    const float y = bubble->gameObject().localPosition().y;
    EXPECT_GE(y, bubble->bottom);
    EXPECT_LE(y, bubble->top);
  }
}

TEST(TitleMotion, TheSceneFadesInAndTheRibbonCarriesALine) {
  Title title;
  GameObject* shade = title.host.scene().Find("SceneFade/Shade");
  ASSERT_NE(shade, nullptr);
  const float startAlpha = shade->GetComponent<Image>()->color.a;
  EXPECT_GT(startAlpha, 0.5f) << "the first frame is still mostly shade";
  EXPECT_FALSE(shade->GetComponent<Image>()->raycastTarget) << "the title takes presses at once";
  title.Seconds(SceneFadeIn::kSeconds + 0.05f);
  EXPECT_FALSE(shade->activeInHierarchy()) << "cleared and gone";

  GameObject* motto = title.host.scene().Find("Canvas/PlayMain/Motto");
  ASSERT_NE(motto, nullptr);
  EXPECT_EQ(motto->GetComponent<Text>()->text, "Pop them, drop them, free them all!");
}

}  // namespace
}  // namespace qv
