/*
 * Runs the summit program headless in a shell, lets it write screenshots by command and by flag,
 * and checks the files and the exit status.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The script passes through the shell's printf, so callers write `\\n` to have printf produce the
// line break. The result is the program's exit status, as it is last in the pipe, or -1 if the
// shell did not exit normally.
int Summit(const std::string& script, const std::string& flags) {
  const std::string command = "printf '" + script + "' | " SUMMIT_BINARY " --headless --seed 5 " + flags + " --script - >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Looks for the letters PNG in bytes 1 to 3 of the file; a missing or shorter file fails the count
// of 8.
bool IsPng(const fs::path& file, size_t* bytes = nullptr) {
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  if (bytes) *bytes = fs::exists(file) ? static_cast<size_t>(fs::file_size(file)) : 0;
  return in.gcount() == 8 && std::string(head + 1, 3) == "PNG";
}

TEST(Screenshot, TheCommandAndTheFlagWritePicturesOfTheFrame) {
  const fs::path dir = fs::temp_directory_path() / ("summit-shots-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path during = dir / "loading.png", after = dir / "after.png";
  ASSERT_EQ(Summit("wait 0.5\\nscreenshot " + during.string() + "\\n", "--screen 480x270 --screenshot " + after.string()), 0);
  size_t bytes = 0;
  EXPECT_TRUE(IsPng(during, &bytes));
  EXPECT_GT(bytes, 2000u) << "a picture of the loading scene, not an empty frame";
  EXPECT_TRUE(IsPng(after));
  fs::remove_all(dir);
}

TEST(Screenshot, AFileThatCannotBeWrittenIsAFailure) {
  EXPECT_EQ(Summit("screenshot /nonexistent-folder/x.png\\n", ""), 2);
  EXPECT_EQ(Summit("screenshot\\n", ""), 2);
  EXPECT_EQ(Summit("", "--screenshot /nonexistent-folder/y.png"), 2);
}

}  // namespace
