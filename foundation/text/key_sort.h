// The quicksort of the language tables: entries lo..hi of a table ordered by a
// text key in byte order, the middle entry as pivot, recursing into the lower
// part and looping over the upper one. Equal keys end up next to each other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// key_of(entry) gives the entry's key as a std::string_view.
template <class Table, class KeyOf>
void sort_by_key(Table& table, int32_t lo, int32_t hi, KeyOf key_of) {
  auto key_at = [&](int32_t k) -> std::string_view { return key_of(table[k]); };
  int32_t i = lo;
  do {
    // The pivot is copied: the swaps below move the entry it came from.
    const std::string pivot(key_at((lo + hi) / 2));
    i = lo;
    int32_t j = hi;
    do {
      while (key_at(i) < pivot) ++i;
      while (key_at(j) > pivot) --j;
      if (i <= j) {
        std::swap(table[i], table[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) sort_by_key(table, lo, j, key_of);
    lo = i;
  } while (i < hi);
}
