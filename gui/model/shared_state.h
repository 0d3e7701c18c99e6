#pragma once
// The variables that several windows share (Module1's variables): one set
// for both editions; a variable never set counts as 0. They keep the names
// the system gives them.
#include <array>

#include "model/bins.h"
#include "model/edition.h"

namespace gui {

struct SharedState {
  // Start window and main input windows.
  gui::Edition Edition = gui::Edition::None;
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
  bool ResultLoadBusy = false;  // a load of either edition is inside its yield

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

}  // namespace gui
