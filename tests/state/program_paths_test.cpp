/*
 * Checks how the program finds its own path and, from that, its settings, defaults, help and start
 * folders. The pure path rules run on plain strings; the others need real folders under /tmp and
 * changes to PATH, HOME and XDG_CONFIG_HOME. Those variables belong to the whole process, so each
 * test sets the ones it depends on, and the tests can't run side by side in threads.
 */
#include "state/program_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessaly {
namespace {

TEST(ProgramPaths, PathStemAndFolderFollowTheProgramName) {
  struct Case {
    const char* argv0;
    const char* cwd;
    const char* path;
    const char* stem;
    const char* dir;
  };
  // A relative name is joined to the working folder and tidied: "../bin/./zq481" from
  // /home/tech/work gives /home/tech/bin/zq481. The stem loses an extension of the last part only,
  // so the dot in /opt/v1.2 stays, and the folder of /zq481 is "/", not an empty string.
  const Case cases[] = {
      {"/opt/kve/zq481", "/", "/opt/kve/zq481", "/opt/kve/zq481", "/opt/kve"},
      {"./zq481", "/home/tech", "/home/tech/zq481", "/home/tech/zq481", "/home/tech"},
      {"../bin/./zq481", "/home/tech/work", "/home/tech/bin/zq481", "/home/tech/bin/zq481",
       "/home/tech/bin"},
      {"/opt/v1.2/zq481", "/", "/opt/v1.2/zq481", "/opt/v1.2/zq481", "/opt/v1.2"},
      {"/opt/kve/ZQ481.EXE", "/", "/opt/kve/ZQ481.EXE", "/opt/kve/ZQ481", "/opt/kve"},
      {"/zq481", "/", "/zq481", "/zq481", "/"},
  };
  for (const Case& c : cases) {
    const std::string path = programPathFrom(c.argv0, c.cwd);
    EXPECT_EQ(path, c.path) << c.argv0;
    EXPECT_EQ(stemOf(path), c.stem) << c.argv0;
    EXPECT_EQ(directoryOf(path), c.dir) << c.argv0;
  }
}

// A bare name is what the shell found on PATH, a link kept as typed; a name PATH does not give
// for the running program is the running executable.
TEST(ProgramPaths, ANameWithoutSlashIsLookedUpOnThePath) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char made[] = "/tmp/tessaly-path-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string dir = made;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  std::filesystem::create_directories(dir + "/bench/tools");
  std::filesystem::create_directories(dir + "/other");
  // The link leads to the running test itself, so a lookup that finds it has found the running
  // program.
  std::filesystem::create_symlink(exe, dir + "/bench/tools/zq481");
  std::filesystem::copy_file("/bin/true", dir + "/other/zq481");  // another program
  // Copied into a string because the setenv calls below may invalidate the pointer getenv
  // returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const struct {
    std::string path;
    std::string cwd;
    std::string found;
  } cases[] = {
      {"/nonexistent:" + dir + "/bench/tools:/usr/bin", "/", dir + "/bench/tools/zq481"},
      {"tools:/usr/bin", dir + "/bench", dir + "/bench/tools/zq481"},
      {":/usr/bin", dir + "/bench/tools", dir + "/bench/tools/zq481"},
      {dir + "/other:" + dir + "/bench/tools", "/", exe},
      {"/nonexistent", "/", exe},
  };
  // A relative PATH entry counts from the working folder, and an empty one, as in ":/usr/bin",
  // means that folder itself. In the fourth case the first zq481 on PATH is another program; the
  // search doesn't go on to the link in the next folder but falls back to the executable.
  for (const auto& c : cases) {
    setenv("PATH", c.path.c_str(), 1);
    EXPECT_EQ(programPathFrom("zq481", c.cwd), c.found) << c.path << " from " << c.cwd;
  }
  setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(dir);
}

TEST(ProgramPaths, DefaultsGoToTheUserFolderWhenTheProgramFolderIsNotWritable) {
  setenv("XDG_CONFIG_HOME", "/tmp/tessaly-xdg", 1);
  // A folder that cannot be written to (here: one that is not there).
  EXPECT_EQ(configFileFor("/nonexistent/zq481", ".DEF"), "/tmp/tessaly-xdg/zq481/zq481.DEF");
  // The folder /tmp can be written to, so the file goes beside the program even though
  // XDG_CONFIG_HOME is set.
  EXPECT_EQ(configFileFor("/tmp/zq481", ".DEF"), "/tmp/zq481.DEF");
  unsetenv("XDG_CONFIG_HOME");
}

