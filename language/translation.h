#pragma once
// The program's words in one language, from the translations compiled into the programs. The
// program's texts are written in Chinese, its own language, so the Chinese needs no translation
// and is shown as the sources write it; the English is their translation (translations/velquon_en.ts).

#include <memory>

#include <QString>

#include "language/program_language.h"

class QTranslator;

namespace velquon {

class Translation {
 public:
  explicit Translation(Language language);
  ~Translation();
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  [[nodiscard]] Language language() const { return language_; }

  // The source text in the translation's language: the source itself where it has none.
  [[nodiscard]] QString translate(const char* context, const char* source) const;

  // For QCoreApplication::installTranslator, so that the window's tr() follows it too; null for
  // Chinese, which needs none.
  [[nodiscard]] QTranslator* translator() const { return translator_.get(); }

 private:
  Language language_;
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace velquon
