#pragma once
// The result now loaded, as one value: a load replaces it whole, in one
// step, and tells the windows that show it, so that no window shows part
// of one result beside part of another.
#include <QObject>
#include <QString>

#include "model/result_load.h"

namespace gui {

class CurrentResult : public QObject {
  Q_OBJECT
 public:
  // All zeros, with no name, until the first load.
  const LoadedResult& values() const { return values_; }
  // The result file's name as the results list shows it.
  const QString& fileName() const { return fileName_; }
  bool isLoaded() const { return loads_ > 0; }
  // Counts the loads: what was drawn for one load is not the next one's.
  int loads() const { return loads_; }

  void replace(LoadedResult values, QString fileName);

 signals:
  // Another result was loaded; the values and name are already the new ones.
  void replaced();

 private:
  LoadedResult values_;
  QString fileName_;
  int loads_ = 0;
};

}  // namespace gui
