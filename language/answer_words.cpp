#include "language/answer_words.h"

namespace velquon {

ResultWords ResultWordsIn(const Translation& translation) {
  ResultWords words;
  words.language = translation.language() == Language::English ? "en" : "zh-CN";
  //: The fare's line; %1 is the fare in yuan, and a note on it may follow.
  words.fare = translation.translate("velquon::AnswerWords", "票价： %1 元").toStdString();
  //: The fare's line in a currency other than the yuan; %1 is the amount with its currency ("$2.90").
  words.fareInCurrency = translation.translate("velquon::AnswerWords", "票价： %1").toStdString();
  words.fareUnknown = translation.translate("velquon::AnswerWords", "票价： 未知").toStdString();
  //: %1 is the distance in kilometres, one decimal.
  words.distance = translation.translate("velquon::AnswerWords", "里程： 约 %1 公里").toStdString();
  //: %1 is the time in minutes, an estimate.
  words.time = translation.translate("velquon::AnswerWords", "用时： 约 %1 分钟（仅供参考）").toStdString();
  //: %1 is the number of changes of line.
  words.transfers = translation.translate("velquon::AnswerWords", "换乘： %1 次").toStdString();
  //: %1 is the number of stations passed between the start and the destination.
  words.stops = translation.translate("velquon::AnswerWords", "中途站： %1 个").toStdString();
  words.noRoute = translation.translate("velquon::AnswerWords", "没有路线连接这两个站").toStdString();
  return words;
}

std::string CriterionCaption(const Translation& translation, RouteCriterion criterion) {
  switch (criterion) {
    case RouteCriterion::Distance:
      return translation.translate("velquon::AnswerWords", "最短里程").toStdString();
    case RouteCriterion::Time:
      return translation.translate("velquon::AnswerWords", "最少用时(参考值)").toStdString();
    case RouteCriterion::Transfers:
      return translation.translate("velquon::AnswerWords", "最少换乘").toStdString();
    case RouteCriterion::Stops:
      return translation.translate("velquon::AnswerWords", "最少中途站").toStdString();
  }
  return {};
}

}  // namespace velquon