// Without HOME the password database names the home folder; a shared folder (/tmp) is never
// used, since another user could plant a settings file there first.
TEST(ProgramPaths, WithoutAHomeVariableTheUsersOwnHomeIsUsed) {
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  unsetenv("XDG_CONFIG_HOME");
  const passwd* user = getpwuid(getuid());
  // Stays empty when the database has no absolute home folder; the file is then expected beside
  // the program after all.
  const std::string home = user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
  // An unset, an empty and a relative HOME must all give the same result, since none of them names
  // an absolute folder.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    if (value)
      setenv("HOME", value, 1);
    else
      unsetenv("HOME");
    SCOPED_TRACE(value ? value : "unset");
    EXPECT_EQ(userHomeFolder(), home);
    const std::string defaults = configFileFor("/nonexistent/zq481", ".DEF");
    EXPECT_EQ(defaults,
              home.empty() ? "/nonexistent/zq481.DEF" : home + "/.config/zq481/zq481.DEF");
    // rfind with position 0 looks only at the start of the string, so 0 would mean that the path
    // begins with /tmp.
    EXPECT_NE(defaults.rfind("/tmp", 0), 0u);
  }
  setenv("HOME", "/home/tech", 1);
  EXPECT_EQ(configFileFor("/nonexistent/zq481", ".INI"), "/home/tech/.config/zq481/zq481.INI");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// Installed (<prefix>/bin beside <prefix>/share/zq481/zq481.H16), the program keeps nothing in
// its folder, writable or not: the system's settings, then the user's, and the user's defaults.
// Anywhere else its files are beside it, as before.
TEST(ProgramPaths, AnInstalledProgramKeepsItsFilesInTheSystemAndUserFolders) {
  char made[] = "/tmp/tessaly-prefix-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string prefix = made;
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/share/zq481");
  std::filesystem::create_directories(prefix + "/unpacked");
  std::ofstream(prefix + "/share/zq481/zq481.H16") << "help";
  std::ofstream(prefix + "/unpacked/zq481.H16") << "help";
  setenv("XDG_CONFIG_HOME", (prefix + "/config").c_str(), 1);
  const std::string user = prefix + "/config/zq481";

  const ProgramPaths installed = programPathsAt(prefix + "/bin/zq481");
  EXPECT_TRUE(installed.installed);
  EXPECT_EQ(installed.systemSettingsFile, prefix + "/etc/zq481/zq481.INI");
  EXPECT_EQ(installed.settingsFile, user + "/zq481.INI");
  EXPECT_EQ(installed.defaultsFile, user + "/zq481.DEF");
  EXPECT_EQ(installed.helpFile, prefix + "/share/zq481/zq481.H16");
  EXPECT_EQ(installed.startFolder, userHomeFolder());

  // Both folders have ../share/zq481/zq481.H16 just as bin does, so the help file alone doesn't
  // make a program installed: the folder must also be named bin.
  for (const std::string& folder : {prefix + "/unpacked", prefix + "/share"}) {
    const ProgramPaths beside = programPathsAt(folder + "/zq481");
    EXPECT_FALSE(beside.installed) << folder;
    EXPECT_EQ(beside.systemSettingsFile, "") << folder;
    EXPECT_EQ(beside.defaultsFile, folder + "/zq481.DEF") << folder;
    EXPECT_EQ(beside.settingsFile, folder + "/zq481.INI") << folder;
    EXPECT_EQ(beside.startFolder, folder) << folder;
  }
  std::filesystem::remove_all(prefix);
  unsetenv("XDG_CONFIG_HOME");

  const struct {
    const char* prefix;
    const char* folder;
  } rules[] = {{"/usr", "/etc"},
               {"/", "/etc"},
               {"/opt/tessaly", "/etc/opt/tessaly"},
               {"/home/tech/.local", "/home/tech/.local/etc"}};
  // Prefixes "/usr" and "/" use /etc, one under /opt gets its own folder below /etc/opt, and
  // another prefix keeps an etc folder inside itself.
  for (const auto& r : rules) {
    // One side is made a std::string so that the characters are compared and not two pointers.
    if (std::string(r.prefix) == TESSALY_PREFIX) continue;  // the configured folder there
    EXPECT_EQ(systemConfigFolder(r.prefix), r.folder) << r.prefix;
  }
}

}  // namespace
}  // namespace tessaly
