/*
 * Converts amounts between decimal numbers, whole minor units and display texts, with ICU
 * supplying currency digits and language customs. Input goes through MinorUnitsOf to an integer;
 * AmountText writes that integer in plain decimal, and MoneyText passes this text on to ICU.
 */
#include "network/money.h"

#include <array>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

namespace velquon {

namespace {

// The code as ICU takes it, or nothing where it is not three capital letters.
std::optional<std::array<UChar, 4>> IsoCode(std::string_view currency) {
  if (currency.size() != 3) return std::nullopt;
  // The braces zero all four places, so the fourth ends the text as ICU's C functions expect.
  std::array<UChar, 4> code{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (currency[i] < 'A' || currency[i] > 'Z') return std::nullopt;
    code[i] = static_cast<UChar>(currency[i]);
  }
  return code;
}

}  // namespace

std::optional<std::int32_t> MinorDigitsOf(std::string_view currency) {
  const auto code = IsoCode(currency);
  if (!code) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // The widest range of dates lets currencies no longer in use count as well.
  if (ucurr_isAvailable(code->data(), U_DATE_MIN, U_DATE_MAX, &status) == 0 || U_FAILURE(status)) {
    return std::nullopt;
  }
  const std::int32_t digits = ucurr_getDefaultFractionDigits(code->data(), &status);
  if (U_FAILURE(status) || digits < 0 || digits > 4) return std::nullopt;
  return digits;
}

// 2 digits give 100, 0 give 1. The result fits 64 bits up to 18 digits.
std::int64_t MinorUnitsPerUnit(std::int32_t digits) {
  std::int64_t units = 1;
  for (std::int32_t i = 0; i < digits; ++i) units *= 10;
  return units;
}

std::variant<std::int64_t, std::string> MinorUnitsOf(double amount, std::int32_t digits) {
  if (!std::isfinite(amount)) return std::string("must be a number");
  if (amount < 0) return std::string("must not be less than 0");
  // Checked before scaling, so the scaled value stays near 1,000,000,000 at most and the final
  // cast fits.
  const double most =
      static_cast<double>(kMostFareMinorUnits) / static_cast<double>(MinorUnitsPerUnit(digits));
  if (amount > most) return "must not be more than " + AmountText(kMostFareMinorUnits, digits);
  const double scaled = amount * static_cast<double>(MinorUnitsPerUnit(digits));
  // With 2 digits, 2.90 scales to about 290 and passes; 2.905 scales to about 290.5, half a unit
  // from a whole number, and is refused.
  const double whole = std::nearbyint(scaled);
  // A decimal the currency has not: 2.905 dollars. The margin takes the binary fraction's error
  // of a decimal like 2.90, far below a minor unit at these sizes.
  if (std::abs(scaled - whole) > 1e-6) {
    return digits == 0 ? std::string("must be whole in this currency")
                       : "has more than " + std::to_string(digits) + " decimals";
  }
  return static_cast<std::int64_t>(whole);
}

std::string AmountText(std::int64_t minorUnits, std::int32_t digits) {
  const std::int64_t perUnit = MinorUnitsPerUnit(digits);
  // The sign is written apart because -50 / 100 is 0 and would lose it: -50 with 2 digits becomes
  // "-0.50".
  const std::int64_t magnitude = minorUnits < 0 ? -minorUnits : minorUnits;
  std::string text = (minorUnits < 0 ? "-" : "") + std::to_string(magnitude / perUnit);
  if (magnitude % perUnit == 0) return text;
  std::string decimals = std::to_string(magnitude % perUnit);
  // Leading zeros are put back: 205 with 2 digits leaves 5, padded to "05", giving "2.05".
  decimals.insert(0, static_cast<std::size_t>(digits) - decimals.size(), '0');
  return text + "." + decimals;
}

std::string MoneyText(std::int64_t minorUnits, std::string_view currency, std::int32_t digits,
                      std::string_view language) {
  const std::string amount = AmountText(minorUnits, digits);
  const auto code = IsoCode(currency);
  if (!code) return amount + " " + std::string(currency);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(std::string(language), status);
  // Starts afresh, so a language tag ICU cannot parse does not by itself fail the formatting.
  status = U_ZERO_ERROR;
  const icu::CurrencyUnit unit(code->data(), status);
  const icu::number::Precision precision = minorUnits % MinorUnitsPerUnit(digits) == 0
                                               ? icu::number::Precision::integer()
                                               : icu::number::Precision::fixedFraction(digits);
  // Formatting from decimal text avoids a detour through a binary fraction. ICU carries a failed
  // status along, so one check after toString covers these calls.
  const icu::number::FormattedNumber formatted =
      icu::number::NumberFormatter::withLocale(locale).unit(unit).precision(precision).formatDecimal(amount,
                                                                                                     status);
  std::string text;
  formatted.toString(status).toUTF8String(text);
  if (U_FAILURE(status)) return amount + " " + std::string(currency);
  return text;
}

}  // namespace velquon
