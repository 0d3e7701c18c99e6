// A stand-in for write() that a program test loads into a console program
// (LD_PRELOAD) to end it in the middle of writing an output, as a closed
// terminal or a stop request would: the first write to a plain file other
// than the standard streams writes half its bytes, then raises the signal
// whose number SIGNAL_IN_WRITE holds. With 0 it waits there instead until
// a signal ends the program, as a write to a slow disk holds a program
// that is then stopped from outside. Without that variable it only writes.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  static bool raised = false;
  const char* signal = std::getenv("SIGNAL_IN_WRITE");
  struct stat st {};
  if (raised || signal == nullptr || fd <= STDERR_FILENO || size < 2 || ::fstat(fd, &st) != 0 ||
      !S_ISREG(st.st_mode))
    return real(fd, data, size);
  raised = true;
  const ssize_t written = real(fd, data, size / 2);
  if (const int number = std::atoi(signal); number != 0) {
    ::raise(number);
  } else {
    for (;;) ::pause();
  }
  return written;
}
