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
// The signals that end a program when its terminal closes or the user or
// the system asks it to stop. A handler may only call what is safe in a
// signal handler: it reads the names from fixed storage and unlinks them.

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};
constexpr std::size_t kSignalCount = std::size(kEndingSignals);

struct PendingName {
  std::atomic<bool> armed{false};
  char path[4096];
};
static_assert(std::atomic<bool>::is_always_lock_free);

// More than any program has at once; a file beyond them is still written
// whole, only not removed on a signal.
PendingName g_pending[8];
struct sigaction g_before[kSignalCount];  // the actions the handler replaced
bool g_caught[kSignalCount];
int g_armed = 0;
std::mutex g_arming;

void remove_pending_files(int signal) {
  for (PendingName& name : g_pending)
    if (name.armed.load(std::memory_order_acquire)) ::unlink(name.path);
  // The signal again, under the action it had before: by default it ends
  // the program as it would have.
  for (std::size_t i = 0; i < kSignalCount; ++i)
    if (kEndingSignals[i] == signal) ::sigaction(signal, &g_before[i], nullptr);
  ::raise(signal);
}

void catch_ending_signals() {
  struct sigaction action {};
  action.sa_handler = remove_pending_files;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &g_before[i]);
    // A signal the program ignores (as under nohup) stays ignored.
    g_caught[i] = g_before[i].sa_handler != SIG_IGN;
    if (g_caught[i]) ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

void release_ending_signals() {
  for (std::size_t i = 0; i < kSignalCount; ++i)
    if (g_caught[i]) ::sigaction(kEndingSignals[i], &g_before[i], nullptr);
}

// The ending signals held back in this thread for the object's lifetime:
// a file is created and named for removal, or renamed and its name
// dropped, with no signal in between.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndingSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Names `path` for removal on a signal; its slot, or -1 when there is none.
int arm_removal(const std::string& path) {
  if (path.size() >= sizeof PendingName::path) return -1;
  const std::lock_guard<std::mutex> lock(g_arming);
  for (std::size_t i = 0; i < std::size(g_pending); ++i) {
    PendingName& name = g_pending[i];
    if (name.armed.load(std::memory_order_relaxed)) continue;
    std::memcpy(name.path, path.c_str(), path.size() + 1);
    name.armed.store(true, std::memory_order_release);
    if (g_armed++ == 0) catch_ending_signals();
    return static_cast<int>(i);
  }
  return -1;
}

void disarm_removal(int slot) {
  if (slot < 0) return;
  const std::lock_guard<std::mutex> lock(g_arming);
  g_pending[slot].armed.store(false, std::memory_order_release);
  if (--g_armed == 0) release_ending_signals();
}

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

// Writes all of `content`; false on any error.
bool write_whole(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    throw OutputError(target_, "there is no room for the file's " + std::to_string(bytes) +
                                   " bytes (" + std::strerror(error) + "); nothing was written");
  if (error != 0)
    throw OutputError(
        target_, "cannot reserve room for the file (" + std::string(std::strerror(error)) + ")");
  reserved_ = bytes;
}

void TemporaryFile::replace(std::string_view content) {
  // A file the user kept private stays private.
  struct stat replaced {};
  const bool has_mode = ::lstat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  const bool written =
      (!has_mode || ::fchmod(fd_, replaced.st_mode & 0777) == 0) && write_whole(fd_, content) &&
      (reserved_ <= content.size() || ::ftruncate(fd_, static_cast<off_t>(content.size())) == 0);
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!written || !closed) {
    remove();
    throw OutputError(target_, "cannot write the file");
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
