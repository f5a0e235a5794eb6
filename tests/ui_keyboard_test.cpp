// The window without a mouse: the plot's menu from the keyboard, a key for
// every entry, and the handbook on F1.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "ui/handbook.hpp"
#include "ui/plot_actions.hpp"
#include "ui_window.hpp"

namespace {

// Stands in for the browser: takes the file addresses the program opens.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  UrlCatcher(const UrlCatcher&) = delete;
  UrlCatcher& operator=(const UrlCatcher&) = delete;

  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

// Window shortcuts reach only the active window; the offscreen platform does
// not give activation back when a menu of an earlier test closed.
void activate(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The texts of the popup menu that the key opens, closed again at once; empty
// when no menu opens within two seconds.
QStringList menuOpenedBy(QWidget* focus, QKeyCombination key) {
  activate(*focus->window());
  focus->setFocus();
  QStringList entries;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    poll.stop();
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) entries << action->text();
    }
    menu->close();
  });
  poll.start(10);
  QTest::keyClick(focus, key.key(), key.keyboardModifiers());
  // A loaded machine may hold the poll back well beyond its 10 ms.
  static_cast<void>(QTest::qWaitFor([&] { return !entries.isEmpty(); }, 2000));
  return entries;
}

TEST_F(MainWindow, ShiftF10AndTheMenuKeyOpenThePlotMenu) {
  for (const QKeyCombination key : {QKeyCombination(Qt::SHIFT, Qt::Key_F10), QKeyCombination(Qt::Key_Menu)}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    const QStringList entries = menuOpenedBy(form.Button1, key);
    EXPECT_TRUE(entries.contains("Maxima-Tabelle …")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Handbuch"));
  }
  // In an input field the keys open the field's own menu for its text.
  const QStringList fieldMenu = menuOpenedBy(form.Edit2, QKeyCombination(Qt::SHIFT, Qt::Key_F10));
  EXPECT_FALSE(fieldMenu.isEmpty());
  EXPECT_FALSE(fieldMenu.contains("Handbuch"));
}

TEST_F(MainWindow, EveryEntryOfThePlotMenuHasAShortcut) {
  const auto* actions = form.plotPanel()->actions();
  QList<QKeySequence> seen;
  for (const QAction* action : actions->menuEntries()) {
    if (action == nullptr) continue;
    SCOPED_TRACE(action->text().toStdString());
    ASSERT_FALSE(action->shortcut().isEmpty());
    EXPECT_FALSE(seen.contains(action->shortcut())) << "used twice";
    seen << action->shortcut();
  }
  EXPECT_EQ(actions->handbook()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainWindow, F1AndTheMenuEntryOpenTheHandbook) {
  const QString path = ui::handbookPath();
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(path.endsWith("/handbuch/index.html")) << path.toStdString();
  EXPECT_TRUE(QFileInfo(QFileInfo(path).dir(), "bilder").isDir());

  const UrlCatcher browser;
  activate(form);
  QTest::keyClick(form.Button1, Qt::Key_F1);
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened[0], QUrl::fromLocalFile(path));
  // Without a curve too, from the menu.
  EXPECT_TRUE(chooseFromPlotMenu(&form, "Handbuch"));
  EXPECT_EQ(browser.opened.size(), 2);
}

// Where each installation puts the handbook, laid out in a folder of the
// test's own: the Debian package's /usr/bin and /usr/share (as
// scripts/check-package.sh finds them in the package), the Windows folder,
// and this build's source tree last.
TEST(Handbook, IsFoundWhereEachInstallationPutsIt) {
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const auto file = [&](const QString& path) {
    QDir().mkpath(QFileInfo(root.filePath(path)).path());
    QFile made(root.filePath(path));
    EXPECT_TRUE(made.open(QIODevice::WriteOnly));
    return QFileInfo(root.filePath(path)).canonicalFilePath();
  };
  ASSERT_TRUE(QDir().mkpath(root.filePath("usr/bin")));
  const QString debian = file("usr/share/kreiswellen/handbuch/index.html");
  const QString windows = file("Kreiswellen/handbuch/index.html");
  const QString source = file("quellen/docs/handbuch/index.html");
  EXPECT_EQ(ui::handbookPathFor(root.filePath("usr/bin"), source), debian);
  EXPECT_EQ(ui::handbookPathFor(root.filePath("Kreiswellen"), source), windows);
  ASSERT_TRUE(QDir().mkpath(root.filePath("anderswo")));
  EXPECT_EQ(ui::handbookPathFor(root.filePath("anderswo"), source), source);
  EXPECT_EQ(ui::handbookPathFor(root.filePath("anderswo"), QString()), QString());
}

}  // namespace

#include "ui_keyboard_test.moc"
