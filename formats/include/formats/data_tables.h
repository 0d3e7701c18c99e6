#pragma once
// Readers of the seven data tables. Row i of every 300-row table is energy
// bin i whatever energy it stores; only the phantom table is looked up by
// its energies.
#include <array>
#include <string>

#include "formats/work_files.h"

namespace formats {

// The tables' names in the working folder. tools/run.sh reads them from
// these lines.
inline constexpr const char* kPhantomTableName = "ICRUSoft.dat";
inline constexpr const char* kMuEnAirTableName = "MU_en2016.dat";
inline constexpr const char* kAluminumTableName = "Aluminum.atc";
inline constexpr const char* kTungstenTableName = "Tungsten.dat";
inline constexpr const char* kCopperTableName = "Copper.dat";
inline constexpr const char* kLeadTableName = "Pb.csv";
inline constexpr const char* kDoseTableName = "d-DperK.dDk";
inline constexpr const char* kDataTableNames[] = {
    kPhantomTableName, kMuEnAirTableName, kAluminumTableName, kTungstenTableName,
    kCopperTableName,  kLeadTableName,    kDoseTableName};

inline constexpr int kMaxPhantomRows = 25;
inline constexpr int kFormFactorRows = 45;

// "ICRUSoft.dat", read by columns. Energies are converted to keV.
struct PhantomTable {
  int rows = 0;
  // [r] for r = 1..rows: energy (keV), coherent, incoherent, photoelectric (1/cm)
  std::array<std::array<float, 4>, kMaxPhantomRows + 1> cross_sections{};
  // [r] for r = 1..45: x (1/Angstrom), cumulative form factor F, S(x)
  std::array<std::array<float, 3>, kFormFactorRows + 1> form_factor{};
};
// Throws InputError also for a row count outside 2..25, and names line 1
// for a count that differs from the rows the file holds (as its length
// tells, when the file reads cleanly with those).
PhantomTable read_phantom_table(const std::string& path);

// The 300-row tables the console programs read by columns. Row i is bin i,
// so the energies the rows store (column 1) must rise from row to row; a
// row whose energy does not is an InputError of its line.

// "MU_en2016.dat": column 2 per bin.
BinArrayF read_mu_en_air(const std::string& path);

// Such a table with the energy each row stores.
struct BinTableRows {
  BinArrayF energy{};
  BinArrayF value{};  // column 2
};
BinTableRows read_mu_en_air_rows(const std::string& path);
BinTableRows read_aluminum_rows(const std::string& path);

// Windowed program, free-format.
// "Tungsten.dat", "Aluminum.atc", "Copper.dat": number 2 of each record.
BinArrayD read_attenuation_table(const std::string& path);
// "Pb.csv": density times number 2 of each record.
BinArrayD read_lead_table(const std::string& path);
// "d-DperK.dDk": numbers 2 and 3 of each record.
struct DoseTable {
  BinArrayD air_kerma{};
  BinArrayD dose_3mm{};
};
DoseTable read_dose_table(const std::string& path);

}  // namespace formats
