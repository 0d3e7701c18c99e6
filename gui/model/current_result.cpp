/*
 * Holds the loaded result and accepts a refined map only for the load it was read for.
 */
#include "model/current_result.h"

namespace gui {

bool CurrentResult::keepRefinedMap(int load, std::unique_ptr<RefinedMap> map) {
  if (load != loads_) return false;
  refinedMap_ = std::move(map);
  return true;
}

void CurrentResult::replace(LoadedResult values, QString fileName) {
  values_ = std::move(values);
  fileName_ = std::move(fileName);
  // The old map goes before the count rises, so no map of the previous result survives.
  refinedMap_.reset();
  ++loads_;
  emit replaced();
}

}  // namespace gui
