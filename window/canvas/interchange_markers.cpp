#include "window/canvas/interchange_markers.h"

#include <algorithm>
#include <vector>

#include "window/canvas/map_stage.h"
#include "window/flow/qt_text.h"
#include "window/flow/query_flow.h"

namespace velquon {

bool MarkerFits(const NetworkModel& network, const MarkerInfo& marker, StationId at, StationId previous,
                StationId next) {
  if (marker.station != at) return false;
  if (marker.line == 0) return true;  // any change at the station
  const auto neighbours = [&](LineKey line, StationId a, StationId b) {
    return a.valid() && b.valid() && network.AreNeighboursOnLine(line, a, b);
  };
  const auto otherLineLeadsTo = [&](StationId station) {
    return std::any_of(marker.otherLines.begin(), marker.otherLines.end(),
                       [&](LineKey other) { return neighbours(other, at, station); });
  };
  // A change between the first line and one of the others, in either direction of travel.
  if (neighbours(marker.line, at, previous)) return otherLineLeadsTo(next);
  if (neighbours(marker.line, at, next)) return otherLineLeadsTo(previous);
  return false;
}

InterchangeMarkers::InterchangeMarkers(const QueryFlow& flow, const NetworkModel& network, MapStage& stage,
                                       QObject* parent)
    : QObject(parent), network_(network) {
  for (std::size_t i = 0; i < network_.Markers().size(); ++i) {
    markerSprites_.push_back(stage.MakeSprite(SpriteLayer::InterchangeMarkers,
                                              QStringLiteral("istation_%1").arg(i), "imgIStation"));
    turnedMarkerSprites_.push_back(
        stage.MakeSprite(SpriteLayer::InterchangeMarkers, QStringLiteral("isflash_%1").arg(i), "imgISFlash"));
  }
  markerFlashTimer_.setObjectName(QStringLiteral("tmrISFlash"));
  markerFlashTimer_.setInterval(500);
  connect(&markerFlashTimer_, &QTimer::timeout, this, [this] { MarkerFlashTick(); });
  WriteMarkerTags();
  connect(&flow, &QueryFlow::Cleared, this, [this] {
    StopFlashing();
    HideInterchangeMarkers();
  });
  connect(&flow, &QueryFlow::RouteChosen, this, [this](const RouteAnswer& answer) {
    if (answer.choice.chosenTransfers > 0) StartFlashing();
  });
}

void InterchangeMarkers::WriteMarkerTags() {
  for (std::size_t i = 0; i < markerSprites_.size(); ++i) {
    markerSprites_[i]->SetTag(FromUtf8(network_.Markers()[i].tag));
  }
}

void InterchangeMarkers::ShowInterchangeMarker(StationId at, StationId previous, StationId next) {
  const std::int32_t x = network_.At(at).x;
  const std::int32_t y = network_.At(at).y;
  // The lowest index that fits wins: at a station with two markers the narrower tag comes first.
  for (std::size_t i = 0; i < markerSprites_.size(); ++i) {
    if (!MarkerFits(network_, network_.Markers()[i], at, previous, next)) continue;
    Sprite* marker = markerSprites_[i];
    marker->MoveTo(x - marker->MapWidth() / 2.0, y - marker->MapHeight() / 2.0);
    marker->show();  // its place in the stacking stays: beneath the route's arrows
    return;
  }
}

void InterchangeMarkers::HideInterchangeMarkers() {
  for (std::size_t i = 0; i < markerSprites_.size(); ++i) {
    markerSprites_[i]->hide();
    turnedMarkerSprites_[i]->hide();
  }
}

void InterchangeMarkers::StartFlashing() {
  markerTicks_ = 0;
  markerFlashTimer_.start();
}

// A marker and its turned image share one spot; whichever was not sent back last is seen.
void InterchangeMarkers::MarkerFlashTick() {
  // Kept modulo 2: only the parity is used, and the flashing goes on however long it runs.
  markerTicks_ = static_cast<std::int16_t>((markerTicks_ + 1) % 2);
  const bool odd = markerTicks_ == 1;
  for (std::size_t i = 0; i < markerSprites_.size(); ++i) {
    Sprite* marker = markerSprites_[i];
    Sprite* turned = turnedMarkerSprites_[i];
    if (marker->isHidden()) continue;
    if (odd) {
      const int left = WholePixels(marker->Left());
      const int top = WholePixels(marker->Top());
      if (turned->Left() != left || turned->Top() != top) turned->MoveTo(left, top);
      marker->SendToBack();
      if (turned->isHidden()) turned->show();
    } else {
      turned->SendToBack();
    }
  }
}

}  // namespace velquon
