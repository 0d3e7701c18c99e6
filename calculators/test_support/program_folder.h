#pragma once
// Runs a console program in a fresh temporary folder, as the windowed
// program does: no arguments, inputs and outputs in the current folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_run.h"

namespace calculators_test {

class ProgramFolder {
 public:
  // `name` starts the folder's name, so that a look at the temporary
  // folder tells whose it is.
  explicit ProgramFolder(const std::string& name = "calc_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  const std::filesystem::path& dir() const { return dir_; }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  void copy_in(const std::filesystem::path& from) const {
    std::filesystem::copy_file(from, dir_ / from.filename());
  }
  std::size_t file_count() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_),
                                                  std::filesystem::directory_iterator()));
  }
  // The names in the folder, sorted.
  std::vector<std::string> file_names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Exit status of the program (124 when it had to be stopped); its output
  // streams go to stdout_text() and stderr_text(), kept outside the folder.
  // `prefix` goes before the program, as console_test::StartUnprivileged
  // gives it.
  int run(const std::string& program, const std::string& prefix = "") {
    const std::string command = "cd '" + dir_.string() + "' && " + console_test::kRunLimits +
                                prefix + "'" + program + "' >'" + dir_.string() + ".out' 2>'" +
                                dir_.string() + ".err' </dev/null";
    const int status = std::system(command.c_str());
    take_output(dir_.string() + ".out", dir_.string() + ".err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // As run(), but the program is started without a shell, so that its
  // process id is known before it starts: `before_start` gets it and may
  // place files under names the program could derive from it.
  // `environment` ("NAME=value") is added to the program's.
  int run_known_pid(const std::string& program, const std::function<void(int pid)>& before_start,
                    const std::vector<std::string>& environment = {}) {
    const std::string out = dir_.string() + ".out";
    const std::string err = dir_.string() + ".err";
    int gate[2];
    if (::pipe(gate) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) start_child(gate, program, out, err, -1, environment);  // does not return
    ::close(gate[0]);
    try {
      before_start(pid);
    } catch (...) {
      ::close(gate[1]);  // the child ends without starting the program
      ::waitpid(pid, nullptr, 0);
      throw;
    }
    const bool released = ::write(gate[1], "x", 1) == 1;
    ::close(gate[1]);
    const int status = released ? *wait_limited(pid) : -1;
    take_output(out, err);
    return status;
  }
  // As run(), but the program's input is a pipe that stays open and
  // silent, as a terminal where nobody presses Enter: once its output
  // holds `prompt` the program is ended by `stop_signal` (or killed, when
  // it outlives that signal by kRunSeconds) and nullopt returned. A
  // program that ends before that gives its exit status (124 when it had
  // to be stopped).
  std::optional<int> run_to_prompt(const std::string& program, const std::string& prompt,
                                   int stop_signal = SIGKILL) {
    const std::string out = dir_.string() + ".out";
    const std::string err = dir_.string() + ".err";
    int gate[2];
    int input[2];
    if (::pipe(gate) != 0 || ::pipe(input) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      ::close(input[1]);
      start_child(gate, program, out, err, input[0]);  // does not return
    }
    ::close(gate[0]);
    ::close(input[0]);
    const bool released = ::write(gate[1], "x", 1) == 1;
    ::close(gate[1]);
    const std::optional<int> status =
        released
            ? wait_limited(
                  pid, [&] { return slurp(out).find(prompt) != std::string::npos; }, stop_signal)
            : -1;
    ::close(input[1]);
    take_output(out, err);
    return status;
  }
  // As run(), without a shell, under a file-size limit of `bytes` (to the
  // byte, where ulimit -f counts blocks), with SIGXFSZ at its default
  // action or, with `signal_ignored`, ignored as a shell's trap leaves it.
  // The output streams are pipes, which no limit binds, so that a report
  // reaches stderr_text() whatever the limit; with `stdout_file`, standard
  // output is appended to that file of the folder instead, which the limit
  // binds. -1 when a signal ended the program (end_signal()).
  int run_under_file_size_limit(const std::string& program, rlim_t bytes, bool signal_ignored,
                                const std::string& stdout_file = "") {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      const rlimit size{bytes, bytes};
      const int in = ::open("/dev/null", O_RDONLY);
      const int to_out =
          stdout_file.empty() ? out[1] : ::open((dir_ / stdout_file).c_str(), O_WRONLY | O_APPEND);
      if (!enter_run_limits() || ::setrlimit(RLIMIT_FSIZE, &size) != 0 ||
          ::signal(SIGXFSZ, signal_ignored ? SIG_IGN : SIG_DFL) == SIG_ERR || in < 0 ||
          to_out < 0 || ::dup2(in, 0) < 0 || ::dup2(to_out, 1) < 0 || ::dup2(err[1], 2) < 0)
        ::_exit(126);
      for (int fd : {in, out[0], out[1], err[0], err[1]}) ::close(fd);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    stdout_.clear();
    stderr_.clear();
    // Both pipes read as they fill, until the program has closed them.
    pollfd pipes[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* const into[] = {&stdout_, &stderr_};
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(console_test::kRunSeconds);
    while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
      if (std::chrono::steady_clock::now() > end) ::kill(pid, SIGKILL);
      if (::poll(pipes, 2, 100) < 0 && errno != EINTR) break;
      for (std::size_t i = 0; i < 2; ++i) {
        if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipes[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          into[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          ::close(pipes[i].fd);
          pipes[i].fd = -1;
        }
      }
    }
    for (const pollfd& p : pipes)
      if (p.fd >= 0) ::close(p.fd);
    return *wait_limited(pid);
  }

  const std::string& stdout_text() const { return stdout_; }
  const std::string& stderr_text() const { return stderr_; }
  // The signal that ended the program in the last run without a shell
  // (run_known_pid, run_to_prompt, run_under_file_size_limit); 0 when it
  // exited.
  int end_signal() const { return end_signal_; }

 private:
  // In a child that becomes the program: the folder and the limits of
  // run(), and no core file, which would land in the folder.
  bool enter_run_limits() const {
    const rlim_t bytes = static_cast<rlim_t>(console_test::kRunMemoryKiB) * 1024;
    const rlimit memory{bytes, bytes};
    const rlimit no_core{0, 0};
    return ::chdir(dir_.c_str()) == 0 && ::setrlimit(RLIMIT_AS, &memory) == 0 &&
           ::setrlimit(RLIMIT_CORE, &no_core) == 0;
  }
  // The child of run_known_pid and run_to_prompt: waits for the gate,
  // then becomes the program in the folder, within the limits of run(),
  // with `input` as its input (-1: none) and `environment` added to its
  // own.
  [[noreturn]] void start_child(const int gate[2], const std::string& program,
                                const std::string& out, const std::string& err, int input = -1,
                                const std::vector<std::string>& environment = {}) const {
    ::close(gate[1]);
    char go = 0;
    if (::read(gate[0], &go, 1) != 1 || !enter_run_limits()) ::_exit(126);
    for (const std::string& variable : environment)
      if (::putenv(const_cast<char*>(variable.c_str())) != 0) ::_exit(126);
    const int in = input >= 0 ? input : ::open("/dev/null", O_RDONLY);
    const int to_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int to_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to_out < 0 || to_err < 0 || ::dup2(in, 0) < 0 || ::dup2(to_out, 1) < 0 ||
        ::dup2(to_err, 2) < 0)
      ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Exit status of `pid` (-1 when a signal ended it, which end_signal()
  // then names); after kRunSeconds it is killed and 124 returned, and once
  // `stop` holds it is sent `stop_signal` and nullopt returned.
  std::optional<int> wait_limited(
      pid_t pid, const std::function<bool()>& stop = [] { return false; },
      int stop_signal = SIGKILL) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(console_test::kRunSeconds);
    int status = 0;
    bool stopped = false;
    end_signal_ = 0;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
      if (!stopped && stop()) {
        stopped = true;
        ::kill(pid, stop_signal);
        end = std::chrono::steady_clock::now() + std::chrono::seconds(console_test::kRunSeconds);
      } else if (std::chrono::steady_clock::now() > end) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (stopped) return std::nullopt;
        return 124;
      }
      ::usleep(10000);
    }
    if (WIFSIGNALED(status)) end_signal_ = WTERMSIG(status);
    if (stopped) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The output streams of a run, into stdout_text() and stderr_text().
  void take_output(const std::string& out, const std::string& err) {
    stdout_ = slurp(out);
    stderr_ = slurp(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
  }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
  std::string stdout_;
  std::string stderr_;
  int end_signal_ = 0;
};

}  // namespace calculators_test
