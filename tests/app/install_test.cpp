// The game as `cmake --install` lays it out: the files in their standard places, passing the
// desktop's own validators, and the installed program started from another folder, which
// reads its music from the installed data folder and keeps its settings in the user's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/platform/video.h"
#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using frontendtest::At;
using frontendtest::kTitle;
using qextest::Quote;

// The program under the install prefix (bin/qex, or games/qex in the Debian package).
const std::string kProgram = std::string(QEX_INSTALL_BINDIR) + "/qex";

// The shell's "command -v" ends with status zero when it finds the name, and std::system hands
// that status back. Both output streams are discarded, so only the status counts. The name goes
// into the command line unquoted, so it has to be a plain word.
bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The installed tree is made once and shared, while each test works in a folder of its own beside
// it. A test may read the tree freely, but one that changes it must put it back before it ends, or
// the tests after it see the change.
class InstallTest : public ::testing::Test {
 protected:
  // One installation for every test of the suite.
  static void SetUpTestSuite() {
    root_ = new TempWorkDir;
    prefix_ = root_->path() + "/prefix";
    // Only the output of the install is kept here, not its exit code. A failed install is noticed
    // in SetUp, which prints this log.
    installLog_ =
        qextest::RunCommand(root_->path(), Quote(QEX_CMAKE) + " --install " + Quote(QEX_BUILD_DIR) +
                                               " --prefix " + Quote(prefix_))
            .output;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a broken install is reported
    // with cmake's own words and not as a row of missing files.
    ASSERT_TRUE(fs::exists(Installed(kProgram))) << installLog_;
    // The folder is named after the running test, so settings saved by one test are not found by
    // the next.
    work_ = root_->path() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // This makes work_ and the home folder in one call. The data folder under home is left out on
    // purpose of the check: the program has to make it before it can save there.
    fs::create_directories(work_ + "/home");
  }

  static std::string Installed(const std::string& rel) { return prefix_ + "/" + rel; }
  std::string UserFolder() const { return work_ + "/home/data/qex"; }
  qextest::ProgramResult RunInstalled(const std::string& script,
                                      const std::vector<std::string>& args = {}) const {
    return RunInstalledWithDataHome(work_ + "/home/data", script, args);
  }
  qextest::ProgramResult RunInstalledWithDataHome(const std::string& dataHome,
                                                  const std::string& script,
                                                  const std::vector<std::string>& args = {}) const {
    // Both variables are set for each run, so the program does not pick up the home or data folder
    // of whoever runs the tests. XDG_DATA_HOME is passed on even when empty, which is a case of
    // its own below.
    const std::string env = "HOME=" + Quote(work_ + "/home") + " XDG_DATA_HOME=" + Quote(dataHome);
    return qextest::RunGameAs(Installed(kProgram), env, work_, script, args);
  }

  // These are static because SetUpTestSuite runs before the first fixture object exists, and each
  // test gets a new object.
  static TempWorkDir* root_;
  static std::string prefix_, installLog_;
  std::string work_;
};

TempWorkDir* InstallTest::root_ = nullptr;
std::string InstallTest::prefix_, InstallTest::installLog_;

// Edge lengths in pixels. Each one is used twice, in the folder name and as the expected width and
// height of the picture.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// For 48 this gives share/icons/hicolor/48x48/apps/ followed by the application id and .png, the
// layout in which desktops look up icons by size.
std::string IconPath(int size) {
  return "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
         QEX_APP_ID + ".png";
}

TEST_F(InstallTest, PutsEveryFileInItsStandardPlace) {
  const std::string id = QEX_APP_ID;
  for (const std::string& rel : std::vector<std::string>{
           "share/qex/music/title.ogg", "share/qex/music/level13.ogg",
           "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
           "share/man/man6/qex.6", "share/doc/qex/COPYING", "share/doc/qex/README.md"})
    EXPECT_TRUE(fs::is_regular_file(Installed(rel))) << rel;
  for (const int size : kIconSizes) {
    plat::Pixmap icon;
    // Loading is asserted, since a picture that did not load has no size to compare. The missing
    // data files above are only expected, so one run names them all.
    ASSERT_TRUE(plat::LoadPixmap(Installed(IconPath(size)), icon)) << size;
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
  }
}

