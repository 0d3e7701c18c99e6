/*
 * Writes and reads the fixed-layout text files that carry a spectrum, the simulation conditions, a
 * scatter result, coarse and fine kerma grids and a beam quality between programs. Writers build
 * each line with picture_format or an EditFormat record, pass it to a LineWriter or OutputFile and
 * finish with commit. Readers take the same lines back through InputFile records, read_fields or
 * FreeReader free numbers. Most arrays are filled from index 1 up to kBins, kAngles or kGrid, so
 * slot 0 is never written or read here. The scatter result's kerma grid is kept as raw text lines,
 * each checked by is_kerma_grid_line, so write_kerma_grid can pass them on unchanged.
 */
#include "formats/work_files.h"

#include <stdexcept>

#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/windowed_io.h"

namespace formats {

// ---- SpectrumFile --------------------------------------------------------

void write_spectrum_file(const std::string& path, const BinArrayD& incident, double peak,
                         const TubeConditions& tube) {
  // Written as !(peak > 0) so zero, negative values and NaN are all refused, since NaN compares
  // false; peak divides every bin below.
  if (!(peak > 0)) throw std::invalid_argument("spectrum peak must be positive");
  LineWriter w(path);
  // Each bin line holds the bin energy kKeVPerBin * i, ", " and the fluence relative to the peak,
  // so a bin equal to the peak is written as 1.00000.
  for (int i = 1; i <= kBins; ++i) {
    w.piece(picture_format(kKeVPerBin * i, "0000.0"));
    w.piece(", ");
    w.line(picture_format(incident[i] / peak, "0.00000"));
  }
  // The peak is written times 1000 on its own line; read_spectrum_file skips it.
  w.line(plain_number(1000.0 * peak));
  // The five tube values follow in the order read_spectrum_file reads them into tube[0] to
  // tube[4].
  w.line(picture_format(tube.tube_voltage, kTubeVoltagePicture));
  w.line(picture_format(tube.target_angle, kTargetAnglePicture));
  w.line(picture_format(tube.inherent_filtration, kFiltrationPicture));
  w.line(picture_format(tube.al_filter, kFiltrationPicture));
  w.line(picture_format(tube.cu_filter, kFiltrationPicture));
  w.commit();
}

SpectrumRecord read_spectrum_file(const std::string& path, bool full) {
  // The writer's "0000.0", ", " and "0.00000" fill 6, 2 and 7 columns: F6.1 takes the energy, A1
  // the comma, and F8.5 the blank plus the fluence, which is field 2.
  static const EditFormat bin_format("(F6.1,A1,F8.5)");
  InputFile in(path);
  SpectrumRecord r;
  for (int i = 1; i <= kBins; ++i) r.relative_fluence[i] = in.read_record(bin_format)[2].number;
  // Without full, reading stops after the bins, and tube and tube_lines keep their defaults.
  if (full) {
    in.read_free();  // spectrum maximum, not used
    for (std::size_t n = 0; n < r.tube.size(); ++n) {
      r.tube[n] = in.read_free();
      // Each value's own line number is kept so that a fault report names the line the value came
      // from, even when empty lines shift it.
      r.tube_lines[n] = in.line_number();
    }
  }
  return r;
}

// ---- SimulationConditions ------------------------------------------------

std::string result_file_line(const std::string& typed_name) {
  // The name is returned with kResultExtension added; the conditions reader later keeps only its
  // first 30 columns.
  return typed_name + kResultExtension;
}

void write_simulation_conditions(const std::string& path, const SimulationConditions& c) {
  LineWriter w(path);
  w.line(picture_format(c.phantom_thickness, kLengthPicture));
  w.line(picture_format(c.focus_surface_distance, kDistancePicture));
  w.line(picture_format(c.field_long_axis, kLengthPicture));
  w.line(picture_format(c.field_short_axis, kLengthPicture));
  w.line(picture_format(c.history_count, kHistoryCountPicture));
  // The name goes out as its own raw line, not through a picture.
  w.line(c.result_file_name);
  w.commit();
}

// A30 pads a short line with blanks to 30 columns and cuts a longer one, so trailing blanks are
// trimmed; an all-blank line gives npos and an empty name.
std::string result_name_from_line(std::string_view line) {
  static const EditFormat name_format("(A30)");
  std::string name = read_fields(name_format, line)[0].text;
  std::size_t last = name.find_last_not_of(' ');
  name.erase(last == std::string::npos ? 0 : last + 1);
  return name;
}

SimulationConditionsRecord read_simulation_conditions(const std::string& path) {
  InputFile in(path);
  SimulationConditionsRecord r;
  // Pointers are listed in the writer's line order; the loop bound r.lines.size() sets how many
  // are read.
  float* const numbers[] = {&r.phantom_thickness, &r.focus_surface_distance, &r.field_long_axis,
                            &r.field_short_axis, &r.history_count};
  for (std::size_t n = 0; n < r.lines.size(); ++n) {
    *numbers[n] = in.read_free();
    r.lines[n] = in.line_number();
  }
  // The sixth line is taken whole, not as a free number, so blanks and commas inside the name
  // survive.
  r.result_file_name = result_name_from_line(in.next_line());
  return r;
}

// ---- ScatterResultFile ---------------------------------------------------

void write_scatter_result(const std::string& path, const ScatterResult& r) {
  OutputFile out(path);
  write_scatter_result(out, r);
}

void write_scatter_result(OutputFile& out, const ScatterResult& r) {
  // One line per bin: energy, primary, then one scatter value per angle, all after the F6.1 energy
  // in E10.4.
  static const EditFormat bin_format("(F6.1,10E10.4)");
  static const EditFormat line301("(E10.4,2X,E10.4)");
  static const EditFormat angle_format("(E10.4,2X,E10.4,2X,E10.4)");
  static const EditFormat f51("(F5.1)");
  static const EditFormat f73("(F7.3)");
  static const EditFormat e81("(E8.1)");
  static const EditFormat grid_format("(21E11.4)");
  for (int i = 1; i <= kBins; ++i) {
    std::vector<WriteValue> v;
    v.reserve(11);
    v.emplace_back(static_cast<float>(kKeVPerBin * i));
    v.emplace_back(r.primary[i]);
    for (int k = 1; k <= kAngles; ++k) v.emplace_back(r.scatter[k][i]);
    out.write_record(bin_format, v);
  }
  // Peak-bin photons and entrance kerma share one line, split by two blanks.
  out.write_record(line301, {r.peak_bin_photons, r.entrance_kerma});
  for (int k = 1; k <= kAngles; ++k) {
    out.write_record(angle_format, {r.peak_count[k], r.raw_angle_kerma[k], r.angle_kerma[k]});
  }
  // The ten conditions take one line each: 1 to 6 in F5.1, 7 to 9 in F7.3, 10 in E8.1; the reader
  // takes all ten as free numbers.
  for (int n = 1; n <= 6; ++n) out.write_record(f51, {r.conditions[n]});
  for (int n = 7; n <= 9; ++n) out.write_record(f73, {r.conditions[n]});
  out.write_record(e81, {r.conditions[10]});
  // Each grid row is written with "(21E11.4)", the layout is_kerma_grid_line checks on reading.
  for (int l = 1; l <= kGrid; ++l) {
    std::vector<WriteValue> v;
    v.reserve(kGrid);
    for (int j = 1; j <= kGrid; ++j) v.emplace_back(r.grid[l][j]);
    out.write_record(grid_format, v);
  }
  out.commit();
}

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether the rest of a kerma grid line would make `start` one: the start
// of a grid line that a file cut short ends with.
bool begins_kerma_grid_line(std::string_view start) {
  // These are the +0 and -0 fields E11.4 writes. Padding continues the field at the column the
  // start stops on: "  .12" (5 columns) gets field[5..] = "00E+00", giving "  .1200E+00", then
  // whole fields.
  constexpr std::string_view kFields[] = {"  .0000E+00", " -.0000E+00"};
  for (std::string_view field : kFields) {
    std::string line(start);
    while (line.size() < kGrid * field.size()) line += field[line.size() % field.size()];
    // A start already at full length gets nothing added and does not count as cut short.
    if (line.size() > start.size() && is_kerma_grid_line(line)) return true;
  }
  return false;
}

}  // namespace

