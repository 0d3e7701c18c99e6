#pragma once
// The eye-lens computation without its window: the total lead thickness,
// the conversion factor D3mm/Kair of a lead-filtered spectrum and the lead
// transmission averaged over the photons of a spectrum.
#include <optional>

#include "model/bins.h"

namespace gui {

inline constexpr double kCmPerMm = 0.1;  // cm per mm

// Lead in front of the eye, in cm: glasses and protection (both in mm of
// lead) add before any attenuation is computed.
double totalLeadThickness(double glassesMm, double protectionMm);

// exp(-mu * T) for a lead attenuation coefficient mu (1/cm) and a
// thickness T (cm).
double leadTransmission(double muPerCm, double thicknessCm);

// D3mm/Kair of `spectrum` behind `thicknessCm` of lead: the dose-weighted
// sum over the air-kerma-weighted sum of the filtered bins, which depends
// only on the spectrum's shape. The filtered spectrum goes to `shielded`.
// Empty when no bin reaches the eye (the air kerma sum is 0) or the ratio
// is not a finite number.
std::optional<double> kermaToDose3mm(const BinArray& spectrum, const BinArray& muLead,
                                     double thicknessCm, const BinArray& airKermaCoeff,
                                     const BinArray& dose3mmCoeff, BinArray& shielded);

// Sum over the bins of a spectrum of exp(-mu * T) times the bin: for a
// spectrum whose bins sum to 1, the transmission averaged over its photons.
double meanLeadTransmission(const BinArray& spectrum, const BinArray& muLead,
                            double thicknessCm);

}  // namespace gui
