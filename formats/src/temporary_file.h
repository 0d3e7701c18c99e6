#pragma once
// The temporary file through which a file is written whole: created new
// beside its target, written, and renamed over the target.
#include <cstdint>
#include <string>
#include <string_view>

namespace formats::detail {

// For the rest of the run, not only while a temporary file is in being,
// a write of the program's beyond the file-size limit fails with EFBIG
// instead of ending it: a console line then fails as on a full disk, and a
// run whose output is saved is not ended after all. SIGXFSZ sent by
// another process still ends the program, as its default action does. A
// program that ignores or handles SIGXFSZ itself is left as it is.
void pass_over_own_file_size_signals();

class TemporaryFile {
 public:
  // Creates the file in `target`'s folder under a name that cannot be
  // foretold, exclusively and following no link, so that a link, pipe or
  // file that someone placed at the name is never opened. Until the file
  // has replaced its target or is removed, every signal that would end the
  // program removes it first, and the program then ends as the signal
  // ends it; a signal the program ignores or handles itself is left to it.
  // Throws OutputError naming `target`.
  explicit TemporaryFile(std::string target);
  ~TemporaryFile();  // removes the file unless it replaced its target
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Allocates `bytes` in the file now, so that a file system without room
  // for them, or a file-size limit below them, refuses at once. Throws
  // OutputError.
  void reserve(std::uintmax_t bytes);

  // Writes `content` as the whole file, gives it the permission bits of
  // the plain file it replaces (a new one keeps those of any new file,
  // 0666 less the umask), and renames it over the target, which is
  // replaced whatever stands there, a link or a pipe included, and never
  // written through. Throws OutputError with the system's reason; the
  // target is then as it was. A write beyond the file-size limit is
  // refused as one on a full disk is, rather than ending the program.
  void replace(std::string_view content);

 private:
  void remove();

  std::string target_;
  std::string path_;
  int fd_ = -1;
  int slot_ = -1;  // of the names a signal removes; -1 when there was no room
  std::uintmax_t reserved_ = 0;
};

}  // namespace formats::detail
