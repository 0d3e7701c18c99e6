#include "temporary_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <random>

#include "formats/text_error.h"

namespace formats::detail {
namespace {

// ---- Removal on a signal ---------------------------------------------------
// Every signal that ends a program by default and can be caught: the
// terminal closing, the user or the system asking it to stop, a pipe
// nobody reads any more, a timer or a limit it ran into, a fault of its
// own. A handler may only call what is safe in a signal handler: it reads
// the names from fixed storage and unlinks them.

// The signals, the real-time ones (whose range is known only at run time)
// included.
const sigset_t& ending_signals() {
  static const sigset_t signals = [] {
    sigset_t set;
    sigemptyset(&set);
    for (int signal :
         {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
          SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS})
      sigaddset(&set, signal);
#ifdef SIGSTKFLT
    sigaddset(&set, SIGSTKFLT);
#endif
#ifdef SIGIO
    sigaddset(&set, SIGIO);
#endif
#ifdef SIGPOLL
    sigaddset(&set, SIGPOLL);
#endif
#ifdef SIGPWR
    sigaddset(&set, SIGPWR);
#endif
#ifdef SIGEMT
    sigaddset(&set, SIGEMT);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
    return set;
  }();
  return signals;
}

struct PendingName {
  std::atomic<bool> armed{false};
  char path[4096];
};
static_assert(std::atomic<bool>::is_always_lock_free);

// More than any program has at once; a file beyond them is still written
// whole, only not removed on a signal.
PendingName g_pending[8];
// By signal number: the actions the handler replaced, and which it did.
struct sigaction g_before[NSIG];
bool g_caught[NSIG];
int g_armed = 0;  // temporary files in being
// A console program passes over its own SIGXFSZ for its whole run
// (pass_over_own_file_size_signals); the arming then leaves it alone.
bool g_file_size_passed_over = false;
std::mutex g_arming;

// Whether `info` tells of a signal that another process sent. The
// system's own SIGXFSZ, for a write beyond the file-size limit, is not:
// it comes as from the program itself (or from the system).
bool sent_by_another_process(const siginfo_t* info) {
  switch (info->si_code) {
    case SI_USER:
    case SI_QUEUE:
#ifdef SI_TKILL
    case SI_TKILL:
#endif
      return info->si_pid != ::getpid();
    default:
      return false;
  }
}

void remove_pending_files(int signal, siginfo_t* info, void*) {
  // A write of this program's beyond the file-size limit: passed over, so
  // that the write fails with EFBIG and is refused as one on a full disk
  // is, instead of ending the program. Sent by another process, SIGXFSZ
  // ends it as the others do.
  if (signal == SIGXFSZ && !sent_by_another_process(info)) return;
  for (PendingName& name : g_pending)
    if (name.armed.load(std::memory_order_acquire)) ::unlink(name.path);
  // The signal again, under the action it had before: by default it ends
  // the program as it would have, with a core where it leaves one.
  ::sigaction(signal, &g_before[signal], nullptr);
  ::raise(signal);
}

struct sigaction removal_action() {
  struct sigaction action {};
  action.sa_sigaction = remove_pending_files;
  action.sa_mask = ending_signals();
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  return action;
}

bool is_default_action(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

void catch_ending_signals() {
  const struct sigaction action = removal_action();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&ending_signals(), signal) != 1) continue;
    if (signal == SIGXFSZ && g_file_size_passed_over) continue;
    ::sigaction(signal, nullptr, &g_before[signal]);
    // Only a signal that would end the program: one it ignores (as under
    // nohup) stays ignored, and one it handles itself stays its own.
    g_caught[signal] = is_default_action(g_before[signal]);
    if (g_caught[signal]) ::sigaction(signal, &action, nullptr);
  }
}

void release_ending_signals() {
  for (int signal = 1; signal < NSIG; ++signal)
    if (g_caught[signal]) ::sigaction(signal, &g_before[signal], nullptr);
}

