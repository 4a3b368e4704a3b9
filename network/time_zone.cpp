/*
 * Accepts a name when ICU finds a canonical ID for it and knows it as a system zone, so custom
 * offsets are refused.
 */
#include "network/time_zone.h"

#include <string>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace velquon {

bool IsTimeZoneName(std::string_view name) {
  if (name.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  UBool known = 0;
  icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(std::string(name)), canonical, known, status);
  return U_SUCCESS(status) && known != 0;
}

}  // namespace velquon
