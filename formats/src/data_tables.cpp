#include "formats/data_tables.h"

#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/windowed_io.h"

namespace formats {

PhantomTable read_phantom_table(const std::string& path) {
  static const EditFormat count_format("(I3)");
  static const EditFormat unused_format("(F9.6)");
  static const EditFormat row_format("(E9.3,3E10.3)");
  static const EditFormat ff_format("(E10.3,2E12.5)");
  InputFile in(path);
  PhantomTable t;
  float n = in.read_record(count_format)[0].number;
  if (n < 2 || n > kMaxPhantomRows) {
    throw InputError(path, 1,
                     "row count must be 2 to 25, not " + std::to_string(static_cast<int>(n)));
  }
  t.rows = static_cast<int>(n);
  in.read_record(unused_format);
  for (int r = 1; r <= t.rows; ++r) {
    std::vector<ReadValue> v = in.read_record(row_format);
    t.cross_sections[r] = {v[0].number * 1000.0f, v[1].number, v[2].number, v[3].number};
  }
  for (int r = 1; r <= kFormFactorRows; ++r) {
    std::vector<ReadValue> v = in.read_record(ff_format);
    t.form_factor[r] = {v[0].number, v[1].number, v[2].number};
  }
  return t;
}

namespace {

constexpr const char* kMuEnAirFormat = "(E11.4,4E15.6)";
constexpr const char* kAluminumFormat = "(E10.4,E15.6)";

BinTableRows read_columns_1_and_2(const std::string& path, const char* format_text) {
  const EditFormat format(format_text);
  InputFile in(path);
  BinTableRows t;
  for (int i = 1; i <= kBins; ++i) {
    const std::vector<ReadValue> v = in.read_record(format);
    t.energy[i] = v[0].number;
    t.value[i] = v[1].number;
  }
  return t;
}

}  // namespace

BinArrayF read_mu_en_air(const std::string& path) { return read_mu_en_air_rows(path).value; }

BinArrayF read_aluminum_columns(const std::string& path) { return read_aluminum_rows(path).value; }

BinTableRows read_mu_en_air_rows(const std::string& path) {
  return read_columns_1_and_2(path, kMuEnAirFormat);
}

BinTableRows read_aluminum_rows(const std::string& path) {
  return read_columns_1_and_2(path, kAluminumFormat);
}

BinArrayD read_attenuation_table(const std::string& path) {
  FreeReader in = FreeReader::open(path);
  BinArrayD a{};
  for (int i = 1; i <= kBins; ++i) {
    in.number();  // stored energy, not used
    a[i] = in.number();
  }
  return a;
}

BinArrayD read_lead_table(const std::string& path) {
  FreeReader in = FreeReader::open(path);
  BinArrayD a{};
  double density = in.number();
  for (int i = 1; i <= kBins; ++i) {
    in.number();
    double mass = in.number();
    in.number();
    in.number();
    a[i] = density * mass;
  }
  return a;
}

DoseTable read_dose_table(const std::string& path) {
  FreeReader in = FreeReader::open(path);
  DoseTable t;
  for (int i = 1; i <= kBins; ++i) {
    in.number();
    t.air_kerma[i] = in.number();
    t.dose_3mm[i] = in.number();
  }
  return t;
}

}  // namespace formats
