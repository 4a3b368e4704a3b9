#include "look/app_font.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QtGlobal>

namespace velquon {

namespace {

// Written by tools/font_subset (the velquon_font target); the family names are their own, so the
// installed fonts they were cut from can never stand in for them.
constexpr const char* kFaceFiles[] = {":/fonts/VelquonSans-Regular.otf", ":/fonts/VelquonSerif-Bold.otf"};
const char kInterfaceFamily[] = "Velquon Sans";
const char kResultFamily[] = "Velquon Serif";

void RegisterFaces() {
  static const bool registered = [] {
    for (const char* file : kFaceFiles) {
      const QResource resource(QString::fromLatin1(file));
      // Compiled in uncompressed: the font database reads the program's own bytes in place.
      const QByteArray face =
          resource.compressionAlgorithm() == QResource::NoCompression
              ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
              : resource.uncompressedData();
      if (QFontDatabase::addApplicationFontFromData(face) < 0)
        qWarning("velquon: cannot load the font %s", file);
    }
    return true;
  }();
  Q_UNUSED(registered);
}

// Vertical hinting only, whatever the desktop asks for: it is what this platform's fontconfig
// does by default, and full hinting would round the glyphs' advances and so change the layout.
QFont ProgramFont(const char* family, int points) {
  RegisterFaces();
  QFont font(QString::fromLatin1(family), points);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

}  // namespace

void UseProgramFonts() {
  QApplication::setFont(InterfaceFont());
}

QFont InterfaceFont() {
  return ProgramFont(kInterfaceFamily, 9);
}

QFont ResultFont() {
  // The program's own face even where a machine has another calligraphic face installed: the
  // result then takes the same room everywhere and never runs into a name on the map.
  QFont font = ProgramFont(kResultFamily, 12);
  font.setBold(true);
  return font;
}

}  // namespace velquon
