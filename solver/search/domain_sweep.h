// Domain sweep: the angle of the neutral axis turned in fixed steps, four
// sectors of 15 points with the load point at the corners of the grid box;
// each point's offset balances N (offset_search.h).
#pragma once
#include "solver/search/offset_search.h"

namespace rz::search_detail {

// The 60 points of one step into st.domain; out takes the last point.
void domainSweep(Trial& tr, StepResult& out);

}  // namespace rz::search_detail
