#pragma once
// Time zone names as a network keeps them for the feeds written from it.

#include <string_view>

namespace velquon {

// Whether the text is a time zone of the IANA database ("America/New_York", "Etc/UTC"), as ICU
// knows them.
[[nodiscard]] bool IsTimeZoneName(std::string_view name);

}  // namespace velquon
