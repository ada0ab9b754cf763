// Sharing the screen: the screenshot lands in the player's data folder within the wait, the player is told
// where (the path whole, or broken only after a folder when it is too long for the banner), the path goes on
// the clipboard, and a second press during a share starts nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engagement/ShareScreenshot.h"
#include "platform/ui.h"
#include "runtime/host.h"
#include "scenes/menu_screens.h"
#include "support/temp_dir.h"
#include "ui/Toast.h"

namespace qv {
namespace {

// The flag holder a menu controller would be.
class Sharer : public Component {
 public:
  bool isProcessing = false;
};

// A host whose player's folder is `folder`, showing a scene of the banner and a Sharer, one frame run.
std::unique_ptr<runtime::Host> ShareScene(const std::filesystem::path& folder) {
  Toast::ClearQueue();  // a message an earlier banner still showed as its scene went
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.userDataDir = folder.string();
  options.drawEveryFrame = false;
  auto host = std::make_unique<runtime::Host>(options);
  host->scene().RegisterScene("share", [](Scene& scene) {
    scenes::BuildToast(scene);
    scene.CreateObject("Sharer").AddComponent<Sharer>();
  });
  host->LoadScene("share");
  host->RunFrame(1.f / 60);
  return host;
}

TEST(Share, OnePressWritesTheScreenshotTellsWhereAndPutsThePathOnTheClipboard) {
  testing::TempDir folder;
  const std::unique_ptr<runtime::Host> shown = ShareScene(folder.path());
  runtime::Host& host = *shown;
  Sharer& sharer = *host.scene().FindObjectOfType<Sharer>();

  EXPECT_TRUE(StartShare(sharer, ShareRequest{"shot.png", "Look!"}));
  EXPECT_TRUE(sharer.isProcessing);
  EXPECT_FALSE(StartShare(sharer, ShareRequest{"other.png", "Again"})) << "a second press starts nothing";
  host.RunFrame(1.f / 60);
  const std::filesystem::path file = folder.path() / "shot.png";
  EXPECT_TRUE(std::filesystem::exists(file)) << "written before the one-second wait";
  host.RunFrame(1.f / 60);
  const GameObject* banner = host.scene().Find("CanvasToast/Toast/Message");
  ASSERT_NE(banner, nullptr) << "the player is told at once";
  EXPECT_EQ(banner->GetComponent<Text>()->text, "Picture saved\n" + file.string())
      << "a short line, and the path whole on its own";
  for (int i = 0; i < 70; ++i) host.RunFrame(1.f / 60);
  EXPECT_FALSE(sharer.isProcessing);
  EXPECT_EQ(host.share().clipboard(), file.string());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "other.png"));
  EXPECT_TRUE(StartShare(sharer, ShareRequest{"shot.png", "Look!"})) << "a new press after the share works";
  Toast::ClearQueue();
}

// Shares on a host of ShareScene whose folder is `folder` and returns the banner's message once it shows.
GameObject* ShareInto(runtime::Host& host, const std::filesystem::path& folder) {
  EXPECT_TRUE(StartShare(*host.scene().FindObjectOfType<Sharer>(), ShareRequest{"screenshot.png", "Look!"}));
  for (int i = 0; i < 3; ++i) host.RunFrame(1.f / 60);
  EXPECT_TRUE(std::filesystem::exists(folder / "screenshot.png"));
  return host.scene().Find("CanvasToast/Toast/Message");
}

