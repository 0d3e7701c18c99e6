#pragma once
// The six work files through which the four programs meet. Each has one
// writer and the reader of each program that reads it; index 0 of every
// per-bin array is unused so that element i is energy bin i (kKeVPerBin * i
// keV).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class OutputFile;

inline constexpr int kBins = 300;
inline constexpr double kKeVPerBin = 0.5;  // the width of a bin; exact in float too
inline constexpr int kAngles = 9;
// Angle k (1..kAngles) of a result scatters by 30 + 15 (k - 1) degrees.
inline constexpr int kFirstAngleDegrees = 30;
inline constexpr int kAngleStepDegrees = 15;
constexpr int angle_degrees(int k) { return kFirstAngleDegrees + kAngleStepDegrees * (k - 1); }
inline constexpr int kGrid = 21;
inline constexpr int kFineGrid = 201;
// The files and the boxes give thicknesses in mm; the programs compute in cm.
inline constexpr double kMmPerCm = 10.0;

inline constexpr const char* kSpectrumFileName = "B_SPCTL.dat";
inline constexpr const char* kSimulationConditionsName = "B2F.txt";
inline constexpr const char* kKermaGridName = "B2F.dat";
inline constexpr const char* kFineKermaGridName = "F2B.dat";
inline constexpr const char* kBeamQualityName = "HVL_S2.dat";
// The five fixed names, in the order the windowed program removes them.
inline constexpr const char* kWorkFileNames[] = {kSimulationConditionsName, kKermaGridName,
                                                 kFineKermaGridName, kBeamQualityName,
                                                 kSpectrumFileName};
inline constexpr const char* kResultExtension = ".data";
// The pictures of the numbers the windowed program writes for photrak.
// "B2F.txt": lines 1, 3 and 4, line 2, and line 5, the history count
// (photrak shares it out as history_share.h says).
inline constexpr const char* kLengthPicture = "#0.0";
inline constexpr const char* kDistancePicture = "#00.0";
inline constexpr const char* kHistoryCountPicture = "0.000E+00";
// "B_SPCTL.dat": lines 302, 303 and 304 to 306.
inline constexpr const char* kTubeVoltagePicture = "000.0";
inline constexpr const char* kTargetAnglePicture = "00.0";
inline constexpr const char* kFiltrationPicture = "00.000";
inline constexpr std::size_t kResultNameBytes = 30;  // what photrak reads

using BinArrayD = std::array<double, kBins + 1>;
using BinArrayF = std::array<float, kBins + 1>;

// ---- SpectrumFile "B_SPCTL.dat" (306 lines) ---------------------------
struct TubeConditions {
  double tube_voltage = 0;         // kV
  double target_angle = 0;         // degrees
  double inherent_filtration = 0;  // mm
  double al_filter = 0;            // mm
  double cu_filter = 0;            // mm
};
// Windowed program: bin i is written as incident[i] / peak; line 301 is
// 1000 * peak. `peak` must be > 0.
void write_spectrum_file(const std::string& path, const BinArrayD& incident, double peak,
                         const TubeConditions& tube);

struct SpectrumRecord {
  BinArrayF relative_fluence{};  // [1..300]
  std::array<float, 5> tube{};   // lines 302..306 (full read only)
  // The lines the tube values were read from (empty lines are passed over).
  std::array<int, 5> tube_lines{302, 303, 304, 305, 306};
};
// Console programs: lines 1..300 by columns; with `full` also the six
// free-format values of lines 301..306 (301 discarded).
SpectrumRecord read_spectrum_file(const std::string& path, bool full);

// ---- SimulationConditions "B2F.txt" (6 lines) --------------------------
// The phantom's thickness along the beam, cm: the windowed program writes
// it on line 1 for every run.
inline constexpr double kPhantomThicknessCm = 20.0;
struct SimulationConditions {
  double phantom_thickness = kPhantomThicknessCm;
  double focus_surface_distance = 0;
  double field_long_axis = 0;
  double field_short_axis = 0;
  double history_count = 0;
  std::string result_file_name;  // with ".data", bytes as typed (UTF-8)
};
void write_simulation_conditions(const std::string& path, const SimulationConditions& c);
// The text of line 6 as the dialog writes it.
std::string result_file_line(const std::string& typed_name);

struct SimulationConditionsRecord {
  float phantom_thickness = 0;
  float focus_surface_distance = 0;
  float field_long_axis = 0;
  float field_short_axis = 0;
  float history_count = 0;
  std::string result_file_name;  // first 30 bytes, trailing blanks dropped
  // The lines the five numbers were read from (empty lines are passed over).
  std::array<int, 5> lines{1, 2, 3, 4, 5};
};
// The result file's name that photrak takes from line 6.
std::string result_name_from_line(std::string_view line);
SimulationConditionsRecord read_simulation_conditions(const std::string& path);

