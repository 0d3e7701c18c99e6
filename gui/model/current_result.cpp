#include "model/current_result.h"

namespace gui {

void CurrentResult::replace(LoadedResult values, QString fileName) {
  values_ = std::move(values);
  fileName_ = std::move(fileName);
  ++loads_;
  emit replaced();
}

}  // namespace gui
