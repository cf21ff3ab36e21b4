/*
 * Spreads numbered items over forked child processes and gathers their result strings in the
 * parent. Each child has its own pipe and writes its results as framed records, while the parent
 * polls the pipes, collects the bytes per child and files each whole record under its index, so
 * the order of arrival does not matter. Children are waited for only after the read loop, because
 * a child blocked on a full pipe could not exit.
 */
#include "lib/parallel.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace tools {

namespace {
// Each result travels as "<index> <length>\n<bytes>".
bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void Unpack(std::string& buffer, std::vector<std::string>& results) {
  for (;;) {
    const size_t end = buffer.find('\n');
    if (end == std::string::npos) return;
    size_t index = 0, length = 0;
    // A record still short of bytes stays in the buffer until the next read. "3 5\nhello" has its
    // line end at 3 and needs 3 + 1 + 5 = 9 bytes.
    if (std::sscanf(buffer.c_str(), "%zu %zu", &index, &length) != 2 || buffer.size() < end + 1 + length) return;
    if (index < results.size()) results[index] = buffer.substr(end + 1, length);
    buffer.erase(0, end + 1 + length);
  }
}
}  // namespace

std::vector<std::string> RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work) {
  std::vector<std::string> results(static_cast<size_t>(std::max(count, 0)));
  if (jobs <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) results[static_cast<size_t>(i)] = work(i);
    return results;
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  std::vector<pollfd> pipes;
  std::vector<pid_t> children;
  std::vector<std::string> buffers;
  for (int job = 0; job < jobs && job < count; ++job) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      // With 3 jobs and 8 items, child 1 does items 1, 4 and 7.
      for (int i = job; i < count; i += jobs) {
        const std::string result = work(i);
        if (!WriteAll(fds[1], std::to_string(i) + " " + std::to_string(result.size()) + "\n" + result)) _exit(1);
      }
      std::fflush(nullptr);
      _exit(0);
    }
    // While the parent held the write end, the pipe would never report its end. Closing it before
    // the next fork also keeps it out of later children.
    close(fds[1]);
    pipes.push_back({fds[0], POLLIN, 0});
    children.push_back(pid);
    buffers.emplace_back();
  }
  for (size_t open = pipes.size(); open > 0;) {
    if (poll(pipes.data(), pipes.size(), -1) < 0) break;
    for (size_t p = 0; p < pipes.size(); ++p) {
      if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t n = read(pipes[p].fd, chunk, sizeof chunk);
      if (n > 0) {
        buffers[p].append(chunk, static_cast<size_t>(n));
        Unpack(buffers[p], results);
        continue;
      }
      close(pipes[p].fd);
      // poll skips negative descriptors, so the entry can stay and `pipes` keeps matching
      // `buffers` by position.
      pipes[p].fd = -1;
      --open;
    }
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  return results;
}

}  // namespace tools
