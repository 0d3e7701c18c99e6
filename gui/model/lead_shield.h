#pragma once
// Lead in front of a spectrum: the results window's shielded air kerma
// and the eye-lens dose both use this one sum.
#include "model/bins.h"

namespace gui {

// Sum over the bins of exp(-mu(i) t) times the bin of `spectrum`: for a
// spectrum whose bins sum to 1 (a raw scattered spectrum), the
// transmission of `thicknessCm` of lead averaged over its photons.
double leadTransmission(const BinArray& spectrum, const BinArray& muLead, double thicknessCm);

}  // namespace gui
