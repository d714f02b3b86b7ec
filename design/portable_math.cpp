#include "design/portable_math.h"

#include <array>
#include <cmath>
#include <limits>

namespace ostrevo::design {

namespace {

// ln 2 in two parts, the first with its low 11 bits zero, so that k × Ln2High
// is exact for every exponent k a double has (Cody and Waite's reduction).
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;
constexpr double InvLn2 = 1.44269504088896338700e+00;
constexpr double InvSqrt2Pi = 0.398942280401432677940;

} // namespace

double PortableLog(double x) {
    if (!(x > 0)) {
        return x == 0 ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::quiet_NaN();
    }
    if (x == std::numeric_limits<double>::infinity()) {
        return x;
    }
    int exponent = 0;
    double m = std::frexp(x, &exponent); // x = m × 2^exponent, 0.5 <= m < 1
    // √½ <= m < √2 keeps f = (m − 1)/(m + 1) within ±0.1716, where the
    // series 2·(f + f³/3 + f⁵/5 + …) reaches double precision by f²¹.
    if (m < 0.70710678118654752440) {
        m *= 2;
        --exponent;
    }
    const double f = (m - 1) / (m + 1);
    const double f2 = f * f;
    double sum = 0;
    for (int n = 21; n >= 3; n -= 2) {
        sum = (sum + 1.0 / n) * f2;
    }
    const double logM = 2 * f + 2 * f * sum;
    const double k = exponent;
    return k * Ln2High + (logM + k * Ln2Low);
}

double PortableExp(double x) {
    if (x != x) {
        return x;
    }
    if (x > 709.78) {
        return std::numeric_limits<double>::infinity();
    }
    if (x < -745.2) {
        return 0;
    }
    // x = k·ln 2 + r with |r| <= ln 2 / 2; e^r by its Taylor series, whose
    // 14th term is below 2^-53 there.
    const double k = std::floor(x * InvLn2 + 0.5);
    const double r = (x - k * Ln2High) - k * Ln2Low;
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 14; ++n) {
        term = term * r / n;
        sum += term;
    }
    // ldexp in two steps: 2^k alone may leave the doubles where the result does not.
    const int ki = static_cast<int>(k);
    return std::ldexp(std::ldexp(sum, ki / 2), ki - ki / 2);
}

double NormalDensity(double x) {
    return InvSqrt2Pi * PortableExp(-0.5 * x * x);
}

double NormalCdf(double x) {
    if (x != x) {
        return x;
    }
    if (x < -38) {
        return 0;
    }
    if (x > 38) {
        return 1;
    }
    const double a = x < 0 ? -x : x;
    double tail = 0; // Φ(−a)
    if (a < 3) {
        // ∫₀ᵃ φ by Simpson's rule on 4000 steps per unit: its own error,
        // a·h⁴·max|φ⁗|/180, is under 1e-16; the sum's rounding stays under 1e-14.
        const int steps = 2 * (static_cast<int>(a * 2000) + 1);
        const double h = a / steps;
        double sum = NormalDensity(0) + NormalDensity(a);
        for (int i = 1; i < steps; ++i) {
            sum += (i % 2 == 1 ? 4 : 2) * NormalDensity(i * h);
        }
        tail = 0.5 - sum * h / 3;
    } else {
        // The tail's continued fraction (Laplace), φ(a) / (a + 1/(a + 2/(a + 3/…)));
        // 200 levels converge to double precision from a = 3 on.
        double fraction = a;
        for (int n = 200; n >= 1; --n) {
            fraction = a + n / fraction;
        }
        tail = NormalDensity(a) / fraction;
    }
    return x < 0 ? tail : 1 - tail;
}

double NormalQuantile(double p) {
    if (!(p > 0)) {
        return -std::numeric_limits<double>::infinity();
    }
    if (!(p < 1)) {
        return std::numeric_limits<double>::infinity();
    }
    static constexpr std::array<double, 6> a = {-3.969683028665376e+01, 2.209460984245205e+02,
                                                -2.759285104469687e+02, 1.383577518672690e+02,
                                                -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr std::array<double, 5> b = {-5.447609879822406e+01, 1.615858368580409e+02,
                                                -1.556989798598866e+02, 6.680131188771972e+01,
                                                -1.328068155288572e+01};
    static constexpr std::array<double, 6> c = {-7.784894002430293e-03, -3.223964580411365e-01,
                                                -2.400758277161838e+00, -2.549732539343734e+00,
                                                4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr std::array<double, 4> d = {7.784695709041462e-03, 3.224671290700398e-01,
                                                2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double low = 0.02425;
    const auto tail = [&](double q) {
        const double s = std::sqrt(-2 * PortableLog(q));
        return (((((c[0] * s + c[1]) * s + c[2]) * s + c[3]) * s + c[4]) * s + c[5]) /
               ((((d[0] * s + d[1]) * s + d[2]) * s + d[3]) * s + 1);
    };
    if (p < low) {
        return tail(p);
    }
    if (p > 1 - low) {
        return -tail(1 - p);
    }
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

} // namespace ostrevo::design
