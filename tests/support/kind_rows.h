// The check of a family's kind table against the built kinds of its group files: every row
// names a kind of the family's list once, its class is named after the keyword (the keyword with
// a capital after the family's class prefix), the table holds the row at that number, and every
// other number creates nothing.
#pragma once

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/kind_table.h"

namespace kindrows {

// The class name of an object's dynamic type, without its namespaces.
template <typename Object>
std::string ClassName(const Object& object) {
  int status = 0;
  char* full = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && full != nullptr ? full : typeid(object).name();
  std::free(full);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename Object, typename Params, size_t N>
void ExpectGroupsMatchTable(std::initializer_list<GKindGroup<GKindRow<Object, Params>>> groups,
                            const char* const (&names)[N],
                            const GKindRow<Object, Params>& (*table)(int),
                            const std::string& classPrefix) {
  std::set<int> built;
  for (const auto& group : groups) {
    for (const auto& row : group) {
      SCOPED_TRACE(row.keyword);
      int number = -1;
      for (size_t n = 1; n < N; ++n) {
        if (std::strcmp(names[n], row.keyword) == 0) number = static_cast<int>(n);
      }
      ASSERT_GT(number, 0) << "not a kind of the list";
      EXPECT_TRUE(built.insert(number).second) << "listed twice";
      const auto& held = table(number);
      EXPECT_STREQ(held.keyword, row.keyword);
      EXPECT_EQ(held.create, row.create);
      EXPECT_EQ(held.loadImages, row.loadImages);
      EXPECT_EQ(held.freeImages, row.freeImages);
      ASSERT_NE(row.create, nullptr);
      EXPECT_NE(row.loadImages, nullptr);
      EXPECT_NE(row.freeImages, nullptr);
      std::unique_ptr<Object> made(row.create());
      ASSERT_NE(made, nullptr);
      std::string capital = row.keyword;
      capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
      EXPECT_EQ(ClassName(*made), classPrefix + capital);
    }
  }
  for (int number = 0; number < static_cast<int>(N); ++number) {
    EXPECT_STREQ(table(number).keyword, names[number]);
    if (built.count(number) == 0) {
      EXPECT_EQ(table(number).create, nullptr) << names[number];
    }
  }
  for (const int outside : {-1, static_cast<int>(N)}) {
    EXPECT_EQ(table(outside).keyword, nullptr) << outside;
    EXPECT_EQ(table(outside).create, nullptr) << outside;
  }
}

}  // namespace kindrows
