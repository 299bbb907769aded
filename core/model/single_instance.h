// Marker for the three records that exist once (game, menus, sysrec). As the
// last member it makes copying the record a compile error, while moving stays
// allowed so that a record can be reset by assigning a fresh value to it.
// It takes no space and keeps the record an aggregate.
#pragma once

struct single_instance {
  single_instance() = default;
  single_instance(const single_instance&) = delete;
  single_instance& operator=(const single_instance&) = delete;
  single_instance(single_instance&&) = default;
  single_instance& operator=(single_instance&&) = default;
};
