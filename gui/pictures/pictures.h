#pragma once
// The pictures that come with the windows, drawn in code as vector
// pictures: the start window's example map and puppy, the main windows'
// icons, the geometry drawings and the phantom sketch.
#include <QIcon>
#include <QPicture>

namespace gui::pictures {

QPicture exampleMap();               // 533 x 415, start window
QPicture puppy();                    // 32 x 32, start window
QPicture memoNote();                 // 32 x 32, Japanese main window
QPicture pennant();                  // 32 x 32, English main window
QPicture flower();                   // 32 x 32, beside the results button
QPicture geometry(bool upsideDown);  // 466 x 621, geometry window
QPicture phantomSketch();            // 323 x 214, phantom window
QIcon spectrumIcon();                // window icon of the spectrum window
QIcon downArrow();                   // 32 x 32, the results window's lead-shield button

}  // namespace gui::pictures
