#include "sample_tables.h"

#include <cmath>

#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/work_files.h"

namespace photrak::samples {
namespace {

constexpr int kEnergies = 19;
// keV
constexpr double kEnergy[kEnergies] = {1,  1.5, 2,  3,  4,  5,  6,   8,   10, 15,
                                       20, 30,  40, 50, 60, 80, 100, 150, 200};
// ICRU four-component soft tissue, 1 g/cm^3: coherent, incoherent,
// photoelectric (1/cm).
constexpr double kTissue[kEnergies][3] = {
    {1.332, 0.01326, 3828},     {1.228, 0.02679, 1285},     {1.107, 0.04184, 574.5},
    {0.8693, 0.07051, 178.3},   {0.6752, 0.09377, 76.05},   {0.5314, 0.1115, 38.84},
    {0.4278, 0.1247, 22.28},    {0.2966, 0.1424, 9.168},    {0.2212, 0.1533, 4.565},
    {0.1284, 0.1682, 1.262},    {0.0853, 0.1758, 0.5007},   {0.04513, 0.1813, 0.134},
    {0.02761, 0.1811, 0.05218}, {0.01859, 0.1787, 0.02502}, {0.01336, 0.1754, 0.0137},
    {0.007831, 0.1681, 0.005294}, {0.005128, 0.1611, 0.002533}, {0.002339, 0.1459, 0.0006698},
    {0.001329, 0.134, 0.0002646}};
// Air, mass energy-absorption coefficient (cm^2/g) at the same energies.
constexpr double kAirMuEn[kEnergies] = {3599,    1188,    526.2,   161.4,   76.36,
                                        39.31,   22.70,   9.446,   4.742,   1.334,
                                        0.5389,  0.1537,  0.06833, 0.04098, 0.03041,
                                        0.02407, 0.02325, 0.02496, 0.02672};
constexpr int kFormRows = 45;
// x (1/Angstrom), cumulative coherent form factor, incoherent scattering function.
constexpr double kForm[kFormRows][3] = {
    {0, 0, 0},
    {0.01, 0.000356696, 0.00110903}, {0.02, 0.00142207, 0.00445622},
    {0.03, 0.00318174, 0.0099328},   {0.04, 0.00561218, 0.0173963},
    {0.05, 0.00868164, 0.0266649},   {0.06, 0.0123508, 0.0375517},
    {0.08, 0.0213036, 0.0632016},    {0.1, 0.032061, 0.0923945},
    {0.12, 0.0441815, 0.123194},     {0.15, 0.0639602, 0.169611},
    {0.18, 0.0845037, 0.213066},     {0.2, 0.0981104, 0.239558},
    {0.25, 0.130345, 0.296021},      {0.3, 0.158789, 0.339409},
    {0.35, 0.183106, 0.37195},       {0.4, 0.20377, 0.396223},
    {0.45, 0.22152, 0.414309},       {0.5, 0.237073, 0.428062},
    {0.55, 0.251047, 0.438751},      {0.6, 0.263918, 0.447361},
    {0.7, 0.28764, 0.460804},        {0.8, 0.30995, 0.471575},
    {0.9, 0.331591, 0.480911},       {1, 0.352763, 0.489432},
    {1.1, 0.373375, 0.497185},       {1.2, 0.393227, 0.504187},
    {1.3, 0.412088, 0.510511},       {1.4, 0.42976, 0.516124},
    {1.5, 0.446162, 0.521108},       {1.6, 0.461293, 0.52539},
    {1.8, 0.487739, 0.532268},       {2, 0.50898, 0.537309},
    {2.2, 0.525163, 0.540848},       {2.4, 0.537222, 0.543379},
    {2.6, 0.54647, 0.545149},        {2.8, 0.553887, 0.546395},
    {3, 0.559848, 0.547281},         {3.5, 0.569347, 0.54848},
    {4, 0.574535, 0.548996},         {5, 0.578953, 0.549331},
    {6, 0.580262, 0.54941},          {7, 0.580745, 0.549435},
    {8, 0.580977, 0.549445},         {10, 0.58115, 0.549445}};

// Log-log interpolation in the air column at e keV.
double AirMuEnAt(double e) {
  int r = 1;
  while (r < kEnergies - 1 && kEnergy[r] <= e) ++r;
  const double t = std::log(e / kEnergy[r - 1]) / std::log(kEnergy[r] / kEnergy[r - 1]);
  return std::exp(std::log(kAirMuEn[r - 1]) + t * std::log(kAirMuEn[r] / kAirMuEn[r - 1]));
}

}  // namespace

void WritePhantomTable(const std::string& path) {
  const formats::EditFormat count("(I3)");
  const formats::EditFormat unused("(F9.6)");
  const formats::EditFormat row("(E9.3,3E10.3)");
  const formats::EditFormat form("(E10.3,2E12.5)");
  formats::OutputFile out(path);
  out.write_record(count, {std::int32_t{kEnergies}});
  out.write_record(unused, {1.0f});
  for (int r = 0; r < kEnergies; ++r)
    out.write_record(row, {static_cast<float>(kEnergy[r] / 1000.0), static_cast<float>(kTissue[r][0]),
                           static_cast<float>(kTissue[r][1]), static_cast<float>(kTissue[r][2])});
  for (const auto& f : kForm)
    out.write_record(form, {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])});
  out.commit();
}

void WriteMuEnAir(const std::string& path) {
  const formats::EditFormat row("(E11.4,4E15.6)");
  formats::OutputFile out(path);
  for (int i = 1; i <= formats::kBins; ++i) {
    const double e = 0.5 * i;
    const float mu = static_cast<float>(AirMuEnAt(e));
    out.write_record(row, {static_cast<float>(e / 1000.0), mu, mu, mu, mu});
  }
  out.commit();
}

void WriteSpectrum(const std::string& path, double kv) {
  // Kramers' thick-target fluence (kV - E) / E through 4 mm of aluminium
  // (mu / rho about 0.17 + 26000 / E^3 cm^2/g, density 2.699 g/cm^3).
  formats::BinArrayD s{};
  double peak = 0;
  for (int i = 2; i < formats::kBins; ++i) {
    const double e = 0.5 * i;
    if (e >= kv) break;
    const double mu = 2.699 * (0.17 + 26000.0 / (e * e * e));
    s[i] = (kv - e) / e * std::exp(-mu * 0.4);
    peak = std::max(peak, s[i]);
  }
  formats::write_spectrum_file(path, s, peak, {kv, 12.0, 2.5, 1.5, 0.0});
}

void WriteConditions(const std::string& path, double histories, const std::string& result_name,
                     double long_axis, double short_axis) {
  formats::SimulationConditions c;
  c.phantom_thickness = 20.0;
  c.focus_surface_distance = 60.0;
  c.field_long_axis = long_axis;
  c.field_short_axis = short_axis;
  c.history_count = histories;
  c.result_file_name = formats::result_file_line(result_name);
  formats::write_simulation_conditions(path, c);
}

void WriteAll(const std::string& folder, double histories, const std::string& result_name) {
  WritePhantomTable(folder + "/ICRUSoft.dat");
  WriteMuEnAir(folder + "/MU_en2016.dat");
  WriteSpectrum(folder + "/B_SPCTL.dat");
  WriteConditions(folder + "/B2F.txt", histories, result_name);
}

}  // namespace photrak::samples
