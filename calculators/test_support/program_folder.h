#pragma once
// Runs a console program in a fresh temporary folder, as the windowed
// program does: no arguments, inputs and outputs in the current folder.
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    stdout_ = slurp(dir_.string() + ".out");
    stderr_ = slurp(dir_.string() + ".err");
    std::filesystem::remove(dir_.string() + ".out");
    std::filesystem::remove(dir_.string() + ".err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& stdout_text() const { return stdout_; }
  const std::string& stderr_text() const { return stderr_; }

 private:
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
  std::string stdout_;
  std::string stderr_;
};

}  // namespace calculators_test
