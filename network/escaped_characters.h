#pragma once
// The characters that change what a terminal shows without showing themselves: every control
// (Unicode category Cc), format character (Cf: direction marks and isolates, zero-width characters,
// the soft hyphen, the tag characters), line separator (Zl) and paragraph separator (Zp). The table
// is generated from the Unicode Character Database (tools/escaped_characters/generate.py).

namespace velquon {

[[nodiscard]] bool IsEscapedCharacter(char32_t point);

}  // namespace velquon
