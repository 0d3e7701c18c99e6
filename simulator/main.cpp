// photrak: Monte Carlo simulation of the radiation that a soft-tissue
// phantom scatters sideways. Reads its tables and work files from the
// current folder and writes one result file there.
#include <exception>

#include "formats/console_io.h"
#include "run.h"

int main() {
  try {
    photrak::RunSimulation();
  } catch (const std::exception& e) {
    return formats::report_failure("photrak", e);
  }
}
