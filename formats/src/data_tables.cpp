#include "formats/data_tables.h"

#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/text_error.h"
#include "formats/windowed_io.h"

namespace formats {

namespace {

// The lines after the row count and the unused value (line 2): `rows`
// cross-section rows, then the form-factor rows.
PhantomTable read_phantom_rows(InputFile& in, int rows) {
  static const EditFormat row_format("(E9.3,3E10.3)");
  static const EditFormat ff_format("(E10.3,2E12.5)");
  PhantomTable t;
  t.rows = rows;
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

// The cross-section rows the file holds if the form-factor rows end it:
// its lines after line 2, blank ones at the end aside, less 45.
int rows_before_form_factors(const std::string& path) {
  InputFile in(path);
  int last = 0;
  while (!in.at_end())
    if (in.next_line().find_first_not_of(" \t") != std::string_view::npos) last = in.line_number();
  return last - 2 - kFormFactorRows;
}

// Whether the rows read cleanly as `rows` cross-section rows.
bool reads_as(const std::string& path, int rows) {
  if (rows < 2 || rows > kMaxPhantomRows) return false;
  try {
    InputFile in(path);
    in.next_line();
    in.next_line();
    read_phantom_rows(in, rows);
    return true;
  } catch (const InputError&) {
    return false;
  }
}

}  // namespace

PhantomTable read_phantom_table(const std::string& path) {
  static const EditFormat count_format("(I3)");
  static const EditFormat unused_format("(F9.6)");
  InputFile in(path);
  const float n = in.read_record(count_format)[0].number;
  if (n < 2 || n > kMaxPhantomRows) {
    throw InputError(path, 1,
                     "row count must be 2 to 25, not " + std::to_string(static_cast<int>(n)));
  }
  const int stated = static_cast<int>(n);
  in.read_record(unused_format);
  try {
    return read_phantom_rows(in, stated);
  } catch (const InputError&) {
    // A wrong count shows as a bad number where the two kinds of rows meet;
    // named as what it is when the file reads with the count its length gives.
    const int found = rows_before_form_factors(path);
    if (found != stated && reads_as(path, found))
      throw InputError(path, 1,
                       "the row count says " + std::to_string(stated) + ", but " +
                           std::to_string(found) + " rows follow before the " +
                           std::to_string(kFormFactorRows) + " form-factor rows");
    throw;
  }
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
  // Once the file has read whole; rows out of order, or shifted by a line,
  // give numbers that look sound. Row i stands on line i.
  for (int i = 2; i <= kBins; ++i)
    if (!(t.energy[i] > t.energy[i - 1]))
      throw InputError(path, i,
                       "the energies must rise from row to row (row i is the bin of 0.5*i keV)");
  return t;
}

}  // namespace

BinArrayF read_mu_en_air(const std::string& path) { return read_mu_en_air_rows(path).value; }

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
