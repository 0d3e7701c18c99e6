/*
 * Reads input files whole into memory and serves them line by line, either as fixed-column records
 * or as one free-form number per line, writes output through a buffer and a temporary file, and
 * runs the console side of the programs. InputFile reads its whole content in the constructor, and
 * next_line moves pos_ and line_ forward; read_record and read_free build on next_line and turn a
 * FieldError into an InputError that carries that line's number. OutputFile keeps its lines in
 * content_ until commit, which checks the target again and hands the text to a TemporaryFile.
 * write_record refuses any record in which a number came out as asterisks. report_failure prints
 * one escaped line per error and gives InputError and OutputError their own exit codes.
 */
#include "formats/console_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "temporary_file.h"

namespace formats {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The buffer starts at the stat size plus one byte, capped at max_bytes + 1, so a file that has
// not changed fills it short and the next read returns 0. When the buffer is full it doubles, up
// to max_bytes + 1 bytes, and filling that size means the file passed the cap. Example: a 10-byte
// file gets an 11-byte buffer, one read returns 10 and the next returns 0.
std::string read_plain_file(const std::string& name, std::uintmax_t max_bytes) {
  // Without blocking, so that a pipe with no writer is refused at once
  // rather than waited for.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw InputError(name, 0, "cannot open the file");
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw InputError(name, 0, "cannot read the file");
  // A device such as /dev/zero or a pipe may never end: only plain files
  // are read, and none larger than any valid input.
  if (S_ISDIR(st.st_mode)) throw RefusedInput(name, "this is a folder, not a file");
  if (!S_ISREG(st.st_mode))
    throw RefusedInput(name, "not a plain file (a device, a pipe or a socket); refused unread");
  const auto too_large = [&] {
    // The cap is shown in whole MiB, rounded down, so a cap under 1 MiB shows as 0.
    return RefusedInput(name, "the file is larger than " + std::to_string(max_bytes >> 20) +
                                  " MiB, far more than any valid input; refused unread");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) throw too_large();
  // Read up to one byte past the cap, in case the file grows meanwhile.
  std::string content;
  content.resize(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), max_bytes) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == content.size()) {
      if (content.size() > max_bytes) throw too_large();
      content.resize(std::min<std::uintmax_t>(content.size() * 2, max_bytes + 1));
    }
    const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    // A read cut short by a signal is tried again, not reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InputError(name, 0, "cannot read the file");
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Drops the unused spare byte and any unfilled part of the buffer.
  content.resize(got);
  return content;
}

InputFile::InputFile(std::string name)
    : name_(std::move(name)), content_(read_plain_file(name_, kMaxInputBytes)) {}

// The view points into content_ and stays valid only while this InputFile lives. A last line
// without '\n' is still returned, and a trailing '\r' is dropped so CRLF files read the same as LF
// files. line_ ends up as the number of the line just returned. A file that ends in '\n' has no
// empty line after it, so the next call throws and names line_ + 1.
std::string_view InputFile::next_line() {
  if (pos_ >= content_.size()) throw InputError(name_, line_ + 1, "the file ends too early");
  std::size_t end = content_.find('\n', pos_);
  std::size_t next = end == std::string::npos ? content_.size() : end + 1;
  if (end == std::string::npos) end = content_.size();
  std::string_view line(content_.data() + pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = next;
  ++line_;
  return line;
}

std::vector<ReadValue> InputFile::read_record(const EditFormat& format) {
  std::string_view line = next_line();
  try {
    // Field errors carry no place, so the file name and line number are added here.
    return read_fields(format, line);
  } catch (const FieldError& e) {
    throw InputError(name_, line_, e.what());
  }
}

// Each call takes a whole line and reads only its first token, which ends at a blank or a comma;
// anything after it on that line is never read. Example: on "1.5, 2" this returns 1.5, and the 2
// is lost.
float InputFile::read_free() {
  while (true) {
    std::string_view line = next_line();
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) continue;  // empty lines are passed over
    std::size_t j = i;
    while (j < line.size() && !is_blank(line[j]) && line[j] != ',') ++j;
    try {
      return parse_numeric_field(line.substr(i, j - i), 0);
    } catch (const FieldError& e) {
      throw InputError(name_, line_, e.what());
    }
  }
}

