#pragma once
// The console programs the windowed program starts, by their bare names,
// and how long it waits for the one it needs at once.
namespace gui {

inline constexpr const char* kAlucalc = "alucalc";    // after every spectrum, hidden
inline constexpr const char* kPhotrak = "photrak";    // from the start dialog, in a terminal
inline constexpr const char* kGridfine = "gridfine";  // after a result is loaded, hidden

// alucalc itself takes milliseconds.
inline constexpr int kAlucalcWaitMs = 10000;
// gridfine takes well under a second; the map button waits no longer than
// this for it.
inline constexpr int kGridfineWaitMs = 10000;

}  // namespace gui
