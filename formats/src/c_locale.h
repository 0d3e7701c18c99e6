#pragma once
// The files' numbers always have a decimal point. The windowed program
// runs under the user's locale (Qt sets it at start-up), where the C
// library would read and write a decimal comma; conversions are made under
// the C locale for the current thread instead.
#include <locale.h>

namespace formats::detail {

class CNumericLocale {
 public:
  CNumericLocale() : previous_(c_locale() ? ::uselocale(c_locale()) : nullptr) {}
  ~CNumericLocale() {
    if (previous_) ::uselocale(previous_);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  static locale_t c_locale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
};

}  // namespace formats::detail
