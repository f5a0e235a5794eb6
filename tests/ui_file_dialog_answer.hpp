#pragma once

// Answering a file dialog as a user would, for the window suites.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <utility>

// Answers the next file dialog with `path`, as a user typing it would: once
// the dialog is the active window and its file name field has the keyboard
// focus, the path goes into that field and the dialog is accepted. Before that
// moment the dialog is not ready for an answer: QFileDialog::selectFile()
// writes the name into the field only while the field lacks the focus, so an
// answer racing the dialog's activation left the proposed name in the field
// and the file was saved under that name. A dialog that never becomes ready
// is rejected after a few seconds, so the test fails instead of hanging.
class FileDialogAnswer {
 public:
  explicit FileDialogAnswer(QString path, int patienceMs = 5000) : path_(std::move(path)) {
    QObject::connect(&timer_, &QTimer::timeout, [this, patienceMs] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (!opened_.isValid()) opened_.start();
      auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
      const bool ready = field != nullptr && field->hasFocus();
      if (!ready && opened_.elapsed() < patienceMs) return;
      timer_.stop();
      title_ = dialog->windowTitle();
      if (!ready) {
        dialog->reject();
        return;
      }
      field->setText(path_);
      static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    });
    timer_.start(10);
  }
  const QString& title() const { return title_; }

 private:
  QString path_;
  QString title_;
  QElapsedTimer opened_;
  QTimer timer_;
};
