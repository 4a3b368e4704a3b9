// The yardsticks for the map window's start-up: the smallest Qt Widgets window of the same client
// size, white, fixed in size, doing nothing else; and with --buttons the same window with the four
// criterion buttons and their Chinese captions in the default font, which is what any window
// showing those captions pays for fonts.

#include <cstring>

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  const bool buttons = argc > 1 && std::strcmp(argv[1], "--buttons") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(buttons ? QStringLiteral("Buttons") : QStringLiteral("Minimal"));
  window.setFixedSize(988, 701);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::white);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  if (buttons) {
    auto* group = new QButtonGroup(&window);
    const struct {
      const char* caption = nullptr;
      QRect place;
    } rows[] = {{"最短里程", {15, 15, 81, 21}},
                {"最少换乘", {15, 40, 81, 21}},
                {"最少中途站", {15, 65, 91, 21}},
                {"最少用时(参考值)", {15, 90, 121, 21}}};
    for (const auto& row : rows) {
      auto* button = new QRadioButton(QString::fromUtf8(row.caption), &window);
      button->setGeometry(row.place);
      group->addButton(button);
    }
    group->buttons().constFirst()->setChecked(true);
  }
  window.show();
  return QApplication::exec();
}
