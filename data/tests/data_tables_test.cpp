// The shipped data tables, read with the programs' own readers: line ends,
// field widths, spot values against NIST and what photrak's lookup and
// samplers need of the tissue table.
#include "formats/data_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/edit_format.h"
#include "formats/windowed_io.h"

namespace {

using formats::kBins;

const std::filesystem::path kDataDir = TREVANA_DATA_DIR;

std::string path_of(const char* name) { return (kDataDir / name).string(); }

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines without their CR LF; a line end other than CR LF fails the test.
std::vector<std::string> crlf_lines(const char* name) {
  const std::string bytes = file_bytes(path_of(name));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << name << ": last line has no line end";
      break;
    }
    std::string line = bytes.substr(start, lf - start);
    if (line.empty() || line.back() != '\r') {
      ADD_FAILURE() << name << " line " << lines.size() + 1 << ": LF without CR";
    } else {
      line.pop_back();
    }
    EXPECT_EQ(line.find('\r'), std::string::npos) << name << " line " << lines.size() + 1;
    lines.push_back(std::move(line));
    start = lf + 1;
  }
  return lines;
}

// A line is in its columns when writing back what the reader took from it
// gives the same characters.
void expect_in_columns(const char* name, int line_number, const std::string& line,
                       const char* format_text) {
  const formats::EditFormat format(format_text);
  const std::vector<formats::ReadValue> read = formats::read_fields(format, line);
  std::vector<formats::WriteValue> values;
  for (std::size_t k = 0; k < read.size(); ++k) {
    if (format.fields()[k].kind == formats::FieldDesc::Kind::Integer) {
      values.emplace_back(static_cast<std::int32_t>(read[k].number));
    } else {
      values.emplace_back(read[k].number);
    }
  }
  EXPECT_EQ(formats::write_record(format, values), line)
      << name << " line " << line_number << " is not in the columns of " << format_text;
}

struct BinTable {
  const char* name;
  const char* format;
};

// The 300-line tables in fixed columns (the free-format ones among them
// use the same layout).
const BinTable kBinTables[] = {
    {"Aluminum.atc", "(E10.4,E15.6)"}, {"Tungsten.dat", "(E10.4,E15.6)"},
    {"Copper.dat", "(E10.4,E15.6)"},   {"MU_en2016.dat", "(E11.4,4E15.6)"},
    {"d-DperK.dDk", "(E10.4,2E15.6)"},
};

TEST(DataTables, BinTablesHave300CrLfLinesInTheirColumns) {
  for (const BinTable& table : kBinTables) {
    SCOPED_TRACE(table.name);
    const std::vector<std::string> lines = crlf_lines(table.name);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kBins));
    const formats::EditFormat format(table.format);
    for (int i = 1; i <= kBins; ++i) {
      const std::string& line = lines[i - 1];
      expect_in_columns(table.name, i, line, table.format);
      // Row i is bin i; every coefficient is positive (D3mm/Kair may be 0).
      const std::vector<formats::ReadValue> v = formats::read_fields(format, line);
      EXPECT_FLOAT_EQ(v[0].number, 0.5f * i) << "line " << i;
      EXPECT_GT(v[1].number, 0.0f) << "line " << i;
    }
  }
}

TEST(DataTables, PhantomTableIsInItsColumns) {
  const std::vector<std::string> lines = crlf_lines("ICRUSoft.dat");
  const formats::PhantomTable t = formats::read_phantom_table(path_of("ICRUSoft.dat"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(t.rows + 2 + formats::kFormFactorRows));
  expect_in_columns("ICRUSoft.dat", 1, lines[0], "(I3)");
  expect_in_columns("ICRUSoft.dat", 2, lines[1], "(F9.6)");
  for (int r = 1; r <= t.rows; ++r) {
    expect_in_columns("ICRUSoft.dat", r + 2, lines[r + 1], "(E9.3,3E10.3)");
  }
  for (int r = 1; r <= formats::kFormFactorRows; ++r) {
    expect_in_columns("ICRUSoft.dat", t.rows + 2 + r, lines[t.rows + 1 + r], "(E10.3,2E12.5)");
  }
}

TEST(DataTables, LeadTableHasDensityAnd300CrLfRecords) {
  const std::vector<std::string> lines = crlf_lines("Pb.csv");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kBins + 1));
  EXPECT_EQ(lines[0], "11.35");
  // Record i: four comma-separated numbers, the first the energy of bin i.
  for (int i = 1; i <= kBins; ++i) {
    formats::FreeReader record(lines[i] + "\r\n", "Pb.csv");
    EXPECT_DOUBLE_EQ(record.number(), 0.5 * i) << "record " << i;
    for (int k = 2; k <= 4; ++k) record.number();
    EXPECT_TRUE(record.at_end()) << "record " << i << ": " << lines[i];
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 3) << "record " << i;
  }
  const formats::BinArrayD mu = formats::read_lead_table(path_of("Pb.csv"));
  for (int i = 1; i <= kBins; ++i) EXPECT_GT(mu[i], 0.0) << "bin " << i;
}

