#pragma once
// Small integer ids that do not mix: a station id passed where an entry id is wanted does not
// compile. Each id is its number and nothing more, so it costs what the bare integer costs.

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace velquon {

template <typename Tag, std::signed_integral Rep>
class StrongId {
 public:
  using Value = Rep;

  constexpr StrongId() = default;  // no id: -1
  constexpr explicit StrongId(Rep value) : value_(value) {}

  [[nodiscard]] constexpr Rep value() const { return value_; }
  // The position of what it names in its table; only for a valid id.
  [[nodiscard]] constexpr std::size_t index() const { return static_cast<std::size_t>(value_); }
  [[nodiscard]] constexpr bool valid() const { return value_ >= 0; }

  // Written out: clang-tidy 14 misreads a defaulted three-way comparison as comparing a pointer to 0.
  friend constexpr bool operator==(StrongId a, StrongId b) { return a.value_ == b.value_; }
  friend constexpr bool operator<(StrongId a, StrongId b) { return a.value_ < b.value_; }
  friend constexpr bool operator>(StrongId a, StrongId b) { return b < a; }
  friend constexpr bool operator<=(StrongId a, StrongId b) { return !(b < a); }
  friend constexpr bool operator>=(StrongId a, StrongId b) { return !(a < b); }

 private:
  Rep value_ = -1;
};

// Stations numbered in scan order of their first entry.
using StationId = StrongId<struct StationIdTag, std::int16_t>;
// Entries of all lines numbered line by line in fill order, each line's from its index 0: up to
// 2^31 of them.
using EntryId = StrongId<struct EntryIdTag, std::int32_t>;
// A line's position in the fill order: a city's feed folds into hundreds or thousands of lines.
using LineSlot = StrongId<struct LineSlotTag, std::int32_t>;

}  // namespace velquon
