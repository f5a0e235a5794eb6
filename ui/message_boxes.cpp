#include "ui/message_boxes.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <string_view>

#include "platform/error_text.hpp"

namespace ui {

namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  // Texts such as 'Taste "Druck"' or a field's contents must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

QString applicationTitle(const QString& programPath) {
  const QString name = QFileInfo(programPath).fileName();
  const QString stem = name.left(name.indexOf(u'.'));
  if (stem.isEmpty()) return stem;
  return stem.left(1) + stem.mid(1).toLower();
}

void showErrorBox(QWidget* parent, const std::exception& error) {
  showBox(parent, QMessageBox::Critical, applicationTitle(QCoreApplication::applicationFilePath()),
          fromUtf8(platform::errorBoxText(error.what())));
}

void showInfoBox(QWidget* parent, const InfoMessage& message) {
  showBox(parent, QMessageBox::Information, fromUtf8(message.title), fromUtf8(message.text));
}

}  // namespace ui
