// Names the cases of a parameterised suite after their printed values (each case
// type's PrintTo), so that a failing test's name says which case it was. Test names
// take letters, digits and underscores only: a minus sign becomes 'm', any other
// character '_'.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct PrintedName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    for (const char c : ::testing::PrintToString(info.param)) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        name += c;
      } else {
        name += c == '-' ? 'm' : '_';
      }
    }
    return name;
  }
};
