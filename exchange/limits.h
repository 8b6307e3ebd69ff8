// The sizes of the solver's tables, which bound what the exchange files may
// hold: the counts a 1.in may give, and the records a result file carries.
// Both programs take their limits from here.
#pragma once

namespace exchange {

inline constexpr int kMaxVertices = 99;   // outline vertices (the solver adds the closing row)
inline constexpr int kMaxBars = 100;
inline constexpr int kMaxStrips = 100;
inline constexpr int kMaxNd = 100;        // grid divisions per side: nd x nd concrete cells
inline constexpr int kSteps = 20;         // moment-curvature steps; eps2 steps of laws 7 and 8
inline constexpr int kDomainPoints = 60;  // points of one domain block in DOM.out

}  // namespace exchange