// A path too long for the banner at its size: the font shrinks, then the path breaks after a "/", so every
// line fits the strip and no folder's name is cut in two; the strip grows to hold the lines.
TEST(Share, ALongPathFitsTheBannerBrokenOnlyAfterAFolder) {
  testing::TempDir home;
  const std::filesystem::path folder =
      home.path() / "a-folder-of-the-player-with-a-rather-long-name" / "quorvex-data-on-this-machine";
  std::filesystem::create_directories(folder);
  const std::unique_ptr<runtime::Host> host = ShareScene(folder);
  GameObject* message = ShareInto(*host, folder);
  ASSERT_NE(message, nullptr);
  const Text& text = *message->GetComponent<Text>();
  GameObject& banner = *message->parent();
  const float strip = RectTransform::Of(*message).sizeDelta.x;
  ASSERT_EQ(text.text.rfind("Picture saved\n", 0), 0u) << text.text;
  const std::string shown = text.text.substr(std::string("Picture saved\n").size());
  std::string joined;
  size_t lines = 1, start = 0;
  for (size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
    EXPECT_EQ(shown[end - 1], '/') << "broken right after a folder: " << shown;
    joined += shown.substr(start, end - start);
  }
  joined += shown.substr(start);
  EXPECT_EQ(joined, (folder / "screenshot.png").string()) << "the path whole, only broken";
  EXPECT_GE(lines, 2u) << shown;
  EXPECT_LT(text.fontSize, 46) << "the long line shrinks first";
  const float background = RectTransform::Of(*banner.FindChild("Background")).sizeDelta.x;
  EXPECT_LE(background, strip) << "the strip holds every line";
  EXPECT_GE(RectTransform::Of(*banner.FindChild("Background")).sizeDelta.y,
            static_cast<float>(lines + 1) * text.fontSize)
      << "and is tall enough for them";
  Toast::ClearQueue();
}

// Lines that fit stand; words wrap at their spaces; only a word wider than the strip (a path) shrinks the
// message, and what is still too wide breaks after a "/".
TEST(Share, TheBannerLaysOutLinesThatFitAsTheyAreAndBreaksOnlyWhereItMay) {
  struct Case {
    const char* what;
    std::string message;
    float size;  // expected
    std::string text;
  };
  const std::string name(120, 'a');  // no "/" or space anywhere in it
  const std::string a(20, 'a'), b(20, 'b'), c(20, 'c'), d(20, 'd');
  const Case cases[] = {
      {"short lines stand", "Picture saved\n~/quorvex/screenshot.png", 46,
       "Picture saved\n~/quorvex/screenshot.png"},
      {"a little too wide: smaller, on one line", "Picture saved\n" + std::string(40, 'x'), 40,
       "Picture saved\n" + std::string(40, 'x')},
      {"far too wide: the smallest size, broken after a folder", "/" + a + "/" + b + "/" + c + "/" + d, 30,
       "/" + a + "/" + b + "/\n" + c + "/" + d},
      {"one long name stays whole", name, 30, name},
      {"words that fit are left to wrap at their spaces, at the message's size",
       "The screenshot could not be saved: there is no folder for your files.", 46,
       "The screenshot could not be saved: there is no folder for your files."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToastLayout layout = LayOutToast(c.message, 46, 30, 960);
    EXPECT_FLOAT_EQ(layout.fontSize, c.size);
    EXPECT_EQ(layout.text, c.text);
    EXPECT_LE(layout.width, 960.01f) << "the strip holds it";
  }
}

// A picture that cannot be written (here a folder of the player's stands at its name; a full disk is met the
// same way, see WritersRobustness) is reported as such, nothing is shared, and the folder is left as it was.
TEST(Share, AScreenshotThatCannotBeWrittenIsReportedAndNothingIsShared) {
  testing::TempDir folder;
  const std::filesystem::path taken = folder.path() / "shot.png";
  std::filesystem::create_directories(taken / "mine");
  const std::unique_ptr<runtime::Host> shown = ShareScene(folder.path());
  runtime::Host& host = *shown;
  Sharer& sharer = *host.scene().FindObjectOfType<Sharer>();
  ASSERT_TRUE(StartShare(sharer, ShareRequest{"shot.png", "Look!"}));
  for (int i = 0; i < 3; ++i) host.RunFrame(1.f / 60);
  const GameObject* banner = host.scene().Find("CanvasToast/Toast/Message");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetComponent<Text>()->text, "The screenshot could not be saved.");
  for (int i = 0; i < 70; ++i) host.RunFrame(1.f / 60);
  EXPECT_FALSE(sharer.isProcessing);
  EXPECT_EQ(host.share().clipboard(), "") << "a picture that is not there was shared";
  EXPECT_TRUE(std::filesystem::is_directory(taken / "mine"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"shot.png"}) << "something was left";
  Toast::ClearQueue();
}

}  // namespace
}  // namespace qv