void write_file_atomically(const std::string& name, std::string_view content) {
  detail::TemporaryFile(name).replace(content);
}

// Permissions are checked with the effective IDs (AT_EACCESS). A name with no folder part is
// checked against ".".
void check_output_writable(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(name).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  struct stat file {};
  // lstat looks at a symbolic link itself, so a link to a folder is not taken for a folder here.
  const bool exists = ::lstat(name.c_str(), &file) == 0;
  if (exists) {
    if (S_ISDIR(file.st_mode))
      throw OutputError(name, "a folder of this name is in the way; nothing was written");
    // The rename would replace even a file that its mode protects.
    if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
      throw OutputError(name, std::string("the file may not be written (") + std::strerror(errno) +
                                  "); it is left as it is");
  }
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const std::string why = std::strerror(errno);
    std::error_code ec;
    // Only the message uses the absolute path; if it cannot be built, the folder is shown as
    // given, and a trailing '/' is cut from anything but "/".
    std::string where = fs::absolute(folder, ec).lexically_normal().string();
    if (ec) where = folder;
    if (where.size() > 1 && where.back() == '/') where.pop_back();
    throw OutputError(name, "the folder \"" + where +
                                "\" does not let this program create files (" + why +
                                "), so the file cannot be written there");
  }
  // In a folder with the sticky bit (such as /tmp) only the owner of a file
  // or of the folder may replace the file.
  struct stat dir {};
  // Root is exempt. For anyone else the file is refused only when it exists, the folder has the
  // sticky bit, and the user owns neither the file nor the folder.
  if (exists && ::geteuid() != 0 && ::stat(folder.c_str(), &dir) == 0 &&
      (dir.st_mode & S_ISVTX) != 0 && file.st_uid != ::geteuid() && dir.st_uid != ::geteuid())
    throw OutputError(name,
                      "the file belongs to another user, and this folder lets only a file's owner "
                      "replace it; it is left as it is");
}

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {}

OutputFile::~OutputFile() = default;

// Makes the temporary file on first use; commit uses this same one later.
void OutputFile::reserve(std::uintmax_t bytes) {
  if (!temporary_) temporary_ = std::make_unique<detail::TemporaryFile>(name_);
  temporary_->reserve(bytes);
}

// Output lines end in CRLF. lines_ counts them so that an error message can name the line that was
// being written.
void OutputFile::write_line(std::string_view text) {
  content_.append(text);
  content_.append("\r\n");
  ++lines_;
}

void OutputFile::write_record(const EditFormat& format, std::initializer_list<WriteValue> values) {
  write_record(format, std::vector<WriteValue>(values));
}

// overflowing is the 1-based place of the first value written as asterisks, or 0 if none was. The
// refusal throws before write_line, so content_ never holds the bad record.
void OutputFile::write_record(const EditFormat& format, const std::vector<WriteValue>& values) {
  int overflowing = 0;
  const std::string record = formats::write_record(format, values, &overflowing);
  if (overflowing > 0) refuse_overflow(format, values[overflowing - 1], overflowing);
  write_line(record);
}

void OutputFile::refuse_overflow(const EditFormat& format, const WriteValue& value,
                                 int place) const {
  // The descriptor of the value's field, as in "F5.1".
  std::string field;
  // Only fields that take a value are counted, so the place-th one found is the field of that
  // value.
  int taken = 0;
  for (const FieldDesc& f : format.fields()) {
    if (f.kind == FieldDesc::Kind::Literal || f.kind == FieldDesc::Kind::Blanks) continue;
    if (++taken < place) continue;
    field = f.kind == FieldDesc::Kind::Fixed      ? "F"
            : f.kind == FieldDesc::Kind::Exponent ? "E"
                                                  : "I";
    field += std::to_string(f.width);
    if (f.kind != FieldDesc::Kind::Integer) field += "." + std::to_string(f.decimals);
    break;
  }
  char number[32];
  // A NaN is named, a float is printed with %g, an int32 with %d, and a text value leaves the
  // number empty.
  const float* x = std::get_if<float>(&value);
  if (x && std::isnan(*x))
    std::snprintf(number, sizeof number, "NaN");
  else if (x)
    std::snprintf(number, sizeof number, "%g", static_cast<double>(*x));
  else if (const std::int32_t* n = std::get_if<std::int32_t>(&value))
    std::snprintf(number, sizeof number, "%d", static_cast<int>(*n));
  else
    number[0] = '\0';
  // lines_ + 1 is the line this record would have taken.
  throw OutputError(name_, "line " + std::to_string(lines_ + 1) + ", value " +
                               std::to_string(place) + ": " + number + " does not fit its field (" +
                               field +
                               ") and would be written as asterisks, which no reader takes; "
                               "nothing was written");
}

