#pragma once
// How the program tests start a console program from the shell: with a
// time and memory limit, so that a program that hangs or reads without
// end fails its test instead of stopping the suite or the machine; and,
// for the cases that need file permissions, as a user whom the mode bits
// bind (root passes every mode bit, and CI runs the tests as root).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace console_test {

// A program's limits: it is ended after kRunSeconds and kept below
// kRunMemoryKiB of address space (2 GiB).
inline constexpr int kRunSeconds = 60;
inline constexpr long kRunMemoryKiB = 2097152;

// Goes before the program in a shell command: sets those limits.
inline const std::string kRunLimits = "ulimit -v " + std::to_string(kRunMemoryKiB) +
                                      " && timeout -k 5 " + std::to_string(kRunSeconds) + " ";

struct UnprivilegedStart {
  std::string prefix;       // goes right before the program's path
  std::string skip_reason;  // not empty: permissions cannot be tried here
};

// Not root: the program runs as it is. Root: it runs as "nobody" through
// setpriv, if that user can reach and start `program`.
inline UnprivilegedStart StartUnprivileged(const std::string& program) {
  if (::geteuid() != 0) return {};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return {"", "running as root, and there is no user \"nobody\" to run as"};
  const std::string prefix = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                             " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups ";
  const std::string probe = prefix + "test -x '" + program + "' >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0)
    return {"", "running as root, and setpriv cannot start " + program +
                    " as \"nobody\" (setpriv missing, or the program out of that user's reach)"};
  return {prefix, ""};
}

}  // namespace console_test
