// AboutStats shows the statistics of use: how much text has been cleaned and how often each cleaner
// was used, as a table that cannot be selected. It reads them again on refresh(), when it is shown
// and whenever "QVAboutStatisticsControllerWindowActivatedNotification" is posted (the About window
// posts it when it becomes active).
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

#include "engine/StatsManager.h"
#include "platform/NotificationCenter.h"

class QLabel;
class QTableView;

namespace qv {
class TokenNameLookup;
}

namespace qv::app {

// The rows of the usage table: one per counted token, except the hidden "##TESTER" and
// "#MARKDOWN_TEXT_PREVIEW"; a token that names no cleaner any more is "Deleted Cleaner N", numbered
// from 1 in token order. Highest count first; equal counts in code-point order of the names.
std::vector<QuorvStatsDetailsItem> statisticsRows(const QuorvStatistics& stats, const TokenNameLookup& names);

// Decimal byte counts (1 KB = 1000 bytes): "999 bytes", "1 KB", "1.5 MB", "2.25 GB".
QString byteCountText(int64_t bytes);
// The text for the amount processed: byteCountText above 999 bytes, else "< " + the text of 1000.
QString textProcessed(int64_t bytes);

class StatisticsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setRows(std::vector<QuorvStatsDetailsItem> rows);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;  // enabled, never selectable

 private:
  std::vector<QuorvStatsDetailsItem> rows_;
};

class AboutStats : public QWidget {
  Q_OBJECT
 public:
  // REQUIRES: `names` outlives the view.
  explicit AboutStats(const TokenNameLookup& names, QWidget* parent = nullptr);
  const StatisticsTableModel& model() const { return model_; }
  QString textProcessed() const;

 public slots:
  // Reads the statistics (StatsManager::readStatistics) and shows them.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TokenNameLookup& names_;
  StatisticsTableModel model_;
  QLabel* useCount_;
  QLabel* textProcessed_;
  QTableView* table_;
  platform::NotificationCenter::Observation activation_;
};

}  // namespace qv::app
