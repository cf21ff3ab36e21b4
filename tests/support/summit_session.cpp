/*
 * Holds a conversation with a running game over two pipes: commands go to its standard input, and
 * each dump is read back from its standard output before the next command is sent.
 */
#include "support/summit_session.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_app {

SummitSession::SummitSession(const std::string& flags) {
  int toGame[2], fromGame[2];
  if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    close(toGame[1]);
    close(fromGame[0]);
    // `exec` puts the game in the shell's place, so `pid_` is the game's own process and its
    // status is what Finish collects.
    const std::string command = std::string("exec '") + SUMMIT_BINARY + "' --headless " + flags + " --script - 2>/dev/null";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toGame[0]);
  close(fromGame[1]);
  in_ = fdopen(toGame[1], "w");
  out_ = fdopen(fromGame[0], "r");
}

SummitSession::~SummitSession() { Finish(); }

void SummitSession::Send(const std::string& command) {
  if (!in_) return;
  fputs((command + "\n").c_str(), in_);
  fflush(in_);
}

std::optional<nlohmann::json> SummitSession::Dump() {
  Send("dump");
  if (!out_) return std::nullopt;
  std::string line;
  for (int c; (c = fgetc(out_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
  if (line.empty()) return std::nullopt;
  return nlohmann::json::parse(line, nullptr, false);
}

int SummitSession::Finish() {
  if (in_) fclose(in_);
  in_ = nullptr;
  if (out_) {
    // Closing the input above ends the script; reading on to the end keeps the game from blocking
    // on a full pipe while waitpid waits for it.
    while (fgetc(out_) != EOF) {
    }
    fclose(out_);
  }
  out_ = nullptr;
  if (pid_ <= 0) return -1;
  int raw = 0;
  waitpid(pid_, &raw, 0);
  pid_ = -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace testing_app
