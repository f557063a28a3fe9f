#pragma once

#include <string>

namespace delver {

// The shortest decimal text that reads back as the same number, without a trailing ".0":
// 21.5, 100, -0, 1e-05, 3.4028235e+38. A float keeps its own digits (0.1f reads 0.1), never
// those of the float widened to a double. Plain digits from 0.0001 up to 2^24 (float) or 2^53
// (double), where every integer is still exact; exponent form outside. "NaN", "∞" and "-∞" for
// the values that are no numbers.
std::string floatText(float value);
std::string floatText(double value);

}  // namespace delver