// The ending signals held back in this thread for the object's lifetime:
// a file is created and named for removal, or renamed and its name
// dropped, with no signal in between. (A fault of the program itself, such
// as SIGSEGV, still ends it at once: the system does not hold it back.)
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() { ::pthread_sigmask(SIG_BLOCK, &ending_signals(), &before_); }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Catches the ending signals while any temporary file is in being, and
// names `path` for removal on them; its slot, or -1 when there is none.
int arm_removal(const std::string& path) {
  const std::lock_guard<std::mutex> lock(g_arming);
  if (g_armed++ == 0) catch_ending_signals();
  if (path.size() >= sizeof PendingName::path) return -1;
  for (std::size_t i = 0; i < std::size(g_pending); ++i) {
    PendingName& name = g_pending[i];
    if (name.armed.load(std::memory_order_relaxed)) continue;
    std::memcpy(name.path, path.c_str(), path.size() + 1);
    name.armed.store(true, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

// Undoes arm_removal, once for each call of it.
void disarm_removal(int slot) {
  const std::lock_guard<std::mutex> lock(g_arming);
  if (slot >= 0) g_pending[slot].armed.store(false, std::memory_order_release);
  if (--g_armed == 0) release_ending_signals();
}

}  // namespace

void pass_over_own_file_size_signals() {
  const std::lock_guard<std::mutex> lock(g_arming);
  if (g_file_size_passed_over || g_armed > 0) return;
  // One the program ignores or handles itself is left to it; the default
  // is what another process's SIGXFSZ ends the program with.
  ::sigaction(SIGXFSZ, nullptr, &g_before[SIGXFSZ]);
  if (!is_default_action(g_before[SIGXFSZ])) return;
  const struct sigaction action = removal_action();
  if (::sigaction(SIGXFSZ, &action, nullptr) == 0) g_file_size_passed_over = true;
}

namespace {

// ---- The file ----------------------------------------------------------------

// How often a new temporary name is drawn when the one drawn exists.
constexpr int kTemporaryNameTries = 16;

// 64 bits from the system's random source, as 16 hex digits.
std::string unforeseeable_suffix() {
  std::random_device source;
  const std::uint64_t bits = (std::uint64_t{source()} << 32) ^ source();
  static const char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 0; i < 16; ++i) text[static_cast<std::size_t>(i)] = kHex[(bits >> (4 * i)) & 0xf];
  return text;
}

// Creates the new file and returns its descriptor (-1 with errno on
// failure); `temp` gets the name. The mode is that of any new file.
int create_beside(const std::string& target, std::string& temp) {
  const std::filesystem::path path(target);
  std::string stem(".");
  stem += path.filename().string();
  stem += ".tmp";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    try {
      temp = (path.parent_path() / (stem + unforeseeable_suffix())).string();
    } catch (const std::exception&) {  // no random source
      errno = EIO;
      return -1;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes all of `content`; false with errno on any error.
bool write_whole(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A full disk, a full quota and the file-size limit alike.
bool is_no_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

std::string no_room_text(std::uintmax_t bytes, int error) {
  return "there is no room for the file's " + std::to_string(bytes) + " bytes (" +
         std::strerror(error) + "); nothing was written";
}

}  // namespace

TemporaryFile::TemporaryFile(std::string target) : target_(std::move(target)) {
  const EndingSignalsHeld held;
  fd_ = create_beside(target_, path_);
  if (fd_ < 0)
    throw OutputError(target_,
                      std::string("cannot create the file (") + std::strerror(errno) + ")");
  slot_ = arm_removal(path_);
}

TemporaryFile::~TemporaryFile() { remove(); }

void TemporaryFile::remove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (path_.empty()) return;
  const EndingSignalsHeld held;
  ::unlink(path_.c_str());
  disarm_removal(slot_);
  path_.clear();
}

void TemporaryFile::reserve(std::uintmax_t bytes) {
  if (bytes == 0) return;
  int error = 0;
  do {
    error = ::posix_fallocate(fd_, 0, static_cast<off_t>(bytes));
  } while (error == EINTR);
  if (is_no_room(error)) throw OutputError(target_, no_room_text(bytes, error));
  if (error != 0)
    throw OutputError(
        target_, "cannot reserve room for the file (" + std::string(std::strerror(error)) + ")");
  reserved_ = bytes;
}

void TemporaryFile::replace(std::string_view content) {
  // A file the user kept private stays private.
  struct stat replaced {};
  const bool has_mode = ::lstat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  int error = 0;  // of the first step that failed
  if ((has_mode && ::fchmod(fd_, replaced.st_mode & 0777) != 0) || !write_whole(fd_, content) ||
      (reserved_ > content.size() && ::ftruncate(fd_, static_cast<off_t>(content.size())) != 0))
    error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error != 0) {
    remove();
    throw OutputError(target_, is_no_room(error) ? no_room_text(content.size(), error)
                                                 : "cannot write the file (" +
                                                       std::string(std::strerror(error)) + ")");
  }
  const EndingSignalsHeld held;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    remove();
    throw OutputError(target_, "cannot replace the file: " + why);
  }
  disarm_removal(slot_);
  path_.clear();
}

}  // namespace formats::detail
