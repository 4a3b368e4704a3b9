#pragma once
// The time the window manager takes to map a new window, put to use: the map request goes out at
// once, and what the first paint would otherwise load on its way (the captions' font and their
// glyphs) is loaded while the window waits to be shown.

class QWidget;

namespace velquon {

// Call it right after `window` is shown. Nothing it does shows: the captions are drawn into a
// picture of its own, and only the toolkit's font and glyph caches keep anything of it.
void PrepareFirstPaint(const QWidget& window);

}  // namespace velquon
