#pragma once
// Money as the fare rules hold it: whole minor units (cents, fen) of an ISO 4217 currency, and
// the texts an amount is read from and written as. The currencies, their minor units and their
// symbols in each language are ICU's (CLDR's data), not a table of this program's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velquon {

// The currency of a fare that names none: the renminbi, the built-in network's.
inline constexpr std::string_view kYuan = "CNY";

// The most any one amount of a fare may be, in minor units: 10,000,000.00 of a currency of two
// decimals. Far above any metro's fare, and low enough that no fare the rules add up can overflow.
inline constexpr std::int64_t kMostFareMinorUnits = 1'000'000'000;

// The digits of a currency's minor unit (2 for CNY and USD, 0 for JPY, 3 for KWD); nothing where
// the code is not an ISO 4217 code (three capital letters) of a currency, past or present.
[[nodiscard]] std::optional<std::int32_t> MinorDigitsOf(std::string_view currency);

// 10 to the power of the digits: the minor units in one unit of the currency.
[[nodiscard]] std::int64_t MinorUnitsPerUnit(std::int32_t digits);

// An amount in units of a currency of `digits` decimals as minor units, or why it cannot be one
// ("must not be less than 0"): not a finite number, less than 0, more than kMostFareMinorUnits,
// more decimals than the currency has.
[[nodiscard]] std::variant<std::int64_t, std::string> MinorUnitsOf(double amount, std::int32_t digits);

// The amount in plain decimal, the way the network file and a feed's prices write it: whole
// amounts without decimals ("2"), any other with the currency's digits ("2.90").
[[nodiscard]] std::string AmountText(std::int64_t minorUnits, std::int32_t digits);

// The amount with its currency as the language writes it (a BCP 47 tag): the symbol for common
// currencies, the code otherwise, placed and spaced by the language's custom ("$2.90" and
// "CHF 2.90" in English, "US$2.90" in Chinese); decimals as AmountText has them.
[[nodiscard]] std::string MoneyText(std::int64_t minorUnits, std::string_view currency, std::int32_t digits,
                                    std::string_view language);

}  // namespace velquon
