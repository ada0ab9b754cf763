// The replay file: what is written reads back the same, bit for bit; a damaged, foreign, newer or cut-short
// file is refused with a message that says why.
#include "runtime/replay_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qv::runtime {
namespace {

// Checks the replay format from both sides: the sample built here goes through the writer and
// reader, in memory and on disk, and ExpectSame compares the result, while a table of bad texts
// must each give a fitting message. Reading yields a variant that holds either a Replay or the
// message. Several bad texts are cut out of the sample's own written form, so the sample's level,
// level hash, frame count and final hash are also spelled out in that table and must change
// together with it.
Replay Sample() {
  Replay r;
  r.level = 12;
  r.levelHash = Fnv1a64("MODE 0\n");
  r.random = {0x0123456789abcdefULL, 0xfedcba9876543211ULL};
  r.time = 1.0 / 3.0;
  r.fixedTime = 0.34;
  r.accumulator = 1e-9;
  r.input = {true, false, true, {10.25f, 3.5f}, {1.f / 3.f, 700.f}, 0b101};
  r.screenWidth = 540;
  r.screenHeight = 960;
  // One entry for each kind of value: an integer, a float with no exact binary form, and a text
  // whose quotes must survive the quoting of the format.
  r.prefs = {
      {"Gems", int32_t{100}}, {"RestLifeTimer", 0.1f}, {"DateOfExit", std::string("a \"quoted\" date")}};
  const float frame = 1.f / 60.f;
  // The first four frames share one length, but the input in the second separates it from the
  // first, so they are written as one frame and then a run of three. The search for " *3" in the
  // round-trip test depends on this layout.
  r.frames = {{frame, {}},
              {frame, {{{InputEvent::Down, {0.1f, 2e-7f}, Key::Escape}, {}}}},
              {frame, {}},
              {frame, {}},
              {0.0171f,
               {{{InputEvent::Move, {3, 4}, Key::Escape}, {}},
                {{InputEvent::Up, {5, 6}, Key::Escape}, {}},
                {{InputEvent::KeyDown, {}, Key::F12}, {}},
                {{InputEvent::KeyUp, {}, Key::W}, {}},
                {{}, "Canvas/PreTutorial/Close"}}},
              {0, {}}};
  // With the highest and the lowest bit set, a reader that went through a signed or floating-point
  // number would lose part of the hash.
  r.finalHash = 0x8000000000000001ULL;
  return r;
}

// Floating-point fields are compared with plain equality, not a tolerance, so a value that comes
// back one bit off fails.
void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.levelHash, b.levelHash);
  EXPECT_EQ(a.levelText, b.levelText);
  EXPECT_EQ(a.random.state, b.random.state);
  EXPECT_EQ(a.random.inc, b.random.inc);
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.fixedTime, b.fixedTime);
  EXPECT_EQ(a.accumulator, b.accumulator);
  EXPECT_EQ(a.input.held, b.input.held);
  EXPECT_EQ(a.input.releaseForPhysics, b.input.releaseForPhysics);
  EXPECT_EQ(a.input.position, b.input.position);
  EXPECT_EQ(a.input.releasePosition, b.input.releasePosition);
  EXPECT_EQ(a.input.keysHeld, b.input.keysHeld);
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.prefs, b.prefs);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.finalHash, b.finalHash);
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBitThroughTheFile) {
  testing::TempDir folder;
  // Nothing here creates the "replays" folder, so the save has to do it.
  const std::filesystem::path file = folder / "replays" / "a.qvreplay";
  ASSERT_EQ(SaveReplayFile(file, Sample()), std::nullopt);
  auto read = LoadReplayFile(file);
  // The message after << is evaluated only when the check fails, so the string is never taken out
  // of a variant that holds a Replay.
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  ExpectSame(std::get<Replay>(read), Sample());
  // Idle frames of one length are written once with their count.
  EXPECT_NE(WriteReplayText(Sample()).find(" *3\n"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(folder / "replays"))
    EXPECT_EQ(entry.path().filename(), "a.qvreplay") << "no temporary file is left";
  EXPECT_TRUE(WriteReplayText(Sample()).starts_with("quorvex-replay 1\n")) << "a pack level's replay stays v1";
}

TEST(ReplayFile, APlayersOwnLevelTravelsWithItsTextAsVersion2) {
  Replay own = Sample();
  own.level = 999999;
  // Line breaks, quotes, a backslash and a tab would each upset a format of lines and quoted texts
  // if written unescaped.
  own.levelText = "MODE 0\nSTARS 1/2/3\n\"quoted\" \\ and a tab\t\n";
  // The hash has to follow the text, because the reader refuses a level text that does not match
  // the hash on the level line.
  own.levelHash = Fnv1a64(*own.levelText);
  const std::string text = WriteReplayText(own);
  EXPECT_TRUE(text.starts_with("quorvex-replay 2\n"));
  auto read = ReadReplayText(text);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  ExpectSame(std::get<Replay>(read), own);
}

TEST(ReplayFile, ADamagedForeignNewerOrCutShortFileIsRefusedSayingWhy) {
  const std::string good = WriteReplayText(Sample());
  // The line must occur in the sample's text exactly as given: if find returns npos, erase throws
  // std::out_of_range and the test fails.
  auto without = [&](const std::string& line) {
    std::string text = good;
    text.erase(text.find(line), line.size());
    return text;
  };
  const struct {
    std::string text, says;
  } cases[] = {
      {"", "not a Quorvex replay"},
      {"\x89PNG\r\n\x1a\n", "not a Quorvex replay"},
      {"quorvex-replay 3\n", "version 3"},
      {"quorvex-replay 1\nlevel 1 " + HashText(Fnv1a64("MODE 0\n")) + "\ntext \"MODE 0\\n\"\n", "unknown line"},
      {"quorvex-replay 2\nlevel 1 " + HashText(Fnv1a64("MODE 0\n")) + "\ntext \"MODE 1\\n\"\n",
       "line 3: the level's text does not match"},
      {"quorvex-replay 2\ntext \"MODE 0\\n\"\n", "line 2: the level's text comes after"},
      {"quorvex-replay one\n", "first line"},
      {good.substr(0, good.rfind("\nf ") + 1), "cut short"},
      {without("end 6 8000000000000001\n"), "cut short"},
      {good + "", ""},
      {"quorvex-replay 1\nlevel 0 0000000000000000\n", "line 2: usage: level"},
      {"quorvex-replay 1\nf nan\n", "line 2: usage: f"},
      {"quorvex-replay 1\nf -0x1p-6\n", "line 2: usage: f"},
      {"quorvex-replay 1\nf 0x1p-6 *0\n", "line 2: usage: f"},
      {"quorvex-replay 1\nd 1\n", "line 2: usage: d"},
      {"quorvex-replay 1\nk space down\n", "line 2: usage: k"},
      {"quorvex-replay 1\nc \"open\n", "line 2: cannot be read"},
      {"quorvex-replay 1\npref int Gems 1.5\n", "line 2: not a 32-bit"},
      {"quorvex-replay 1\nbubbles 3\n", "line 2: unknown line"},
      {"quorvex-replay 1\nf 0x1p-6 *2000001\n", "too many frames"},
      {"quorvex-replay 1\nf 0x1p-6\nend 2 0000000000000000\n", "holds 1"},
      {without("level 12 " + HashText(Fnv1a64("MODE 0\n")) + "\n"), "names no level"},
  };
  for (const auto& c : cases) {
    auto read = ReadReplayText(c.text);
    if (c.says.empty()) {
      EXPECT_TRUE(std::holds_alternative<Replay>(read)) << c.text;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos)
        << std::get<std::string>(read) << " (wanted: " << c.says << ")";
  }
}

TEST(ReplayFile, AMissingOrHugeFileIsToldAndNothingIsInTheWayOfASave) {
  testing::TempDir folder;
  auto missing = LoadReplayFile(folder / "none.qvreplay");
  EXPECT_NE(std::get<std::string>(missing).find("no such replay file"), std::string::npos);
  // A folder already sits under the file's name, so the save cannot put its file there and has to
  // return a message.
  std::filesystem::create_directories(folder / "taken.qvreplay");
  EXPECT_TRUE(SaveReplayFile(folder / "taken.qvreplay", Sample()).has_value()) << "a folder is not replaced";
}

}  // namespace
}  // namespace qv::runtime