// Calling it again after success does nothing. The temporary file is made here if reserve never
// made it.
void OutputFile::commit() {
  if (committed_) return;
  check_output_writable(name_);  // again: the file or folder may have changed since the start
  if (!temporary_) temporary_ = std::make_unique<detail::TemporaryFile>(name_);
  temporary_->replace(content_);
  committed_ = true;
}

namespace {

// For each of descriptors 0 to 2 that is closed (fcntl fails with EBADF), /dev/null is opened onto
// that number, so that a file opened later cannot take it. A descriptor that fails with any other
// error is left alone.
void open_closed_standard_streams(std::string_view program) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor, this one, since those below it are open.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened == fd) continue;
    // If open returns another number, it is moved onto fd with dup2. If /dev/null cannot be
    // opened, the process ends at once through _Exit with report_failure's code.
    if (opened >= 0) {
      ::dup2(opened, fd);
      ::close(opened);
      continue;
    }
    std::_Exit(report_failure(
        program,
        OutputError("/dev/null", std::string("cannot open the null device (") +
                                     std::strerror(errno) + ") for a closed standard stream")));
  }
}

}  // namespace

// The standard streams are repaired before anything else opens a file or writes.
void begin_console_program(std::string_view program) {
  open_closed_standard_streams(program);
  detail::pass_over_own_file_size_signals();
}

void console_text(std::string_view text) { std::cout << text << '\n' << std::flush; }

// An empty record prints an empty line; any other record loses its first character.
void console_record(const EditFormat& format, std::initializer_list<WriteValue> values) {
  std::string record = write_record(format, values);
  // The first character of a console record is carriage control, not shown.
  std::cout << (record.empty() ? std::string() : record.substr(1)) << '\n' << std::flush;
}

// Flushes first so that a prompt is shown before it blocks. The line read is thrown away, and at
// end of input it returns at once.
void console_wait() {
  std::cout << std::flush;
  std::string ignored;
  std::getline(std::cin, ignored);
}

bool console_is_terminal() { return ::isatty(STDIN_FILENO) != 0; }

// std::exit, unlike _Exit, runs static destructors and flushes the C streams.
void normal_end() {
  std::cout << "Stop - Program terminated." << '\n' << std::flush;
  std::exit(0);
}

// std::cout is flushed first so that normal output comes before the error on a shared terminal.
// The return value is meant as the process exit code: kExitInputError, kExitOutputError, or 1 for
// any other exception.
int report_failure(std::string_view program, const std::exception& error) {
  std::cout << std::flush;
  // Names and field texts come from the files: shown escaped, so that the
  // report stays one plain line whatever they hold.
  if (auto in = dynamic_cast<const InputError*>(&error)) {
    std::cerr << program << ": " << printable_text(in->file());
    // A line of 0 means the fault belongs to the whole file, such as one that cannot be opened, so
    // no line is named.
    if (in->line() > 0) std::cerr << ", line " << in->line();
    std::cerr << ": " << printable_text(in->what()) << '\n';
    return kExitInputError;
  }
  if (auto out = dynamic_cast<const OutputError*>(&error)) {
    std::cerr << program << ": " << printable_text(out->file()) << ": "
              << printable_text(out->what()) << '\n';
    return kExitOutputError;
  }
  std::cerr << program << ": " << printable_text(error.what()) << '\n';
  return 1;
}

}  // namespace formats
