#pragma once
// Member-by-member equality for the settings structs: each struct lists its
// members once in tieAll(), in declaration order.

#include <tuple>

#define VEX_PARAMDEF_TIE_EQ(T)                                                                               \
  bool operator==(const T& o) const { return tieAll() == o.tieAll(); }                                       \
  bool operator!=(const T& o) const { return !(*this == o); }
