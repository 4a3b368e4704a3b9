#pragma once
// The network file: TOML text to a network description and back. Reading checks the file's
// shape (types, required fields, known keys) and then the network's rules (network_checks.h), so
// a description that comes back is a network the model can be built from. The format is written
// down in docs/network-format.md.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "network/input_file.h"
#include "network/network_description.h"

namespace velquon {

// What is wrong with a file, and where when the reader knows: line and column count from 1, 0 when
// not known.
struct LoadError {
  std::string file;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::string message;
};

// "file:line:column: message", the place's parts left out where unknown.
[[nodiscard]] std::string ErrorLine(const LoadError& error);

// Degrees of a coordinate in the fewest digits that read back as the same number ("40.75529",
// "-73.98707"): what a feed wrote comes back as it was written.
[[nodiscard]] std::string CoordinateText(double degrees);

// The network in the text, or the first thing wrong with it; fileName names the text in errors.
[[nodiscard]] std::variant<NetworkDescription, LoadError> ParseNetworkFile(std::string_view text,
                                                                           std::string_view fileName);

// The network in the file at path, read whole; a file that cannot be read, is not a regular file
// or holds more than mostBytes is an error too.
[[nodiscard]] std::variant<NetworkDescription, LoadError> ReadNetworkFile(
    const std::string& path, std::uint64_t mostBytes = InputLimits{}.networkFileBytes);

// The description as a network file; ParseNetworkFile gives it back field for field.
[[nodiscard]] std::string WriteNetworkFile(const NetworkDescription& network);

}  // namespace velquon
