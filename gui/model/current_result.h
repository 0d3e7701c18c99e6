#pragma once
// The result now loaded, as one value: a load replaces it whole, in one
// step, and tells the windows that show it, so that no window shows part
// of one result beside part of another. Its refined map belongs to it too:
// a map read for one load is never kept for the next.
#include <QObject>
#include <QString>
#include <memory>

#include "model/bins.h"
#include "model/result_load.h"

namespace gui {

// The refined kerma grid as the map shows it.
struct RefinedMap {
  KermaMapArray KermaMap{};  // [b][a], percent of KermaMapMax
  double KermaMapMax = 0;    // Gy per Gy of entrance air kerma
};

class CurrentResult : public QObject {
  Q_OBJECT
 public:
  // All zeros, with no name, until the first load.
  const LoadedResult& values() const { return values_; }
  // The result file's name as the results list shows it.
  const QString& fileName() const { return fileName_; }
  bool isLoaded() const { return loads_ > 0; }
  // Counts the loads: a step that yields or waits holds the count it began
  // with and finds out so whether the result was replaced meanwhile.
  int loads() const { return loads_; }

  // ResultFocusSurfaceDistance and ResultFieldShortAxis (cm): where the
  // map's beam edges start and how wide they open.
  double focusSurfaceDistance() const { return values_.conditions[2]; }
  double fieldShortAxis() const { return values_.conditions[4]; }

  // The map read for this result, none before the map button has read one.
  const RefinedMap* refinedMap() const { return refinedMap_.get(); }
  // Keeps `map` as the refined map of load number `load`; false, keeping
  // nothing, when another result was loaded since.
  bool keepRefinedMap(int load, std::unique_ptr<RefinedMap> map);

  void replace(LoadedResult values, QString fileName);

 signals:
  // Another result was loaded; the values and name are already the new ones.
  void replaced();

 private:
  LoadedResult values_;
  QString fileName_;
  int loads_ = 0;
  std::unique_ptr<RefinedMap> refinedMap_;
};

}  // namespace gui
