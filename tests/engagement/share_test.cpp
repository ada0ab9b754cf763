// Sharing the screen: the screenshot lands in the player's data folder within the wait, the player is told
// where, the path goes on the clipboard, and a second press during a share starts nothing.
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(Share, OnePressWritesTheScreenshotTellsWhereAndPutsThePathOnTheClipboard) {
  testing::TempDir folder;
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.userDataDir = folder.path().string();
  options.drawEveryFrame = false;
  runtime::Host host(options);
  host.scene().RegisterScene("share", [](Scene& scene) {
    scenes::BuildToast(scene);
    scene.CreateObject("Sharer").AddComponent<Sharer>();
  });
  host.LoadScene("share");
  host.RunFrame(1.f / 60);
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

// A picture that cannot be written (here a folder of the player's stands at its name; a full disk is met the
// same way, see WritersRobustness) is reported as such, nothing is shared, and the folder is left as it was.
TEST(Share, AScreenshotThatCannotBeWrittenIsReportedAndNothingIsShared) {
  Toast::ClearQueue();
  testing::TempDir folder;
  const std::filesystem::path taken = folder.path() / "shot.png";
  std::filesystem::create_directories(taken / "mine");
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.userDataDir = folder.path().string();
  options.drawEveryFrame = false;
  runtime::Host host(options);
  host.scene().RegisterScene("share", [](Scene& scene) {
    scenes::BuildToast(scene);
    scene.CreateObject("Sharer").AddComponent<Sharer>();
  });
  host.LoadScene("share");
  host.RunFrame(1.f / 60);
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
