// gridfine: refines the kerma grid of "B2F.dat" to 201 x 201 points in
// "F2B.dat". The input is read whole before the output is written, so a
// bad input leaves the result of an earlier run in place; an output that
// may not be written is refused before anything is computed.
#include <exception>

#include "formats/console_io.h"
#include "formats/work_files.h"

#include "refine_kerma_grid.h"

int main() {
  // Before any file is opened: none may take the place of a closed console stream.
  formats::begin_console_program("gridfine");
  try {
    const formats::CoarseGrid coarse = formats::read_kerma_grid(formats::kKermaGridName);
    formats::check_output_writable(formats::kFineKermaGridName);
    formats::write_fine_kerma_grid(formats::kFineKermaGridName, gridfine::RefineKermaGrid(coarse));
  } catch (const std::exception& error) {
    return formats::report_failure("gridfine", error);
  }
  formats::normal_end();
}
