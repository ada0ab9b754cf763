// Files the game writes and reads in the player's folder, met in every form a careless player or a hostile
// machine leaves there: a link to a file, a link to nothing, a folder, a pipe, a device, a link planted under
// the old fixed temporary name, a folder the game may not write. Every writer (the profile, the reminders,
// a screenshot) either writes its own regular file or refuses, and then leaves what was there exactly as it
// was; none leaves a temporary file behind or blocks. A disk that takes no more bytes is one of the forms:
// the write fails, says so, and the old file stays. Each case runs in a child process, once as the user
// the tests run as and once as an unprivileged user (when the tests run as root, as CI does; a user without
// root cannot become another, so that half is skipped with a message).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "editor/my_levels.h"
#include "platform/datetime.h"
#include "platform/file_writer.h"
#include "platform/log.h"
#include "platform/notify.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "runtime/replay_file.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using qv::testing::ReadFile;
using qv::testing::TempDir;
using qv::testing::WriteFile;

constexpr uid_t kNobody = 65534;

// What stands at the target's name before the write.
enum class Form {
  Missing,
  Regular,
  LinkToFile,
  LinkToNothing,
  Folder,
  Pipe,
  LinkToDevice,
  PlantedTemporary,
  ReadOnlyFolder,
  Device,   // a device node itself at the name (made where root may make one)
  DiskFull  // a regular file, and a disk that takes no more: the child's file size limit stands in for it
};

struct FormCase {
  const char* name;
  Form form;
  bool written;  // the writer writes its file (else it refuses and leaves everything as it was)
};

struct WriterCase {
  const char* name;
  const char* fileName;  // what the writer calls the file it writes in the player's folder
  // Writes `target` in a child process; true when the writer reported success.
  std::function<bool(const fs::path& target)> write;
};

bool WriteBytes(const fs::path& target) {
  return static_cast<bool>(WriteFileSafely(target, "written by the game\n"));
}

bool SaveProfile(const fs::path& target) {
  FilePrefsBacking backing(target);
  return backing.Save({{"Gems", 777}});
}

bool ScheduleReminder(const fs::path& target) {
  FakeClock clock(1767225600);
  FileNotifications reminders(target, clock);
  NotificationRecord record;
  record.Id = 5;
  record.Title = "Quorvex";
  reminders.Schedule(record);
  FileNotifications reread(target, clock);  // what a next start finds
  return reread.pending().size() == 1;
}

bool TakeScreenshot(const fs::path& target) {
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(32, 32, "");
  return renderer && renderer->SaveScreenshot(target.string());
}

bool SaveReplay(const fs::path& target) {
  runtime::Replay replay;
  replay.level = 3;
  replay.frames.push_back({0.02f, {}});
  return !runtime::SaveReplayFile(target, replay).has_value();
}

bool SaveMyLevel(const fs::path& target) {
  editor::MyLevels levels(target.parent_path());
  return !levels.Save(1, "MODE 0\n").has_value();
}

// The autosave says nothing of a failure but a warning: whether it wrote is what the folder then holds.
bool Autosave(const fs::path& target) {
  editor::MyLevels levels(target.parent_path());
  levels.Autosave("MODE 0\n");
  return levels.LoadAutosave() == std::optional<std::string>("MODE 0\n");
}

const std::vector<WriterCase>& Writers() {
  static const std::vector<WriterCase> writers = {{"file", "saved", WriteBytes},
                                                  {"profile", "prefs.txt", SaveProfile},
                                                  {"reminders", "reminders.json", ScheduleReminder},
                                                  {"screenshot", "shot.png", TakeScreenshot},
                                                  {"replay", "last.replay", SaveReplay},
                                                  {"my_level", "1.txt", SaveMyLevel},
                                                  {"autosave", "autosave.txt", Autosave}};
  return writers;
}

const std::vector<FormCase>& Forms() {
  static const std::vector<FormCase> forms = {
      {"missing", Form::Missing, true},
      {"regular_file", Form::Regular, true},
      {"link_to_a_file", Form::LinkToFile, true},
      {"planted_temporary_link", Form::PlantedTemporary, true},
      {"link_to_nothing", Form::LinkToNothing, false},
      {"folder", Form::Folder, false},
      {"pipe", Form::Pipe, false},
      {"link_to_a_device", Form::LinkToDevice, false},
      {"read_only_folder", Form::ReadOnlyFolder, false},
      {"device", Form::Device, false},
      {"disk_full", Form::DiskFull, false},
  };
  return forms;
}

