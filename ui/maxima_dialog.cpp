#include "ui/maxima_dialog.hpp"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "curvetext/maxima_table.hpp"
#include "numbertext/numbertext.hpp"

namespace ui {

namespace {

const QString kCurveHeading = QStringLiteral("Maxima der Kurve");
const QString kGratingHeading = QStringLiteral("Hauptmaxima nach der Gitterformel");
const QString kPathDifferenceHeading = QStringLiteral("Maxima nach dem Gangunterschied (zwei Quellen, exakt)");

QTableWidget* newTable(const QString& name, const QStringList& headers, const std::vector<QStringList>& rows) {
  auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()));
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int column = 0; column < headers.size(); ++column) {
      auto* item = new QTableWidgetItem(rows[row][column]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, column, item);
    }
  }
  // The numbers share the width evenly; the order column needs only its own.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  return table;
}

QString tableText(const QString& heading, const QTableWidget* table, const QStringList& notes = {}) {
  QString text = heading + u'\n';
  for (const QString& note : notes) text += note + u'\n';
  QStringList headers;
  for (int column = 0; column < table->columnCount(); ++column) headers << table->horizontalHeaderItem(column)->text();
  text += headers.join(u'\t') + u'\n';
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) cells << table->item(row, column)->text();
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

}  // namespace

MaximaDialog::MaximaDialog(QWidget* parent, const interference::TWaveInput& input,
                           const interference::TInterferenceCurve& curve, char32_t separator)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Maxima-Tabelle"));
  // Numbers read better in the regular weight than in the window's bold.
  QFont regular = font();
  regular.setBold(false);
  setFont(regular);
  const auto number = [separator](double value) {
    return QString::fromStdString(numbertext::formatNumber(value, separator));
  };
  const curvetext::MaximaTables tables = curvetext::maximaTables(input, curve);

  std::vector<QStringList> curveRows;
  for (const curvetext::CurveMaximum& maximum : tables.curve) {
    curveRows.push_back(
        {QString::number(maximum.k), number(maximum.x), number(maximum.amplitude), number(maximum.intensity)});
  }
  std::vector<QStringList> gratingRows;
  for (const analysis::GratingMaximum& maximum : tables.grating) {
    gratingRows.push_back({QString::number(maximum.order), number(maximum.exact), number(maximum.smallAngle)});
  }
  curveTable_ = newTable(QStringLiteral("curveMaximaTable"),
                         {QStringLiteral("k"), QStringLiteral("x"), QStringLiteral("Amplitude"), QStringLiteral("Intensität")},
                         curveRows);
  gratingTable_ = newTable(QStringLiteral("gratingMaximaTable"),
                           {QStringLiteral("m"), QStringLiteral("x exakt"), QStringLiteral("x Kleinwinkel")}, gratingRows);
  const std::string separatorText = QString::fromUcs4(&separator, 1).toStdString();
  for (const analysis::FarFieldHint& hint : tables.hints) {
    hints_ << QString::fromStdString(analysis::hintText(hint, separatorText));
  }
  if (tables.twoSources) {
    std::vector<QStringList> pathDifferenceRows;
    for (const analysis::PathDifferenceMaximum& maximum : tables.pathDifference) {
      pathDifferenceRows.push_back({QString::number(maximum.order), number(maximum.position)});
    }
    pathDifferenceTable_ = newTable(QStringLiteral("pathDifferenceMaximaTable"),
                                    {QStringLiteral("m"), QStringLiteral("x")}, pathDifferenceRows);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  QPushButton* copy = buttons->addButton(QStringLiteral("Kopieren"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("copyButton"));
  connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(text()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  QFont bold = regular;
  bold.setBold(true);
  auto* curveHeading = new QLabel(kCurveHeading);
  curveHeading->setFont(bold);
  auto* gratingHeading = new QLabel(kGratingHeading);
  gratingHeading->setFont(bold);
  layout->addWidget(curveHeading);
  layout->addWidget(curveTable_, 3);
  layout->addWidget(gratingHeading);
  if (!hints_.isEmpty()) {
    auto* hints = new QLabel(hints_.join(u'\n'));
    hints->setObjectName(QStringLiteral("maximaHints"));
    hints->setWordWrap(true);
    hints->setStyleSheet(QStringLiteral("color: #8a4500"));
    layout->addWidget(hints);
  }
  layout->addWidget(gratingTable_, 2);
  if (pathDifferenceTable_ != nullptr) {
    auto* pathDifferenceHeading = new QLabel(kPathDifferenceHeading);
    pathDifferenceHeading->setFont(bold);
    layout->addWidget(pathDifferenceHeading);
    layout->addWidget(pathDifferenceTable_, 2);
  }
  layout->addWidget(buttons);
  resize(560, 520);
}

QString MaximaDialog::text() const {
  QString text = tableText(kCurveHeading, curveTable_) + tableText(kGratingHeading, gratingTable_, hints_);
  if (pathDifferenceTable_ != nullptr) text += tableText(kPathDifferenceHeading, pathDifferenceTable_);
  return text;
}

}  // namespace ui