ScatterResultText read_scatter_result(const std::string& path) {
  // The read is capped at kMaxResultBytes.
  std::string text = read_plain_file(path, kMaxResultBytes);
  // A text editor may have saved the result with a UTF-8 byte-order mark:
  // it is no part of the numbers.
  if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
  FreeReader in(std::move(text), path);
  ScatterResultText r;
  for (int i = 1; i <= kBins; ++i) {
    // The bin energy is dropped; the energies are not read back.
    in.number();  // bin energy
    r.primary[i] = in.number();
    for (int k = 1; k <= kAngles; ++k) r.scatter[k][i] = in.number();
  }
  r.peak_bin_photons = in.number();
  r.entrance_kerma = in.number();
  for (int k = 1; k <= kAngles; ++k) {
    r.peak_count[k] = in.number();
    r.raw_angle_kerma[k] = in.number();
    r.angle_kerma[k] = in.number();
  }
  // The ten conditions are read as free numbers whatever F or E field wrote them.
  for (int n = 1; n <= 10; ++n) r.conditions[n] = in.number();
  // gridfine reads its input by columns: a cut number would pass as a
  // smaller one, so a line must hold its 21 numbers whole.
  for (int l = 1; l <= kGrid; ++l) {
    // Grid rows are kept as text, not converted, so they can be written on unchanged.
    r.grid_lines[l] = in.line();
    if (is_kerma_grid_line(r.grid_lines[l])) continue;
    // Only a file that ends inside this row, without a final line end, on the start of a valid row
    // counts as cut short; any other bad row is an InputError.
    if (in.at_end() && !in.ends_with_line_end() && begins_kerma_grid_line(r.grid_lines[l]))
      throw CutShortInput(path, in.line_number() - 1, "the file ends inside the kerma grid");
    throw InputError(path, in.line_number() - 1, "not 21 whole numbers of the kerma grid");
  }
  return r;
}

