#pragma once
// The language the programs speak to the rider: Chinese, the program's own, or English. It follows
// the network (the language of its names) unless the rider chooses one with --lang.

#include <optional>
#include <string_view>

namespace velquon {

enum class Language { Chinese, English };

// The language a --lang value names: "zh" or "en", any region after them ("zh-CN", "en_GB"), in
// any case. Nothing for any other.
[[nodiscard]] std::optional<Language> LanguageNamed(std::string_view tag);

// The language of a network whose names are in `tag` (a BCP 47 tag): Chinese for a Chinese
// network and for one that names no language, which is read as written for the built-in network's
// riders; English for any other, the language its riders are likelier to read than Chinese.
[[nodiscard]] Language LanguageOfNetwork(std::string_view tag);

// The rider's choice where there is one, else the network's.
[[nodiscard]] Language ChosenLanguage(std::optional<Language> chosen, std::string_view networkTag);

// The --lang values, as the help and the complaints list them.
inline constexpr std::string_view kLanguageWords = "zh or en";

}  // namespace velquon
