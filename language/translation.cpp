#include "language/translation.h"

#include <QTranslator>

namespace velquon {

Translation::Translation(Language language) : language_(language) {
  if (language == Language::Chinese) return;
  translator_ = std::make_unique<QTranslator>();
  // Compiled into the program (the "i18n" resources): nothing to find beside it.
  if (!translator_->load(QStringLiteral(":/i18n/velquon_en.qm"))) translator_.reset();
}

Translation::~Translation() = default;

QString Translation::translate(const char* context, const char* source) const {
  if (translator_) {
    QString text = translator_->translate(context, source);
    if (!text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

}  // namespace velquon
