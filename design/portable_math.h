#pragma once

// The few transcendental functions the board statistics need, written with
// + − × ÷, sqrt and exact bit operations (frexp, ldexp, floor) only, so that
// every platform computes them to the same bits: the C library's log and
// exp differ between Linux, Windows and the page in their last digits, and
// a sampled figure that depends on them would too. The design library is
// compiled without contracted multiply-adds (-ffp-contract=off) for the
// same reason.
namespace ostrevo::design {

// The natural logarithm of a positive finite x, within a few ulp.
double PortableLog(double x);

// e to the power x, within a few ulp; 0 below -745, +inf above 709.
double PortableExp(double x);

// The standard normal distribution function Φ(x), absolute error under
// 1e-14; 0 and 1 beyond ±38.
double NormalCdf(double x);

// The standard normal density φ(x).
double NormalDensity(double x);

// The x with Φ(x) = p for 0 < p < 1, relative error under 1.2e-9
// (P. J. Acklam's rational approximation): finer than any tolerance a
// resistor is sold with.
double NormalQuantile(double p);

} // namespace ostrevo::design
