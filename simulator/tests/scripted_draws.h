#pragma once
// A generator that hands out chosen numbers, to drive one branch of a
// sampler or a history and to see how many numbers it takes.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace photrak::testing {

class ScriptedDraws {
 public:
  ScriptedDraws(std::initializer_list<float> values) : values_(values) {}

  float Draw() {
    if (next_ < values_.size()) return values_[next_++];
    ++overrun_;
    return 0.5f;
  }
  std::size_t used() const { return next_; }
  std::size_t overrun() const { return overrun_; }
  bool all_used() const { return next_ == values_.size() && overrun_ == 0; }

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
  std::size_t overrun_ = 0;
};

}  // namespace photrak::testing
