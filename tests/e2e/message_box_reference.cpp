// The screen-size message box as the toolkit draws it for the exact text in the program's fonts:
// the end-to-end run compares the program's box with this one pixel for pixel, which no reading
// of the text from outside the process could do as strictly.

#include <QApplication>
#include <QMessageBox>

#include "window/app_font.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  velquon::UseProgramFonts();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velquon"),
                  QString::fromUtf8("屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 1024 x 768 。"),
                  QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? 0 : 1;
}
