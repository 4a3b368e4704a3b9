// The click flow: every click on the map or on the result label clears what the last one left,
// then selects a start, drops it, or asks for the route to the clicked station.

#include <QButtonGroup>
#include <QLabel>
#include <QTimer>

#include "engine/result_text.h"
#include "network/route_path.h"
#include "window/input_blocker.h"
#include "window/metro_window.h"
#include "window/result_label.h"

namespace velquon {

void MetroWindow::ClickFlow() {
  if (busy_) return;  // input is blocked while busy; nothing may start a second query
  ClickResets();
  if (imgLightPoint->isHidden()) {  // off every station
    if (!imgSelected->isHidden()) imgSelected->hide();
    return;
  }
  if (imgSelected->isHidden()) {  // the clicked station becomes the start
    imgSelected->moveTo(imgLightPoint->left() - (imgSelected->width() - imgLightPoint->width()) / 2.0,
                        imgLightPoint->top() - (imgSelected->height() - imgLightPoint->height()) / 2.0);
    imgSelected->show();
    return;
  }
  const double ringX = imgSelected->left() + imgSelected->width() / 2.0;
  const double ringY = imgSelected->top() + imgSelected->height() / 2.0;
  const double dotX = imgLightPoint->left() + imgLightPoint->width() / 2.0;
  const double dotY = imgLightPoint->top() + imgLightPoint->height() / 2.0;
  if (ringX == dotX && ringY == dotY) {  // the selected station again
    imgSelected->hide();
    return;
  }
  RunQuery();
}

void MetroWindow::ClickResets() {
  picToolTip->hide();
  lblToolTip->hide();
  tmrISFlash->stop();
  lblTip->hide();
  HideRouteEnds();
  HideInterchangeMarkers();
  for (SpriteArray* arrows : {&imgE, &imgW, &imgS, &imgN, &imgSE, &imgSW, &imgNE, &imgNW}) {
    UnloadArrowCopies(*arrows);
  }
}

void MetroWindow::RunQuery() {
  EnterBusyState();
  const std::string startKey = StartKey();
  const std::string destKey = DestKey();
  const QueryAnswer answer = engine_->Answer(startKey, destKey, SelectedCriterion());
  if (answer.choice.chosenTransfers > 0) StartMarkerFlashing();
  if (!answer.choice.chosenPath.empty()) DrawRoute(answer.choice.chosenPath);
  lblTip->setText(QString::fromStdString(BuildResultText(answer.choice, startKey, destKey)));
  lblTip->adjustSize();
  lblTip->raise();
  lblTip->show();

  imgSelected->hide();
  imgLightPoint->hide();
  tmrFlash->stop();
  imgFlashPoint1->hide();
  imgFlashPoint2->hide();
  FlashPhase = 0;
  LeaveBusyState();
}

void MetroWindow::EnterBusyState() {
  setCursor(Qt::WaitCursor);
  blocker->setBlocking(true);
  busy_ = true;
}

void MetroWindow::LeaveBusyState() {
  unsetCursor();
  blocker->setBlocking(false);
  busy_ = false;
}

// A button's id in the group is its criterion's index in kCriteria.
RouteCriterion MetroWindow::SelectedCriterion() const {
  return kCriteria.at(static_cast<std::size_t>(criterionGroup->checkedId())).criterion;
}

// The centres come out whole: sprites of even size are only ever centred on station points.
std::string MetroWindow::StartKey() const {
  return PointKey(WholePixels(imgSelected->left() + imgSelected->width() / 2.0),
                  WholePixels(imgSelected->top() + imgSelected->height() / 2.0));
}

std::string MetroWindow::DestKey() const {
  return PointKey(WholePixels(imgLightPoint->left()) + imgLightPoint->width() / 2,
                  WholePixels(imgLightPoint->top()) + imgLightPoint->height() / 2);
}

}  // namespace velquon
