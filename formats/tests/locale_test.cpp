// The files' numbers keep their decimal point whatever the locale: the
// windowed program runs under the user's locale, and a decimal-comma
// locale must neither write "1,5" nor read "2.5" as 2.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/edit_format.h"
#include "formats/windowed_io.h"

namespace formats {
namespace {

// A German locale built into a private folder (nothing of the machine's
// configuration changes); skipped where the locale sources are missing.
class DecimalCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path sources = "/usr/share/i18n/locales/de_DE";
    if (!std::filesystem::exists(sources)) GTEST_SKIP() << "no locale sources (package locales)";
    char pattern[] = "/tmp/formats_locale_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no temporary folder";
    folder_ = pattern;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8";
    ::setenv("LOCPATH", folder_.c_str(), 1);
    if (::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not usable";
    ASSERT_STREQ(::localeconv()->decimal_point, ",");
  }
  void TearDown() override {
    ::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(DecimalCommaLocale, NumbersKeepTheirPoint) {
  EXPECT_EQ(leading_numeric_value("2.5"), 2.5);
  EXPECT_EQ(leading_numeric_value(" 0.125E+01 cm"), 1.25);
  EXPECT_EQ(plain_number(1.25), " 1.25");
  EXPECT_EQ(plain_number(-0.5), "-0.5");
  EXPECT_EQ(picture_format(0.1234567, "0.00000"), "0.12346");
  EXPECT_EQ(picture_format(1234567, "0.000E+00"), "1.235E+06");

  FreeReader reader(" .5000E-02, 0.75\r\n1.5\r\n", "test");
  EXPECT_EQ(reader.number(), 0.005);
  EXPECT_EQ(reader.number(), 0.75);
  EXPECT_EQ(reader.number(), 1.5);

  const EditFormat f("(F6.1,E11.4)");
  const std::vector<ReadValue> values = read_fields(f, "  80.5 0.1234E+02");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].number, 80.5f);
  EXPECT_EQ(values[1].number, 12.34f);
  EXPECT_EQ(format_fixed(80.5f, 6, 1), "  80.5");
  EXPECT_EQ(format_exponent(12.34f, 11, 4), "  .1234E+02");
}

}  // namespace
}  // namespace formats
