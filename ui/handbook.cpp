#include "ui/handbook.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

#include "ui/message_boxes.hpp"

namespace ui {

QString handbookPath() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString candidates[] = {
      programFolder.filePath(QStringLiteral("../share/kreiswellen/handbuch/index.html")),
      programFolder.filePath(QStringLiteral("handbuch/index.html")),
      QStringLiteral(KREISWELLEN_SOURCE_HANDBOOK),
  };
  for (const QString& candidate : candidates) {
    const QFileInfo file(candidate);
    if (file.isFile()) return file.canonicalFilePath();
  }
  return {};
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
