#include "plot/file_save.hpp"

#include <QSaveFile>
#include <functional>

namespace plot {

namespace {

void save(const QString& path, const std::function<bool(QSaveFile&)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw ESaveError(path, file.errorString());
  if (!write(file)) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw ESaveError(path, reason);
  }
  if (!file.commit()) throw ESaveError(path, file.errorString());
}

}  // namespace

ESaveError::ESaveError(const QString& path, const QString& reason)
    : Exception(QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden: %2").arg(path, reason).toStdString()) {}

void savePng(const QImage& image, const QString& path) {
  save(path, [&image](QSaveFile& file) { return image.save(&file, "PNG"); });
}

void saveText(std::string_view text, const QString& path) {
  save(path, [text](QSaveFile& file) {
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  });
}

}  // namespace plot
