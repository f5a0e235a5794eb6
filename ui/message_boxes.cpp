#include "ui/message_boxes.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QAbstractListModel>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/error_text.hpp"

namespace ui {

namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Longer texts than this go into a scrolling view: a label lays out its whole
// text at once, which takes seconds for a field's million characters and makes
// a box taller than the screen.
constexpr qsizetype kLongestLabelText = 2000;
constexpr qsizetype kMostLabelLines = 30;

// The rows of a long text as the view shows them: its lines, each cut where
// the next character would run past `rowWidth` pixels. A surrogate pair is
// never cut in two. Only where each row begins is kept; a row's text is cut
// out when the view draws it, so a million characters cost one pass over the
// text, not fifty thousand strings.
class TextRows : public QAbstractListModel {
 public:
  TextRows(const QString& text, const QFontMetricsF& metrics, qreal rowWidth, QObject* parent)
      : QAbstractListModel(parent), text_(text) {
    // Each distinct code unit is measured once. Control characters and
    // surrogates (a pair is measured by its first half) are not drawn as
    // themselves; they count as the font's widest glyph.
    std::vector<qreal> advances(0x10000, -1);
    const auto advance = [&](QChar c) {
      qreal& known = advances[c.unicode()];
      if (known < 0) {
        const bool drawnAsItself = !c.isSurrogate() && c.category() != QChar::Other_Control;
        known = drawnAsItself ? metrics.horizontalAdvance(c) : metrics.maxWidth();
      }
      return known;
    };
    const QChar* chars = text_.constData();
    for (qsizetype lineStart = 0;;) {
      qsizetype lineEnd = text_.indexOf(u'\n', lineStart);
      const bool lastLine = lineEnd < 0;
      if (lastLine) lineEnd = text_.size();
      // An empty line is one empty row.
      qsizetype rowStart = lineStart;
      qreal used = 0;
      for (qsizetype at = lineStart; at < lineEnd;) {
        const bool pair = chars[at].isHighSurrogate() && at + 1 < lineEnd && chars[at + 1].isLowSurrogate();
        const qreal width = advance(chars[at]);
        if (used + width > rowWidth && at > rowStart) {
          rows_.push_back({rowStart, at - rowStart});
          rowStart = at;
          used = 0;
        }
        used += width;
        at += pair ? 2 : 1;
      }
      rows_.push_back({rowStart, lineEnd - rowStart});
      if (lastLine) break;
      lineStart = lineEnd + 1;
    }
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    return text_.mid(row.start, row.length);
  }

 private:
  struct Row {
    qsizetype start;
    qsizetype length;
  };
  QString text_;
  std::vector<Row> rows_;
};

// The label in which the box shows its text, found by what it shows: a
// marker no text of ours contains, set as the box's text for the moment.
QLabel* textLabel(QMessageBox& box) {
  const QString marker = QStringLiteral("\u2063kreiswellen\u2063");
  box.setText(marker);
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->text() == marker) return label;
  }
  return nullptr;
}

// Puts a long text into a read-only list of rows in the label's place: rows
// of one height are laid out only where they are seen, so the box opens at
// once whatever the length, and it stays within the screen. The box keeps the
// whole text as its text, for Ctrl+C; its label, hidden, never lays it out.
bool showInScrollingView(QMessageBox& box, const QString& text) {
  QLabel* label = textLabel(box);
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (label == nullptr || grid == nullptr) return false;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
  label->hide();

  const QRect screen = (box.parentWidget() != nullptr ? box.parentWidget()->screen() : box.screen())->availableGeometry();
  auto* view = new QListView(&box);
  view->setObjectName(QStringLiteral("ErrorTextView"));
  // The rows are cut to the font they are drawn in, which a style sheet of
  // the window may set; it is applied on polishing.
  view->ensurePolished();
  const QFontMetrics metrics(view->font());
  const int width = std::min(screen.width() * 3 / 5, 80 * metrics.averageCharWidth());
  // The style insets an item's text by this much on either side.
  const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  view->setModel(new TextRows(text, QFontMetricsF(view->font()), width - 2 * textMargin, view));
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setFocusPolicy(Qt::NoFocus);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTextElideMode(Qt::ElideNone);
  const int rows = static_cast<int>(std::min<qsizetype>(view->model()->rowCount(), 1000));
  const int height = std::min(screen.height() / 2, rows * (metrics.lineSpacing() + 2) + 2 * view->frameWidth());
  view->setFixedSize(width + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth(), height);
  grid->addWidget(view, row, column, rowSpan, columnSpan);
  return true;
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
  // Texts such as 'Taste "Druck"' or a field's contents must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  if (text.size() > kLongestLabelText || text.count(u'\n') >= kMostLabelLines) showInScrollingView(box, text);
  box.setText(text);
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