// The uninstall removes every file and the game's own folders, and leaves a file of somebody
// else's in a shared folder alone. It installs on its own (its own prefix and manifest), so it
// never removes the files of the suite's other tests running beside it.
TEST_F(InstallTest, UninstallRemovesWhatTheInstallPut) {
  const std::string prefix = work_ + "/own-prefix";
  // With --component, cmake names its manifest after the component, and Unspecified is the one
  // that holds install rules without a component. The uninstall script is given this file as its
  // list.
  const std::string manifest = std::string(QEX_BUILD_DIR) + "/install_manifest_Unspecified.txt";
  const qextest::ProgramResult install =
      qextest::RunCommand(work_, Quote(QEX_CMAKE) + " --install " + Quote(QEX_BUILD_DIR) +
                                     " --prefix " + Quote(prefix) + " --component Unspecified");
  ASSERT_EQ(install.exitCode, 0) << install.output;
  ASSERT_TRUE(fs::is_regular_file(prefix + "/" + kProgram));
  // An empty file stands in for another program's desktop entry, in a folder that the install has
  // just made.
  TempWorkDir::Write(prefix + "/share/applications/other.desktop", {});
  // The -D definition has to come before -P, because cmake hands a script only the variables
  // defined ahead of it.
  const qextest::ProgramResult uninstall = qextest::RunCommand(
      work_, Quote(QEX_CMAKE) + " -DMANIFEST=" + Quote(manifest) + " -P " +
                 Quote(std::string(QEX_BUILD_DIR) + "/packaging/uninstall.cmake"));
  ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output;
  std::vector<std::string> left;
  // Folders are skipped, so empty shared ones may stay. Cutting off the prefix leaves paths that
  // begin with a slash, as in /share/applications/other.desktop.
  for (const auto& e : fs::recursive_directory_iterator(prefix))
    if (!e.is_directory()) left.push_back(e.path().string().substr(prefix.size()));
  // One comparison catches both errors: a file of the game left behind makes the list longer, and
  // removing the other program's file makes it empty.
  EXPECT_EQ(left, std::vector<std::string>{"/share/applications/other.desktop"});
  // The list above holds no folders, so the game's own two are looked for by name.
  EXPECT_FALSE(fs::exists(prefix + "/share/qex"));
  EXPECT_FALSE(fs::exists(prefix + "/share/doc/qex"));
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
  if (!HaveCommand("desktop-file-validate") || !HaveCommand("appstreamcli"))
    GTEST_SKIP() << "needs desktop-file-utils and appstream (scripts/setup installs them)";
  const std::string id = QEX_APP_ID;
  const qextest::ProgramResult desktop = qextest::RunCommand(
      work_, "desktop-file-validate " + Quote(Installed("share/applications/" + id + ".desktop")));
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  // The validator can print warnings and hints and still end with zero, so silence is required as
  // well.
  EXPECT_EQ(desktop.output, "");
  // The --no-net option keeps the result from depending on a network connection.
  const qextest::ProgramResult metainfo =
      qextest::RunCommand(work_, "appstreamcli validate --no-net " +
                                     Quote(Installed("share/metainfo/" + id + ".metainfo.xml")));
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
  // The metainfo's screenshots are the game's own, kept in the repository.
  for (const char* shot : {"title", "shooter", "lander", "walker"})
    EXPECT_TRUE(fs::is_regular_file(std::string(QEX_SOURCE_DIR) + "/packaging/screenshots/" + shot +
                                    ".png"))
        << shot;
}

TEST_F(InstallTest, StartedFromAnotherFolderItReachesTheTitleAndSavesInTheUserFolder) {
  const qextest::ProgramResult r = RunInstalled(At(kTitle, "quit"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(frontendtest::Screens(r), (std::vector<std::string>{"splash", "caption", "title"}));
  EXPECT_TRUE(fs::is_regular_file(UserFolder() + "/config.dat"));
  EXPECT_FALSE(fs::exists(work_ + "/config.dat"));
}

// An empty or relative XDG_DATA_HOME is ignored: the files go to ~/.local/share, never to /qex
// or under the folder the game was started from.
TEST_F(InstallTest, AnEmptyOrRelativeDataHomeMeansTheOneInTheHomeFolder) {
  for (const std::string dataHome : {"", "data"}) {
    const qextest::ProgramResult r = RunInstalledWithDataHome(dataHome, At(kTitle, "quit"));
    ASSERT_EQ(r.exitCode, 0) << "XDG_DATA_HOME=" << dataHome << "\n" << r.output;
    EXPECT_TRUE(fs::is_regular_file(work_ + "/home/.local/share/qex/config.dat")) << dataHome;
    // A relative value taken literally would have made this folder, since the program is started
    // in work_.
    EXPECT_FALSE(fs::exists(work_ + "/data")) << dataHome;
    // Without this the second round would find the file saved by the first and pass without saving
    // anything.
    fs::remove_all(work_ + "/home/.local");
  }
  // An empty value joined with /qex would lead to this path at the root of the file system.
  EXPECT_FALSE(fs::exists("/qex/config.dat"));
}

TEST_F(InstallTest, ACheatFileInTheUserFolderOpensEveryLevel) {
  fs::create_directories(UserFolder());
  // The file has no content: its presence alone has to open the levels.
  TempWorkDir::Write(UserFolder() + "/cheat.dat", {});
  const qextest::ProgramResult r = RunInstalled(At(kTitle, "quit"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The saved file is parsed into this test process's own GConfig. Resetting it first keeps values
  // left by earlier tests out of the comparison.
  GConfig::Defaults();
  GConfig::Parse(TempWorkDir::Read(UserFolder() + "/config.dat"));
  EXPECT_EQ(GConfig::highestLevel, 13);
}

TEST_F(InstallTest, MissingMusicNamesTheFoldersItWasLookedFor) {
  // The shared installation is changed here, so the file gets its name back right after the run
  // and before the first expectation. Nothing between the two renames may return early.
  fs::rename(Installed("share/qex/music/title.ogg"), Installed("share/qex/music/title.off"));
  const qextest::ProgramResult r = RunInstalled("");
  fs::rename(Installed("share/qex/music/title.off"), Installed("share/qex/music/title.ogg"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("Failed to load file:\nmusic/title.ogg"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(work_ + "/music/"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("/share/qex/music/"), std::string::npos) << r.output;
}

TEST_F(InstallTest, VersionPrintsTheProgramsVersion) {
  const qextest::ProgramResult r =
      qextest::RunCommand(work_, Quote(Installed(kProgram)) + " --version");
  EXPECT_EQ(r.exitCode, 0);
  // regex_match has to cover the whole output, so "qex 1.2.3" with its newline passes and a
  // further line or a warning fails.
  EXPECT_TRUE(std::regex_match(r.output, std::regex("qex [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.output;
}

}  // namespace
