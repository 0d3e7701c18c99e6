#pragma once

namespace gui {

// The edition chosen on the start window. The main input, results and
// simulation start windows exist once per edition; the other windows are
// shared and in English.
enum class Edition { None = 0, Japanese = 1, English = 2 };

}  // namespace gui
