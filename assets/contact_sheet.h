#pragma once

#include <string>
#include <vector>

#include "gen.h"

namespace gen {

// One PNG showing every picture of a folder on a checkerboard (so alpha reads), each scaled to
// fit its cell and labelled with its file name and size.
void WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<Out::Sheet>& pictures);

}  // namespace gen
