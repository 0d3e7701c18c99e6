// photrak: Monte Carlo simulation of the radiation that a soft-tissue
// phantom scatters sideways. Reads its tables and work files from the
// current folder and writes one result file there.
#include <exception>

#include "formats/console_io.h"

#include "run.h"

int main() {
  // Before any file is opened: none may take the place of a closed console stream.
  formats::begin_console_program("photrak");
  try {
    photrak::RunSimulation();
  } catch (const std::exception& e) {
    const int status = formats::report_failure("photrak", e);
    // The terminal window the windowed program opens closes when photrak
    // ends: keep the report readable until Enter, as after a run. Without
    // a terminal (tests, pipes) photrak ends at once, as before.
    if (formats::console_is_terminal()) {
      formats::console_text(photrak::kPushEnterText);
      formats::console_wait();
    }
    return status;
  }
}
