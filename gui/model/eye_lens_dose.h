#pragma once
// The eye-lens computation without its window: the total lead thickness,
// and the conversion factor D3mm/Kair of a lead-filtered spectrum (the
// lead transmission averaged over a spectrum is in lead_shield.h).
#include <optional>

#include "model/bins.h"

namespace gui {

// Lead in front of the eye, in cm: glasses and protection (both in mm of
// lead) add before any attenuation is computed.
double totalLeadThickness(double glassesMm, double protectionMm);

// D3mm/Kair of `spectrum` behind `thicknessCm` of lead: the dose-weighted
// sum over the air-kerma-weighted sum of the filtered bins, which depends
// only on the spectrum's shape. The filtered spectrum goes to `shielded`.
// Empty when no bin reaches the eye (the air kerma sum is 0) or the ratio
// is not a finite number.
std::optional<double> kermaToDose3mm(const BinArray& spectrum, const BinArray& muLead,
                                     double thicknessCm, const BinArray& airKermaCoeff,
                                     const BinArray& dose3mmCoeff, BinArray& shielded);

}  // namespace gui
