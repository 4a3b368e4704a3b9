// The screen-size message box as the toolkit draws it for the exact text in the program's fonts,
// the text given as the one argument: the end-to-end run compares the program's box with this one
// pixel for pixel, which no reading of the text from outside the process could do as strictly.

#include <QApplication>
#include <QMessageBox>

#include "look/app_font.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  velquon::UseProgramFonts();
  if (argc != 2) return 2;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velquon"), QString::fromUtf8(argv[1]),
                  QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? 0 : 1;
}
