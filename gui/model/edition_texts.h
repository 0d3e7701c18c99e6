#pragma once
// Edition tables: a struct of the texts that differ between the Japanese
// and the English edition, written the one way below. Beside the struct,
// its EditionTable gives the texts of each edition and the list of them;
// through the list a test holds the two editions side by side, so a text
// one edition has and the other forgot is found; a text one edition leaves
// empty on purpose says so there, with the reason.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/edition.h"

namespace gui {

template <class Texts>
struct EditionText {
  std::variant<QString Texts::*, QStringList Texts::*> member;
  Edition emptyIn = Edition::None;  // the edition that has no such text
  const char* why = nullptr;        // why it has none
};

// Specialised beside each table's struct, after the list of its texts:
//   static Texts japanese();  static Texts english();  (its *_texts.cpp)
//   static constexpr const auto& texts = ...;  (that list)
template <class Texts>
struct EditionTable;

// Every edition table, by its struct (beside its window, or in
// messages.h). Its texts are reached only through editionTexts(), which
// refuses a table missing here, and the texts test checks each table here:
// so no table goes unchecked.
struct MainWindowTexts;
struct ResultsWindowTexts;
struct SimulationStartTexts;
struct KermaMapMessages;
struct SpectrumMessages;
struct EyeLensMessages;
struct SharedMessages;
struct FieldAxisNames;
template <class... Texts>
struct TableList {};
using EditionTables =
    TableList<MainWindowTexts, ResultsWindowTexts, SimulationStartTexts, KermaMapMessages,
              SpectrumMessages, EyeLensMessages, SharedMessages, FieldAxisNames>;

template <class Texts, class... Listed>
consteval bool listedIn(TableList<Listed...>) {
  return (std::is_same_v<Texts, Listed> || ...);
}

namespace detail {
// Becomes a text, and nothing else.
struct AnyText {
  operator QString() const;
  operator QStringList() const;
};
// Whether `Texts` takes an AnyText for each of its first members.
template <class Texts, std::size_t... I>
consteval bool takesAnyTexts(std::index_sequence<I...>) {
  return requires { Texts{(static_cast<void>(I), AnyText{})...}; };
}
}  // namespace detail

// True when every member of `Texts` is a text: a QString or a QStringList.
// Texts alone make the struct a whole number of texts long, and only a
// text takes an AnyText.
template <class Texts>
consteval bool holdsOnlyTexts() {
  static_assert(sizeof(QString) == sizeof(QStringList));
  if constexpr (sizeof(Texts) % sizeof(QString) != 0)
    return false;
  else
    return detail::takesAnyTexts<Texts>(
        std::make_index_sequence<sizeof(Texts) / sizeof(QString)>{});
}

// True when `list` names every member of `Texts` once, and gives a reason
// for each text meant to be empty. With only texts in `Texts`, all of one
// size, a member left off shows in the size.
template <class Texts, std::size_t N>
consteval bool listsEveryText(const EditionText<Texts> (&list)[N]) {
  static_assert(sizeof(QString) == sizeof(QStringList));
  if (sizeof(Texts) != N * sizeof(QString)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if ((list[i].emptyIn == Edition::None) != (list[i].why == nullptr)) return false;
    for (std::size_t j = i + 1; j < N; ++j)
      if (list[i].member == list[j].member) return false;
  }
  return true;
}

// The table's texts in the edition's language (English unless Japanese).
template <class Texts>
Texts editionTexts(Edition edition) {
  static_assert(listedIn<Texts>(EditionTables{}),
                "an edition table is listed in EditionTables, where the texts test finds it");
  static_assert(holdsOnlyTexts<Texts>(),
                "an edition table holds only texts: each member a QString or a QStringList");
  if constexpr (holdsOnlyTexts<Texts>())
    static_assert(listsEveryText(EditionTable<Texts>::texts),
                  "the list beside an edition table names each of its texts once, with the "
                  "reason for a text meant empty");
  return edition == Edition::Japanese ? EditionTable<Texts>::japanese()
                                      : EditionTable<Texts>::english();
}

// The text that says `problem`, from pairs of a problem and its text;
// empty for a problem no pair names (None).
template <class Problem, class... Pairs>
QString textOf(Problem problem, Problem named, const QString& text, const Pairs&... pairs) {
  if (problem == named) return text;
  if constexpr (sizeof...(pairs) == 0)
    return {};
  else
    return textOf(problem, pairs...);
}

}  // namespace gui