// ---- ScatterResultFile "<name>.data" (341 lines) -----------------------
struct ScatterResult {
  BinArrayF primary{};                           // [i]
  std::array<BinArrayF, kAngles + 1> scatter{};  // [k][i]
  float peak_bin_photons = 0;
  float entrance_kerma = 0;
  std::array<float, kAngles + 1> peak_count{};  // [k]
  std::array<float, kAngles + 1> raw_angle_kerma{};
  std::array<float, kAngles + 1> angle_kerma{};
  std::array<float, 11> conditions{};                          // items 1..10
  std::array<std::array<float, kGrid + 1>, kGrid + 1> grid{};  // [l][j]
};
void write_scatter_result(const std::string& path, const ScatterResult& r);
// Into `out` (which may have reserved its room), committed.
void write_scatter_result(OutputFile& out, const ScatterResult& r);
// The size of every result file: all its fields have fixed widths.
inline constexpr std::uintmax_t kScatterResultBytes = kBins * (106 + 2) + (22 + 2) +
                                                      kAngles * (34 + 2) + 6 * (5 + 2) +
                                                      3 * (7 + 2) + (8 + 2) + kGrid * (231 + 2);

// The largest result file the windowed program reads: a result is 341
// lines of at most 233 bytes, some 38 KB; anything larger is no result
// and is refused unread.
inline constexpr std::uintmax_t kMaxResultBytes = std::uintmax_t{1} << 20;

// Windowed program's view of a result file: every number as read, the
// grid as its 21 text lines, each checked to hold 21 whole numbers as
// photrak writes them (a file cut inside its grid, or inside a number of
// it, is an InputError of that line). The reader refuses, unread,
// anything but a plain file of at most kMaxResultBytes (RefusedInput). It
// passes over a UTF-8 byte-order mark, and throws
// CutShortInput for a text that is the start of a result: one cut short.
struct ScatterResultText {
  BinArrayD primary{};
  std::array<BinArrayD, kAngles + 1> scatter{};  // [k][i]
  double peak_bin_photons = 0;
  double entrance_kerma = 0;
  std::array<double, kAngles + 1> peak_count{};
  std::array<double, kAngles + 1> raw_angle_kerma{};
  std::array<double, kAngles + 1> angle_kerma{};
  std::array<double, 11> conditions{};              // items 1..10
  std::array<std::string, kGrid + 1> grid_lines{};  // [1..21]
};
ScatterResultText read_scatter_result(const std::string& path);

// ---- KermaGrid "B2F.dat" (21 lines) ------------------------------------
// A line of 21 fields "(E11.4)" as photrak writes them: 231 characters,
// each field blanks, an optional minus, a point, four digits and a
// two-digit exponent ("  .9040E-02").
bool is_kerma_grid_line(std::string_view line);
void write_kerma_grid(const std::string& path, const std::array<std::string, kGrid + 1>& lines);
using CoarseGrid = std::array<std::array<float, kGrid + 1>, kGrid + 1>;  // [l][j]
CoarseGrid read_kerma_grid(const std::string& path);

// ---- FineKermaGrid "F2B.dat" (201 lines of 2211 characters) ------------
// values[(m-1)*201 + (k-1)] is C(k, m): line m, value k.
void write_fine_kerma_grid(const std::string& path, const std::vector<float>& values);
// 201*201 free-format numbers in file order, line breaks ignored.
std::vector<double> read_fine_kerma_grid(const std::string& path);

// ---- BeamQualityResult "HVL_S2.dat" (5 lines) --------------------------
// alucalc always writes all five lines. A value it cannot compute is
// written as 0 ("  .000", "   .00", "             0."), which no real
// beam gives, so a reader shows a 0 as "not available":
//  - all five are 0 when the spectrum has no non-zero bin;
//  - both HVLs and both effective energies are 0 when no bin above bin 10
//    (5 keV) is non-zero; the fluence is still computed;
//  - the transmission curve runs past 3 cm of aluminium, up to 9.99 cm,
//    for beams whose quarter-value layer lies beyond 3 cm; a half or
//    quarter value not reached by 9.99 cm gives 0 for that HVL (the second
//    HVL needs both) and for its effective energy;
//  - an effective energy whose coefficient ln 2 / HVL lies below the
//    aluminium table's last bin (above 150 keV) is 0;
//  - a fluence that cannot be computed (no air-kerma in the spectrum) or
//    does not fit "(F15.0)" is 0.
// A non-zero bin 300 is used as it stands (the sums stop at bin 300). A
// spectrum no beam can have, with a negative weight or weights that add up
// beyond single precision, is refused (find_weight_fault, history_share.h).
struct BeamQuality {
  float first_hvl_mm = 0;
  float effective_energy1 = 0;  // keV
  float second_hvl_mm = 0;
  float effective_energy2 = 0;     // keV
  float fluence_per_exposure = 0;  // photons per mm^2 per 1 C/kg
};
void write_beam_quality(const std::string& path, const BeamQuality& q);
// The five values; a file whose last line has no line end is still being
// written (or was cut) and is an InputError, as is a missing number.
std::array<double, 5> read_beam_quality(const std::string& path);

}  // namespace formats