struct Case {
  WriterCase writer;
  FormCase form;
  bool asUser;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.writer.name) + "_" + info.param.form.name +
         (info.param.asUser ? "_as_a_user" : "");
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (bool asUser : {false, true})
    for (const WriterCase& writer : Writers())
      for (const FormCase& form : Forms()) cases.push_back({writer, form, asUser});
  return cases;
}

class WritersRobustness : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    const bool root = ::geteuid() == 0;
    if (GetParam().asUser && !root) GTEST_SKIP() << "only root can run a case as another user";
    // As root a read-only folder is writable all the same: that form is a user's.
    if (GetParam().form.form == Form::ReadOnlyFolder && root && !GetParam().asUser)
      GTEST_SKIP() << "root may write into a read-only folder; the case runs as a user";
    folder = dir / "player";
    fs::create_directories(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    if (GetParam().asUser) (void)::chown(folder.c_str(), kNobody, kNobody);
    target = folder / GetParam().writer.fileName;
    // Where a link leads: a folder of the player's own, such as a synced one.
    fs::path synced = dir / "synced";
    fs::create_directories(synced);
    ::chmod(synced.c_str(), 0777);
    if (GetParam().asUser) (void)::chown(synced.c_str(), kNobody, kNobody);
    elsewhere = synced / "elsewhere.txt";
    WriteFile(elsewhere, "not the game's");
  }
  void TearDown() override {
    ::chmod(folder.c_str(), 0777);
    SetLogToStderr(true);
  }

  void Plant(Form form) {
    switch (form) {
      case Form::Missing:
        break;
      case Form::Regular:
        WriteFile(target, "old");
        ::chmod(target.c_str(), 0640);
        if (GetParam().asUser) (void)::chown(target.c_str(), kNobody, kNobody);
        break;
      case Form::LinkToFile:
        if (GetParam().asUser) (void)::chown(elsewhere.c_str(), kNobody, kNobody);
        fs::create_symlink(elsewhere, target);
        break;
      case Form::LinkToNothing:
        fs::create_symlink(dir / "nothing" / "made.png", target);
        break;
      case Form::Folder:
        fs::create_directories(target);
        WriteFile(target / "photo.png", "mine");
        break;
      case Form::Pipe:
        ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
        break;
      case Form::LinkToDevice:
        fs::create_symlink("/dev/null", target);
        break;
      case Form::PlantedTemporary:
        fs::create_symlink(elsewhere, target.string() + ".tmp");
        break;
      case Form::ReadOnlyFolder:
        WriteFile(target, "old");
        ::chmod(folder.c_str(), 0555);
        break;
      case Form::Device:  // the null device's numbers: harmless, were it written all the same
        if (::mknod(target.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
          GTEST_SKIP() << "only root may make a device node here";
        break;
      case Form::DiskFull:
        WriteFile(target, "old");
        if (GetParam().asUser) (void)::chown(target.c_str(), kNobody, kNobody);
        break;
    }
  }

  // Runs the writer in a child, as the unprivileged user when asked; its exit tells whether it wrote.
  bool WriteInChild() {
    pid_t child = ::fork();
    if (child == 0) {
      if (GetParam().form.form == Form::DiskFull) {
        // No file may grow past its first byte; a write past it fails with "File too large" instead of
        // the signal that would end the process.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit oneByte{1, 1};
        if (::setrlimit(RLIMIT_FSIZE, &oneByte) != 0) ::_exit(4);
      }
      if (GetParam().asUser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
      ::_exit(GetParam().writer.write(target) ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the writer crashed";
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not become the unprivileged user";
    EXPECT_NE(WEXITSTATUS(status), 4) << "could not limit the size of files";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos)
        left.push_back(entry.path().filename().string());
    return left;
  }

  TempDir dir;
  fs::path folder, target, elsewhere;
};

TEST_P(WritersRobustness, WriteTheirOwnFileOrLeaveWhatIsThere) {
  const Form form = GetParam().form.form;
  Plant(form);
  if (::testing::Test::IsSkipped()) return;
  const auto started = std::chrono::steady_clock::now();
  const bool wrote = WriteInChild();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "the writer blocked";
  EXPECT_EQ(wrote, GetParam().form.written);
  EXPECT_TRUE(TemporaryFiles().empty()) << TemporaryFiles().front();

  struct stat info {};
  const bool there = ::lstat(target.c_str(), &info) == 0;
  switch (form) {
    case Form::Missing:
    case Form::Regular:
    case Form::PlantedTemporary:
      ASSERT_TRUE(there && S_ISREG(info.st_mode));
      EXPECT_NE(ReadFile(target), "old");
      EXPECT_FALSE(ReadFile(target).empty());
      EXPECT_EQ(ReadFile(elsewhere), "not the game's") << "written through the planted link";
      if (form == Form::Regular) {
        EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file's permissions were lost";
      }
      break;
    case Form::LinkToFile:
      ASSERT_TRUE(there && S_ISLNK(info.st_mode)) << "the link was replaced by a copy";
      EXPECT_NE(ReadFile(elsewhere), "not the game's") << "the file the link leads to was not written";
      break;
    case Form::LinkToNothing:
      EXPECT_TRUE(there && S_ISLNK(info.st_mode));
      EXPECT_FALSE(fs::exists(dir / "nothing"));
      break;
    case Form::Folder:
      EXPECT_TRUE(there && S_ISDIR(info.st_mode));
      EXPECT_EQ(ReadFile(target / "photo.png"), "mine");
      break;
    case Form::Pipe:
      EXPECT_TRUE(there && S_ISFIFO(info.st_mode));
      break;
    case Form::LinkToDevice: {
      EXPECT_TRUE(there && S_ISLNK(info.st_mode));
      struct stat device {};
      EXPECT_TRUE(::stat("/dev/null", &device) == 0 && S_ISCHR(device.st_mode));
      break;
    }
    case Form::Device:
      EXPECT_TRUE(there && S_ISCHR(info.st_mode)) << "the device was replaced";
      break;
    case Form::ReadOnlyFolder:
    case Form::DiskFull:
      EXPECT_EQ(ReadFile(target), "old");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(FileForms, WritersRobustness, ::testing::ValuesIn(AllCases()), CaseName);

// Every reader of a file in the player's folder, met with what cannot be a file of the game's there: it
// refuses within moments (a pipe with no writer, or an endless device, never blocks or floods it), and what
// stood there is left (a file far too large is kept, in its place or set aside with its bytes).
enum class ReadForm { Pipe, Folder, LinkToEndlessDevice, FarTooLarge };

struct ReaderCase {
  const char* name;
  const char* fileName;
  // Reads `file` in a child process; true when it refused and read nothing.
  std::function<bool(const fs::path& file)> refuses;
};

const std::vector<ReaderCase>& Readers() {
  static const std::vector<ReaderCase> readers = {
      {"profile", "prefs.txt",
       [](const fs::path& f) {
         FilePrefsBacking backing(f);
         return backing.Load().empty() && !backing.lastProblem().empty();
       }},
      {"reminders", "reminders.json",
       [](const fs::path& f) {
         FakeClock clock(1767225600);
         return FileNotifications(f, clock).pending().empty();
       }},
      {"replay", "last.replay",
       [](const fs::path& f) { return std::holds_alternative<std::string>(runtime::LoadReplayFile(f)); }},
      {"my_level", "1.txt", [](const fs::path& f) { return !editor::MyLevels(f.parent_path()).Load(1); }},
      {"autosave", "autosave.txt",
       [](const fs::path& f) { return !editor::MyLevels(f.parent_path()).LoadAutosave(); }},
  };
  return readers;
}

struct ReadCase {
  ReaderCase reader;
  ReadForm form;
  const char* formName;
};

std::vector<ReadCase> AllReadCases() {
  std::vector<ReadCase> cases;
  for (const ReaderCase& reader : Readers())
    for (auto [form, name] : {std::pair{ReadForm::Pipe, "pipe"}, std::pair{ReadForm::Folder, "folder"},
                              std::pair{ReadForm::LinkToEndlessDevice, "link_to_dev_zero"},
                              std::pair{ReadForm::FarTooLarge, "far_too_large"}})
      cases.push_back({reader, form, name});
  return cases;
}

class ReadersRobustness : public ::testing::TestWithParam<ReadCase> {};

constexpr uintmax_t kFarTooLarge = 200u << 20;  // sparse: past every reader's limit, costing no disk

TEST_P(ReadersRobustness, RefuseWhatIsNoFileOfTheGamesWithoutBlocking) {
  TempDir dir;
  const fs::path file = dir / GetParam().reader.fileName;
  switch (GetParam().form) {
    case ReadForm::Pipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      break;
    case ReadForm::Folder:
      fs::create_directories(file);
      break;
    case ReadForm::LinkToEndlessDevice:
      fs::create_symlink("/dev/zero", file);
      break;
    case ReadForm::FarTooLarge:
      WriteFile(file, "quorvex");
      fs::resize_file(file, kFarTooLarge);
      break;
  }
  pid_t child = ::fork();
  if (child == 0) {
    SetLogToStderr(false);
    ::_exit(GetParam().reader.refuses(file) ? 0 : 1);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
    ::usleep(10000);
  if (std::chrono::steady_clock::now() >= deadline) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the reader blocked";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the reader took it for a file of the game's";
  if (GetParam().form == ReadForm::FarTooLarge) {
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      kept = kept || (entry.is_regular_file() && entry.file_size() == kFarTooLarge);
    EXPECT_TRUE(kept) << "the large file is gone";
  } else {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << "what stood there is gone";
  }
}

INSTANTIATE_TEST_SUITE_P(FileForms, ReadersRobustness, ::testing::ValuesIn(AllReadCases()),
                         [](const auto& info) {
                           return std::string(info.param.reader.name) + "_" + info.param.formName;
                         });

// The reminders file as found at a start: broken entries are skipped with a warning, the good ones kept, and
// a file that is no plain file, or far too large, neither blocks nor stops the game.
struct ReminderFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  size_t pending;       // reminders read
  const char* warning;  // in the log; empty: no warning
};

class RemindersRobustness : public ::testing::TestWithParam<ReminderFile> {};

std::string Entry(const std::string& title, const std::string& message, int id = 1) {
  return "{\"id\":" + std::to_string(id) + ",\"dueAt\":5,\"title\":" + title + ",\"message\":" + message +
         "}";
}

TEST_P(RemindersRobustness, AreReadWithoutStoppingTheGame) {
  TempDir dir;
  const fs::path file = dir / "reminders.json";
  GetParam().make(file);
  LogCapture log;
  SetLogToStderr(false);
  FakeClock clock(1767225600);
  FileNotifications reminders(file, clock);
  SetLogToStderr(true);
  EXPECT_EQ(reminders.pending().size(), GetParam().pending);
  for (const PendingNotification& p : reminders.pending()) {
    EXPECT_LE(p.title.size(), kMaxReminderTextBytes);
    EXPECT_LE(p.message.size(), kMaxReminderTextBytes);
  }
  if (*GetParam().warning)
    EXPECT_TRUE(log.Contains(GetParam().warning)) << (log.lines().empty() ? "" : log.lines().front());
  else
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    FileForms, RemindersRobustness,
    ::testing::Values(
        ReminderFile{"good", [](const fs::path& f) { WriteFile(f, "[" + Entry("\"t\"", "\"m\"") + "]"); }, 1,
                     ""},
        ReminderFile{"title_a_number",
                     [](const fs::path& f) {
                       WriteFile(f, "[" + Entry("42", "\"m\"") + "," + Entry("\"t\"", "\"m\"", 2) + "]");
                     },
                     1, "entry 1: \"title\" is not a text"},
        ReminderFile{"title_null",
                     [](const fs::path& f) { WriteFile(f, "[" + Entry("null", "\"m\"") + "]"); }, 0,
                     "\"title\" is not a text"},
        ReminderFile{"message_an_object",
                     [](const fs::path& f) { WriteFile(f, "[" + Entry("\"t\"", "{\"a\":1}") + "]"); }, 0,
                     "\"message\" is not a text"},
        ReminderFile{"id_past_int32",
                     [](const fs::path& f) { WriteFile(f, "[{\"id\":4294967296,\"dueAt\":5}]"); }, 0,
                     "\"id\" is out of range"},
        ReminderFile{"huge_title",
                     [](const fs::path& f) {
                       WriteFile(f, "[" + Entry("\"" + std::string(200000, 'x') + "\"", "\"m\"") + "]");
                     },
                     1, "cut short"},
        ReminderFile{"far_too_large",
                     [](const fs::path& f) {
                       WriteFile(f, "[" + Entry("\"" + std::string(3u << 20, 'x') + "\"", "\"m\"") + "]");
                     },
                     0, "more than the 1 MiB"},
        ReminderFile{"a_pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 0,
                     "not a plain file"},
        ReminderFile{"a_folder", [](const fs::path& f) { fs::create_directories(f); }, 0, "a folder"},
        ReminderFile{"no_list", [](const fs::path& f) { WriteFile(f, "{\"id\":1}"); }, 0,
                     "not a list of reminders"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
