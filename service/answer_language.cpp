#include "service/answer_language.h"

#include "language/answer_words.h"

namespace velquon::service {

AnswerWords AnswerWordsIn(const Translation& translation) {
  AnswerWords words;
  words.result = ResultWordsIn(translation);
  //: A change of line in the route, indented under the station; %1 is the line's name.
  words.change = translation.translate("velquon::cli::AnswerWords", "  换乘 %1").toStdString();
  //: After the line's name where two services share it; %1 is the service's two termini.
  words.service = translation.translate("velquon::cli::AnswerWords", "（%1）").toStdString();
  //: The direction of a leg; %1 is the terminus the train runs towards.
  words.direction = translation.translate("velquon::cli::AnswerWords", "往%1").toStdString();
  //: A walk between two stations in the route; %1 is its metres, %2 its minutes.
  words.walk = translation.translate("velquon::cli::AnswerWords", "步行 %1 米，%2 分钟").toStdString();
  //: A walk in place of a line's name, where a route's lines are listed ("Red → Cross → 步行 → Blue").
  words.walkWord = translation.translate("velquon::cli::AnswerWords", "步行").toStdString();
  return words;
}

}  // namespace velquon::service
