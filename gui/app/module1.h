#pragma once
// Module1: the variables that several windows share (one set for both
// editions; a variable never set counts as 0) and the table loader and
// spectrum model procedures.
#include <array>

class QComboBox;

namespace gui {

class App;

inline constexpr int kBins = 300;       // energy bins, bin i is 0.5*i keV
inline constexpr int kAngleSlots = 9;   // scattering angles 30..150 degrees
inline constexpr int kMapPoints = 201;  // refined kerma map, points per side

using BinArray = std::array<double, kBins + 1>;  // element 0 unused
using AngleArray = std::array<double, kAngleSlots + 1>;
using KermaMapArray = std::array<std::array<double, kMapPoints + 1>, kMapPoints + 1>;

struct Module1 {
  // Start window and main input windows.
  int Edition = 0;        // 1 Japanese, 2 English
  int Rectification = 0;  // 1 constant potential, 2 three-phase 12-peak, 3 single-phase
  int GeometryFlipped = 0;

  // Attenuation tables (1/cm) and the spectrum model.
  BinArray MuTungsten{};
  BinArray MuAluminum{};
  BinArray MuCopper{};
  BinArray MuLead{};
  BinArray IncidentSpectrum{};
  BinArray PhaseSpectrum{};
  bool TablesRead = false;  // all four tables of the last LoadTables were read

  // Simulation start.
  double PhantomThickness = 0;
  double FocusSurfaceDistance = 0;
  double FieldLongAxis = 0;
  double FieldShortAxis = 0;
  double HistoryCount = 0;

  // Loaded result file: [angle j][bin i].
  std::array<BinArray, kAngleSlots + 1> ScatterSpectra{};
  std::array<BinArray, kAngleSlots + 1> ScatterSpectraRaw{};
  AngleArray AngleKerma{};
  AngleArray ScatterMax{};
  double ScatterMaxAll = 0;
  double ResultFocusSurfaceDistance = 0;
  double ResultFieldShortAxis = 0;

  // Air-kerma map: KermaMap[b][a], b lateral, a axial, 1..201.
  KermaMapArray KermaMap{};
  double KermaMapMax = 0;
  int MapFlipped = 0;
  bool KermaMapBusy = false;  // a map button run is inside its yields

  // Eye-lens dose tables.
  BinArray AirKermaCoeff{};
  BinArray Dose3mmCoeff{};
  BinArray DoseMuLead{};
};

// Reads the four attenuation tables and fills the angle list of the
// edition's results window and the glasses list of the eye-lens window.
// A table that cannot be read is reported; the tables keep what they held.
void LoadTables(App& app);

// The spectrum button: reads the edition's main window, computes the
// incident spectrum, writes "B_SPCTL.dat", starts alucalc and draws the
// spectrum window. Returns false when it refused or failed (reported).
bool ComputeSpectrum(App& app);

// The scattering-angle list of the results windows ("90" shown) and the
// glasses list of the eye-lens window ("0" shown), as LoadTables and a
// newly created window fill them.
void FillAngleList(QComboBox& list);
void FillGlassesList(QComboBox& list);

}  // namespace gui
