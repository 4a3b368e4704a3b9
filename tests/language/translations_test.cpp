// The shipped translations, read as the translation tools write them: each file given with a copy
// of it that lupdate refreshed from the sources. Every word is translated, in the same place-
// holders as its source; nothing is unfinished (a word new in the sources), vanished or obsolete
// (a word gone from them), in the file and in its refreshed copy alike.
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> gFiles;

struct Message {
  QString context;
  QString source;
  std::vector<QString> translations;  // one, or a form for each number (a source with "%n")
  QString type;                       // of the translation: "unfinished", "vanished", "obsolete" or none
};

std::vector<Message> ReadMessages(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  QXmlStreamReader xml(&file);
  std::vector<Message> messages;
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.push_back({context, {}, {}, {}});
    } else if (xml.name() == u"source" && !messages.empty()) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == u"translation" && !messages.empty()) {
      messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
      // Plain text, or the forms for each number.
      QString text;
      while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
        if (xml.atEnd()) break;
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.name() == u"numerusform")
          messages.back().translations.push_back(xml.readElementText());
      }
      if (messages.back().translations.empty()) messages.back().translations.push_back(text);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
  return messages;
}

std::multiset<QString> Placeholders(const QString& text) {
  std::multiset<QString> found;
  static const QRegularExpression kPlaceholder(QStringLiteral("%(?:[0-9]+|n)"));
  for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(text)) found.insert(match.captured());
  return found;
}

TEST(Translations, EveryWordTranslatedAndNoneLeftOver) {
  ASSERT_FALSE(gFiles.empty());
  for (const std::string& path : gFiles) {
    const std::vector<Message> messages = ReadMessages(path);
    EXPECT_FALSE(messages.empty()) << path;
    for (const Message& m : messages) {
      const std::string where =
          path + ": " + m.context.toStdString() + ": \"" + m.source.toStdString() + "\"";
      EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
      for (const QString& translation : m.translations) {
        EXPECT_FALSE(translation.trimmed().isEmpty()) << where << " has no translation";
        EXPECT_EQ(Placeholders(translation), Placeholders(m.source)) << where;
      }
    }
  }
}

}  // namespace

// The files to read: each shipped translation and its refreshed copy.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) gFiles.emplace_back(argv[i]);
  return RUN_ALL_TESTS();
}
