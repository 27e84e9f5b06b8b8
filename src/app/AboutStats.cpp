/*
 * Turns the usage statistics into what the About view shows: table rows, a count of cleaned texts
 * and an amount of text in readable units. refresh() is the one path for data: it reads the
 * statistics once, sends the token counts through statisticsRows into the model and writes the two
 * labels. The constructor, showEvent and the window-activated notification all end there, so the
 * figures are as fresh as the last of these events. Nothing flows back; the model is replaced
 * whole and the table only displays it.
 */
#include "app/AboutStats.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "library/NameTokenTransformer.h"
#include "ui_platform/QtString.h"

namespace qv::app {

std::vector<QuorvStatsDetailsItem> statisticsRows(const QuorvStatistics& stats, const TokenNameLookup& names) {
  std::vector<QuorvStatsDetailsItem> rows;
  int deleted = 0;
  for (const auto& [token, count] : stats.details) {
    // Skipped before the numbering below, so a hidden token never uses up a "Deleted Cleaner"
    // number.
    if (token == u"##TESTER" || token == u"#MARKDOWN_TEXT_PREVIEW") continue;
    String name = names.nameFor(token);
    // Getting the token itself back is taken to mean that no cleaner has that name. The numbers
    // are given in the order of stats.details, before the sorting, so they need not ascend in the
    // table.
    if (name == token) name = ui::fromQString(QObject::tr("Deleted Cleaner ") + QString::number(++deleted));
    rows.push_back({std::move(name), count});
  }
  // UTF-16 order is not code-point order above the BMP; compare code points.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return ui::toQString(a.name).toUcs4() < ui::toQString(b.name).toUcs4();
  });
  // Must follow the sort by name and must be stable: that is what keeps equal counts in name
  // order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return rows;
}

QString byteCountText(int64_t bytes) {
  if (bytes < 1000) return QObject::tr("%1 bytes").arg(bytes);
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  double value = double(bytes);
  int unit = -1;
  // Example: 2250000000 is divided three times to 2.25 with unit 2, giving "2.25 GB". The early
  // return above ensures at least one pass, so unit is never -1 when it indexes the table.
  while (value >= 1000 && unit < 5) {
    value /= 1000;
    ++unit;
  }
  // More decimals for the larger units, as the amounts get coarser; trailing zeros dropped.
  QString number = QLocale().toString(value, 'f', std::min(unit, 2));
  // Only zeros after a decimal point may go. Without this test "500" KB, which has no decimals,
  // would shrink to "5".
  if (number.contains(QLocale().decimalPoint())) {
    while (number.endsWith(QLatin1Char('0'))) number.chop(1);
    if (number.endsWith(QLocale().decimalPoint())) number.chop(QLocale().decimalPoint().size());
  }
  return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString textProcessed(int64_t bytes) {
  return bytes > 999 ? byteCountText(bytes) : QStringLiteral("< ") + byteCountText(1000);
}

void StatisticsTableModel::setRows(std::vector<QuorvStatsDetailsItem> rows) {
  // The rows may change only between the begin and end calls, which make attached views drop their
  // old indexes.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int StatisticsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int StatisticsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant StatisticsTableModel::data(const QModelIndex& index, int role) const {
  // The cast turns a negative row into a huge number, so one comparison covers both ends of the
  // range.
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const QuorvStatsDetailsItem& row = rows_[size_t(index.row())];
  if (role == Qt::DisplayRole) return index.column() == 0 ? QVariant(ui::toQString(row.name)) : QVariant(qlonglong(row.count));
  if (role == Qt::TextAlignmentRole && index.column() == 1) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? tr("Cleaner") : tr("Uses");
}

Qt::ItemFlags StatisticsTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

AboutStats::AboutStats(const TokenNameLookup& names, QWidget* parent)
    : QWidget(parent),
      names_(names),
      useCount_(new QLabel(this)),
      textProcessed_(new QLabel(this)),
      table_(new QTableView(this)) {
  table_->setModel(&model_);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  // Needs the model set above: sections 0 and 1 exist only because it reports two columns, even
  // without rows.
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

  auto* figures = new QFormLayout;
  figures->addRow(tr("Texts cleaned:"), useCount_);
  figures->addRow(tr("Text processed:"), textProcessed_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(figures);
  layout->addWidget(table_);
  // The callback captures this. The observation is the last member and so is destroyed first,
  // while the model that refresh() fills still exists.
  activation_ = platform::NotificationCenter::defaultCenter().addObserver(
      u"QVAboutStatisticsControllerWindowActivatedNotification", [this](const platform::Notification&) { refresh(); });
  refresh();
}

void AboutStats::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

QString AboutStats::textProcessed() const { return textProcessed_->text(); }

void AboutStats::refresh() {
  const QuorvStatistics stats = StatsManager::readStatistics();
  model_.setRows(statisticsRows(stats, names_));
  useCount_->setText(QLocale().toString(qlonglong(stats.useCount)));
  // The qualifier is needed because the member textProcessed() hides the namespace function of the
  // same name.
  textProcessed_->setText(app::textProcessed(stats.bytesProcessed));
  table_->clearSelection();
}

}  // namespace qv::app
