// Families register themselves with the generator's table at start-up, so adding a family is
// adding one source file.
#pragma once

#include "gen.h"

namespace gen {

using FamilyFn = void (*)(Out&);

struct Family {
  const char* name;
  FamilyFn fn;
};

std::vector<Family>& Families();

struct RegisterFamily {
  RegisterFamily(const char* name, FamilyFn fn) { Families().push_back({name, fn}); }
};

}  // namespace gen

#define QEX_FAMILY(name, fn) static ::gen::RegisterFamily qexFamily_##fn(name, fn)
