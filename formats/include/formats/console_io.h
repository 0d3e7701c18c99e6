#pragma once
// File and console input and output of the console programs.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/edit_format.h"
#include "formats/text_error.h"

namespace formats {

// The largest input file read: hundreds of times the largest valid input
// (a data table of 300 lines of 71 characters).
inline constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t{16} << 20;

// The bytes of a plain file of at most `max_bytes`. A folder, device, pipe or
// socket and a larger file are refused unread (RefusedInput), without
// waiting on a pipe that has no writer; a file that cannot be opened or
// read is an InputError of line 0.
std::string read_plain_file(const std::string& name, std::uintmax_t max_bytes);

// A text file read whole at opening, then taken line by line. Every error
// is an InputError naming the file and the line. Only a plain file of at
// most kMaxInputBytes is read; anything else is refused unread.
class InputFile {
 public:
  explicit InputFile(std::string name);

  // The next line without its line end (CR LF or LF).
  std::string_view next_line();
  // The next line read by columns with `format`.
  std::vector<ReadValue> read_record(const EditFormat& format);
  // Free-format read: one number from the next non-empty line; the rest of
  // that line is ignored.
  float read_free();

  const std::string& name() const { return name_; }
  int line_number() const { return line_; }  // last line taken, 1-based
  bool at_end() const { return pos_ >= content_.size(); }

 private:
  std::string name_;
  std::string content_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

namespace detail {
class TemporaryFile;
}

// A text file written to a temporary name in the same folder and renamed
// over its target by commit(), so no reader ever sees half a file. Every
// line ends with CR LF. A file never committed is removed, also when a
// signal ends the program (write_file_atomically). A file that the program
// may not write (check_output_writable) is left as it is.
class OutputFile {
 public:
  explicit OutputFile(std::string name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file now and allocates `bytes` in it, so that a
  // full disk shows before a long computation rather than after it.
  // Throws OutputError.
  void reserve(std::uintmax_t bytes);

  void write_line(std::string_view text);
  // A number too wide for its field would be asterisks, which no reader
  // takes: the record is refused with an OutputError that names the line
  // and the value, and the file is not written.
  void write_record(const EditFormat& format, std::initializer_list<WriteValue> values);
  void write_record(const EditFormat& format, const std::vector<WriteValue>& values);
  void commit();  // throws OutputError

 private:
  void refuse_overflow(const EditFormat& format, const WriteValue& value, int place) const;

  std::string name_;
  std::string content_;
  int lines_ = 0;
  std::unique_ptr<detail::TemporaryFile> temporary_;  // once reserved or committed
  bool committed_ = false;
};

// Throws OutputError, naming `name`, when the program may not write it:
// an existing file that its mode (or file system) protects, a folder in
// its place, or a folder in which no file can be created. A program calls
// it before it computes, so that no work is lost, and commit() calls it
// again, so that a protected file is never replaced by the rename.
void check_output_writable(const std::string& name);

// Writes `content` to `name` through a temporary file and a rename. The
// temporary file is created new in the same folder under a name nobody can
// foretell, following no link, so that a link or pipe placed in the folder
// can neither redirect nor block the write; a failed write removes it, and
// so does any signal that ends the program. A write beyond the file-size
// limit is refused as one on a full disk is, with the system's reason. A
// file that replaces another takes its permission bits.
void write_file_atomically(const std::string& name, std::string_view content);

// Called first in main, before anything opens a file. A program started
// with standard input, output or error closed (by a script or a service)
// gets them opened on the null device, so that no file it opens takes one
// of their descriptors and receives its console lines; without a null
// device to open the program ends at once, with kExitOutputError and a
// report where standard error is open. A write beyond the file-size limit
// fails from then on as one on a full disk does, instead of ending the
// program: an output file is refused with its reason, and a console line
// is lost as on a full disk, also after the output was saved.
void begin_console_program(std::string_view program);

// Console records. A free-format write of one text shows the text as it
// stands; a formatted record is shown without its first (control)
// character.
void console_text(std::string_view text);
void console_record(const EditFormat& format, std::initializer_list<WriteValue> values);
// Waits for Enter; also returns at end of input, so a run without a
// terminal never hangs.
void console_wait();
// Whether standard input is a terminal (someone there to press Enter).
bool console_is_terminal();
// The normal end: "Stop - Program terminated." and exit status 0.
[[noreturn]] void normal_end();

// The one-line report of a console program that stops on an error; returns
// the exit status to use.
int report_failure(std::string_view program, const std::exception& error);

inline constexpr int kExitInputError = 2;
inline constexpr int kExitOutputError = 3;

}  // namespace formats
