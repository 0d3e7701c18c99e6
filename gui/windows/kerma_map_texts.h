#pragma once
// The map button's messages in the two editions.
#include <QString>

#include "model/edition_texts.h"

namespace gui {

class HelperPrograms;
namespace kerma_map {
struct FineGrid;
}

// The map button's messages, in the edition's language.
struct KermaMapMessages {
  QString stillComing;      // no "F2B.dat" yet, gridfine still working
  QString gridfineStopped;  // gridfine outlasted the wait and was ended; %1 the wait in s
  QString missing;          // no "F2B.dat", and no gridfine working on it
  QString gridfineFailed;   // no "F2B.dat": gridfine failed; %1 how it ended (programEndText)
  QString notAFile;         // "F2B.dat" is a folder or another file that is no plain file
  QString unreadable;       // not 201 x 201 numbers
  QString unreadableLine;   // added to unreadable: %1 the line of the first bad number
  QString noPositiveValue;
};
// What the map button says of a refined grid it cannot draw; an absent one
// is told apart by what `programs` knows of gridfine.
QString fineGridProblemText(Edition edition, const kerma_map::FineGrid& grid,
                            const HelperPrograms& programs);

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<KermaMapMessages> kKermaMapMessageList[] = {
    {&KermaMapMessages::stillComing},    {&KermaMapMessages::gridfineStopped},
    {&KermaMapMessages::missing},        {&KermaMapMessages::gridfineFailed},
    {&KermaMapMessages::notAFile},       {&KermaMapMessages::unreadable},
    {&KermaMapMessages::unreadableLine}, {&KermaMapMessages::noPositiveValue},
};

template <>
struct EditionTable<KermaMapMessages> {
  static KermaMapMessages japanese();
  static KermaMapMessages english();
  static constexpr const auto& texts = kKermaMapMessageList;
};

}  // namespace gui