// ---- KermaGrid -----------------------------------------------------------

bool is_kerma_grid_line(std::string_view line) {
  // One E11.4 field is 11 columns, so a row must be exactly kGrid * 11 long.
  constexpr std::size_t kField = 11;
  if (line.size() != kGrid * kField) return false;
  auto digits = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  for (std::size_t at = 0; at < line.size(); at += kField) {
    std::string_view f = line.substr(at, kField);
    const std::size_t start = f.find_first_not_of(' ');
    // start == 0 refuses a field with no leading blank; npos refuses an all-blank field.
    if (start == 0 || start == std::string_view::npos) return false;
    f.remove_prefix(start);
    if (f.front() == '-') f.remove_prefix(1);
    // After the blanks and an optional minus, exactly ".dddd" "E" sign and two digits must remain:
    // " -.1235E-01" leaves ".1235E-01", 9 characters; "   1234E+02" leaves 8 and fails.
    if (f.size() != 9 || f[0] != '.' || !digits(f.substr(1, 4)) || f[5] != 'E' ||
        (f[6] != '+' && f[6] != '-') || !digits(f.substr(7, 2)))
      return false;
  }
  return true;
}

// Rows 1 to kGrid are written exactly as given; lines[0] is ignored.
void write_kerma_grid(const std::string& path, const std::array<std::string, kGrid + 1>& lines) {
  LineWriter w(path);
  for (int l = 1; l <= kGrid; ++l) w.line(lines[l]);
  w.commit();
}

CoarseGrid read_kerma_grid(const std::string& path) {
  // This grid is read by columns; g starts zeroed.
  static const EditFormat grid_format("(21E11.4)");
  InputFile in(path);
  CoarseGrid g{};
  for (int l = 1; l <= kGrid; ++l) {
    std::vector<ReadValue> v = in.read_record(grid_format);
    // The record's values are 0-based, so column j is v[j - 1].
    for (int j = 1; j <= kGrid; ++j) g[l][j] = v[j - 1].number;
  }
  return g;
}

// ---- FineKermaGrid -------------------------------------------------------

void write_fine_kerma_grid(const std::string& path, const std::vector<float>& values) {
  // The size is computed in std::size_t before multiplying.
  if (values.size() != static_cast<std::size_t>(kFineGrid) * kFineGrid) {
    throw std::invalid_argument("fine grid must hold 201 x 201 values");
  }
  static const EditFormat line_format("(201E11.4)");
  OutputFile out(path);
  // One record buffer is reused; row m takes values[m * kFineGrid] to values[m * kFineGrid +
  // kFineGrid - 1].
  std::vector<WriteValue> line(kFineGrid);
  for (int m = 0; m < kFineGrid; ++m) {
    for (int k = 0; k < kFineGrid; ++k)
      line[static_cast<std::size_t>(k)] = values[m * kFineGrid + k];
    out.write_record(line_format, line);
  }
  out.commit();
}

std::vector<double> read_fine_kerma_grid(const std::string& path) {
  FreeReader in = FreeReader::open(path);
  // Values are read back as free numbers in the same row-major order they were written.
  std::vector<double> v(static_cast<std::size_t>(kFineGrid) * kFineGrid);
  for (double& x : v) x = in.number();
  return v;
}

// ---- BeamQualityResult ---------------------------------------------------

void write_beam_quality(const std::string& path, const BeamQuality& q) {
  // F6.3 is used for both half-value layers and F6.2 for both effective energies; the fluence per
  // exposure goes in F15.0.
  static const EditFormat f63("(F6.3)");
  static const EditFormat f62("(F6.2)");
  static const EditFormat f150("(F15.0)");
  OutputFile out(path);
  out.write_record(f63, {q.first_hvl_mm});
  out.write_record(f62, {q.effective_energy1});
  out.write_record(f63, {q.second_hvl_mm});
  out.write_record(f62, {q.effective_energy2});
  out.write_record(f150, {q.fluence_per_exposure});
  out.commit();
}

// Returns the five numbers in the writer's order: first HVL, first effective energy, second HVL,
// second effective energy, fluence per exposure.
std::array<double, 5> read_beam_quality(const std::string& path) {
  FreeReader in = FreeReader::open(path);
  // alucalc ends every line it writes.
  if (!in.ends_with_line_end())
    throw InputError(path, in.last_line(), "the last line has no line end: the file is not whole");
  // The line-end check comes before any number is read.
  std::array<double, 5> v{};
  for (double& x : v) x = in.number();
  return v;
}

}  // namespace formats
