#pragma once
// The program's own fonts: subsets of Noto Sans CJK SC and Noto Serif CJK SC (bold) compiled in
// from look/fonts, holding every character the window can show. Drawn in them, no text
// turns to boxes on a machine without Chinese fonts, and the captions and the result take the
// same room everywhere, whatever fonts fontconfig would have picked.

#include <QFont>

namespace velquon {

// Registers the compiled-in faces with the font database (once) and makes the interface face the
// application's font, so that every widget, message box and menu draws in it unless given another.
// Call it before the first widget is made.
void UseProgramFonts();

// Captions, tooltip, messages: the sans-serif face at the toolkit's own default size, 9 point.
[[nodiscard]] QFont InterfaceFont();

// The result label: 12 point, bold, in 华文新魏 where it is installed, else in the serif face.
[[nodiscard]] QFont ResultFont();

}  // namespace velquon
