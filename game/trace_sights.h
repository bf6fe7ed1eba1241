// What the trace of a walker level tells of the view beyond the counts: the enemies that show
// in it and the level's hints that can be read in it, so a report on the level can tell when a
// trap first shows or is announced, and when the man comes within its reach.
#pragma once

#include <vector>

#include "services/trace.h"

namespace tracesights {

// Every active enemy whose picture or hit box touches the view: its kind, where it was placed
// or made (homeX, homeY), its layer (1 drawn behind the scenery) and the two boxes in whole
// world pixels ("picture" as drawn, "hurts" what it can touch this tick), each left out when
// empty.
std::vector<TraceObject> Enemies();

// Every level hint whose middle lies in the view: its text-table entry and world place.
std::vector<TraceObject> Hints();

}  // namespace tracesights
