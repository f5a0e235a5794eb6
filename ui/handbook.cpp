#include "ui/handbook.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

#include "ui/message_boxes.hpp"

namespace ui {

QString handbookPathFor(const QString& programFolder, const QString& sourceHandbook) {
  const QDir folder(programFolder);
  const QString candidates[] = {
      folder.filePath(QStringLiteral("../share/kreiswellen/handbuch/index.html")),
      folder.filePath(QStringLiteral("handbuch/index.html")),
      sourceHandbook,
  };
  for (const QString& candidate : candidates) {
    if (candidate.isEmpty()) continue;
    const QFileInfo file(candidate);
    if (file.isFile()) return file.canonicalFilePath();
  }
  return {};
}

QString handbookPath() {
  return handbookPathFor(QCoreApplication::applicationDirPath(), QStringLiteral(KREISWELLEN_SOURCE_HANDBOOK));
}

void openHandbook(QWidget* parent) {
  const QString path = handbookPath();
  if (path.isEmpty()) {
    showErrorBox(parent, std::runtime_error("Das Handbuch ist nicht installiert"));
  } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    showErrorBox(parent, std::runtime_error("Kein Browser kann das Handbuch " + path.toStdString() + " zeigen"));
  }
}

}  // namespace ui
