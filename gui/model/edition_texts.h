#pragma once
// The list of an edition table's texts, kept beside the table's struct. A
// test holds the two editions side by side through it, so a text one
// edition has and the other forgot is found; a text one edition leaves
// empty on purpose says so here, with the reason.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <variant>

#include "model/edition.h"

namespace gui {

template <class Texts>
struct EditionText {
  std::variant<QString Texts::*, QStringList Texts::*> member;
  Edition emptyIn = Edition::None;  // the edition that has no such text
  const char* why = nullptr;        // why it has none
};

// True when `list` names every member of `Texts` once, and gives a reason
// for each text meant to be empty. Every member is a QString or a
// QStringList, both of one size, so a member left off shows in the size.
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