// NIST (Hubbell & Seltzer) mass attenuation coefficients.
TEST(DataTables, AttenuationMatchesNist) {
  const formats::BinArrayD al = formats::read_attenuation_table(path_of("Aluminum.atc"));
  const formats::BinArrayF al_columns = formats::read_aluminum_rows(path_of("Aluminum.atc")).value;
  const formats::BinArrayD cu = formats::read_attenuation_table(path_of("Copper.dat"));
  const formats::BinArrayD lead = formats::read_lead_table(path_of("Pb.csv"));
  constexpr double kAlDensity = 2.6989;                       // g/cm3
  constexpr double kCuDensity = 8.96;                         // g/cm3
  constexpr double kPbDensity = 11.35;                        // g/cm3
  EXPECT_NEAR(al[60] / kAlDensity, 1.128, 0.005 * 1.128);     // 30 keV, cm2/g
  EXPECT_NEAR(cu[100] / kCuDensity, 2.613, 0.005 * 2.613);    // 50 keV
  EXPECT_NEAR(lead[200] / kPbDensity, 5.549, 0.005 * 5.549);  // 100 keV
  // Both readers of the aluminium table see the same numbers.
  for (int i = 1; i <= kBins; ++i) {
    EXPECT_FLOAT_EQ(al_columns[i], static_cast<float>(al[i])) << "bin " << i;
  }
}

TEST(DataTables, KEdgesFallBetweenTheRightBins) {
  struct Edge {
    const char* name;
    int last_bin_below;  // the edge lies in the next bin
  };
  for (const Edge edge : {Edge{"Aluminum.atc", 3}, Edge{"Copper.dat", 17},
                          Edge{"Tungsten.dat", 139}, Edge{"Pb.csv", 176}}) {
    SCOPED_TRACE(edge.name);
    const formats::BinArrayD mu = std::string(edge.name) == "Pb.csv"
                                      ? formats::read_lead_table(path_of(edge.name))
                                      : formats::read_attenuation_table(path_of(edge.name));
    const int b = edge.last_bin_below;
    EXPECT_GT(mu[b + 1], 2.0 * mu[b]);
    EXPECT_LT(mu[b], mu[b - 1]);  // still falling just below the edge
  }
}

TEST(DataTables, AirEnergyAbsorptionMatchesNist) {
  const formats::BinArrayF mu_en = formats::read_mu_en_air(path_of("MU_en2016.dat"));
  const std::pair<int, double> nist[] = {
      {20, 4.742}, {40, 0.5389}, {60, 0.1537}, {120, 0.03041}, {300, 0.02496}};
  for (const auto& [bin, value] : nist) {
    EXPECT_NEAR(mu_en[bin], value, 0.01 * value) << 0.5 * bin << " keV";
  }
}

// The anchor points of the D3mm/Kair curve, kept in one file beside the
// tables.
std::vector<std::pair<double, double>> read_points() {
  std::ifstream in(kDataDir / "d3mm_kair_points.txt");
  std::vector<std::pair<double, double>> points;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    double energy = 0;
    double ratio = 0;
    if (fields >> energy >> ratio) points.emplace_back(energy, ratio);
  }
  return points;
}

TEST(DataTables, DoseTableFollowsTheAnchorPoints) {
  const formats::DoseTable t = formats::read_dose_table(path_of("d-DperK.dDk"));
  const std::vector<std::pair<double, double>> points = read_points();
  ASSERT_GE(points.size(), 2u);
  for (const auto& [energy, ratio] : points) {
    const int bin = static_cast<int>(std::lround(2.0 * energy));
    EXPECT_NEAR(t.dose_3mm[bin] / t.air_kerma[bin], ratio, 1e-4) << energy << " keV";
  }
  // 0 up to the first point, and between two points never outside them.
  for (int i = 1; i <= kBins; ++i) {
    const double e = 0.5 * i;
    const double r = t.dose_3mm[i] / t.air_kerma[i];
    EXPECT_GT(t.air_kerma[i], 0.0) << e << " keV";
    if (e <= points.front().first) {
      EXPECT_EQ(t.dose_3mm[i], 0.0) << e << " keV";
      continue;
    }
    for (std::size_t k = 1; k < points.size(); ++k) {
      if (e > points[k].first) continue;
      const auto [lo, hi] = std::minmax(points[k - 1].second, points[k].second);
      EXPECT_GE(r, lo - 1e-5) << e << " keV";
      EXPECT_LE(r, hi + 1e-5) << e << " keV";
      break;
    }
  }
}

TEST(DataTables, PhantomTableMeetsLookupAndSamplerNeeds) {
  const formats::PhantomTable t = formats::read_phantom_table(path_of("ICRUSoft.dat"));
  ASSERT_GE(t.rows, 2);
  ASSERT_LE(t.rows, formats::kMaxPhantomRows);
  const auto& cs = t.cross_sections;
  EXPECT_LE(cs[1][0], 5.0f);         // keV: photons are tracked from 5 keV
  EXPECT_GT(cs[t.rows][0], 149.5f);  // the row search ends above every photon
  for (int r = 1; r <= t.rows; ++r) {
    if (r > 1) {
      EXPECT_GT(cs[r][0], cs[r - 1][0]) << "row " << r;
    }
    for (int k = 1; k <= 3; ++k) EXPECT_GT(cs[r][k], 0.0f) << "row " << r << " column " << k;
  }
  const auto& ff = t.form_factor;
  constexpr int n = formats::kFormFactorRows;
  EXPECT_EQ(ff[1][0], 0.0f);
  EXPECT_GE(ff[n][0], 10.0f);  // the S search stops for q < 10
  EXPECT_EQ(ff[1][1], 0.0f);
  EXPECT_GT(ff[2][1], ff[1][1]);  // no empty first interval
  EXPECT_EQ(ff[1][2], 0.0f);
  EXPECT_GT(ff[n][2], 0.0f);  // Smax
  for (int r = 2; r <= n; ++r) {
    EXPECT_GT(ff[r][0], ff[r - 1][0]) << "row " << r;
    EXPECT_GE(ff[r][1], ff[r - 1][1]) << "row " << r;
    EXPECT_GE(ff[r][2], ff[r - 1][2]) << "row " << r;
  }
}

}  // namespace
