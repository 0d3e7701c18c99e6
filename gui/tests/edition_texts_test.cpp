// The edition tables hold every text in both editions: a text one edition
// has and the other lacks is a forgotten one, unless the table's list says
// that edition has none on purpose.
#include "model/edition_texts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "model/messages.h"
#include "windows/eye_lens_window.h"
#include "windows/kerma_map_texts.h"
#include "windows/main_input_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/spectrum_window.h"

namespace gui {
namespace {

// A list of lines with nothing in them is as missing as no list.
bool missing(const QString& text) { return text.isEmpty(); }
bool missing(const QStringList& lines) { return lines.join(QString()).isEmpty(); }
std::string shown(const QString& text) { return text.toStdString(); }
std::string shown(const QStringList& lines) {
  return lines.join(QStringLiteral(" / ")).toStdString();
}

// Each text of `list` is in both editions of `table` but in the edition the
// list names as having none, where it is missing.
template <class Texts, std::size_t N>
void expectBothEditions(Texts (*table)(Edition), const EditionText<Texts> (&list)[N]) {
  const Texts japanese = table(Edition::Japanese);
  const Texts english = table(Edition::English);
  for (std::size_t k = 0; k < N; ++k) {
    std::visit(
        [&](auto member) {
          const auto& ja = japanese.*member;
          const auto& en = english.*member;
          SCOPED_TRACE("text " + std::to_string(k) + ": Japanese \"" + shown(ja) +
                       "\", English \"" + shown(en) + "\"" +
                       (list[k].why ? std::string(", meant empty: ") + list[k].why : ""));
          EXPECT_EQ(missing(ja), list[k].emptyIn == Edition::Japanese) << "Japanese";
          EXPECT_EQ(missing(en), list[k].emptyIn == Edition::English) << "English";
        },
        list[k].member);
  }
}

template <class Texts>
void expectBothEditions() {
  SCOPED_TRACE(typeid(Texts).name());
  expectBothEditions(editionTexts<Texts>, EditionTable<Texts>::texts);
}

// Every table the windows take their texts from, through the one list of
// them: a table the list leaves out cannot be used.
template <class... Texts>
void expectEveryTable(TableList<Texts...>) {
  (expectBothEditions<Texts>(), ...);
}

TEST(EditionTexts, EveryTableHasEachTextInBothEditionsButWhereMeantEmpty) {
  expectEveryTable(EditionTables{});
}

// A table of two texts, the lines meant to be missing in English.
struct TwoTexts {
  QString word;
  QStringList lines;
};
constexpr EditionText<TwoTexts> kTwoTextList[] = {
    {&TwoTexts::word}, {&TwoTexts::lines, Edition::English, "no lines in English"}};
static_assert(listsEveryText(kTwoTextList));

// The list must name each member once, and say why a text is meant empty.
constexpr EditionText<TwoTexts> kWordLeftOff[] = {{&TwoTexts::lines}};
constexpr EditionText<TwoTexts> kWordTwice[] = {{&TwoTexts::word}, {&TwoTexts::word}};
constexpr EditionText<TwoTexts> kNoReason[] = {{&TwoTexts::word},
                                               {&TwoTexts::lines, Edition::English}};
static_assert(!listsEveryText(kWordLeftOff));
static_assert(!listsEveryText(kWordTwice));
static_assert(!listsEveryText(kNoReason));

// A member that is not a text is found as such, also one as long as a text.
struct WithACount {
  QString word;
  int count;
};
struct WithCounts {
  QString word;
  QList<int> counts;
};
static_assert(holdsOnlyTexts<TwoTexts>());
static_assert(!holdsOnlyTexts<WithACount>());
static_assert(!holdsOnlyTexts<WithCounts>());

const TwoTexts kJapanese{QStringLiteral("語"), {QStringLiteral("行")}};
const TwoTexts kEnglish{QStringLiteral("word"), {}};

TwoTexts kept(Edition e) { return e == Edition::Japanese ? kJapanese : kEnglish; }
TwoTexts wordForgotten(Edition e) { return e == Edition::Japanese ? kJapanese : TwoTexts{}; }
TwoTexts blankLines(Edition e) {
  return e == Edition::Japanese ? TwoTexts{kJapanese.word, {QString()}} : kEnglish;
}
TwoTexts meantEmptyFilled(Edition e) {
  return e == Edition::Japanese ? kJapanese : TwoTexts{kEnglish.word, {QStringLiteral("line")}};
}

TEST(EditionTexts, AForgottenTextOrAFilledOneMeantEmptyIsFound) {
  expectBothEditions(kept, kTwoTextList);
  struct Case {
    TwoTexts (*table)(Edition);
    const char* edition;  // the one found wanting
  };
  const Case cases[] = {
      {wordForgotten, "English"}, {blankLines, "Japanese"}, {meantEmptyFilled, "English"}};
  for (const Case& c : cases)
    EXPECT_NONFATAL_FAILURE(expectBothEditions(c.table, kTwoTextList), c.edition);
}

}  // namespace
}  // namespace gui
