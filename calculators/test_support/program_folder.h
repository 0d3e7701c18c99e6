#pragma once
// Runs a console program in a fresh temporary folder, as the windowed
// program does: no arguments, inputs and outputs in the current folder.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  int run_known_pid(const std::string& program, const std::function<void(int pid)>& before_start) {
    const std::string out = dir_.string() + ".out";
    const std::string err = dir_.string() + ".err";
    int gate[2];
    if (::pipe(gate) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) start_child(gate, program, out, err);  // does not return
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
  const std::string& stdout_text() const { return stdout_; }
  const std::string& stderr_text() const { return stderr_; }

 private:
  // The child of run_known_pid and run_to_prompt: waits for the gate,
  // then becomes the program in the folder, within the limits of run(),
  // with `input` as its input (-1: none).
  [[noreturn]] void start_child(const int gate[2], const std::string& program,
                                const std::string& out, const std::string& err,
                                int input = -1) const {
    ::close(gate[1]);
    char go = 0;
    const rlim_t bytes = static_cast<rlim_t>(console_test::kRunMemoryKiB) * 1024;
    const rlimit memory{bytes, bytes};
    if (::read(gate[0], &go, 1) != 1 || ::chdir(dir_.c_str()) != 0 ||
        ::setrlimit(RLIMIT_AS, &memory) != 0)
      ::_exit(126);
    const int in = input >= 0 ? input : ::open("/dev/null", O_RDONLY);
    const int to_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int to_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to_out < 0 || to_err < 0 || ::dup2(in, 0) < 0 || ::dup2(to_out, 1) < 0 ||
        ::dup2(to_err, 2) < 0)
      ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Exit status of `pid`; after kRunSeconds it is killed and 124 returned,
  // and once `stop` holds it is sent `stop_signal` and nullopt returned.
  static std::optional<int> wait_limited(
      pid_t pid, const std::function<bool()>& stop = [] { return false; },
      int stop_signal = SIGKILL) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(console_test::kRunSeconds);
    int status = 0;
    bool stopped = false;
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
};

}  // namespace calculators_test
