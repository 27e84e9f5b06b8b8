/*
 * Builds the batch cleaning window in code and carries its work from chosen paths to a finished
 * log. User edits go straight into parameters_ through lambdas, and showParameters copies
 * parameters_ back into the controls. Added paths reach the list model, which calls back into
 * collect before it shows a row. processFiles hands the list and a copy of the options to a
 * processor, whose lines come back through WindowLog. Order matters in the constructor: the page
 * builders create the widgets that the later steps reach through raw pointers.
 */
#include "app/BatchFileCleanerController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "app/BatchFileListModel.h"
#include "app/BatchFileTableView.h"
#include "client/BatchFileProcessor.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/NotificationSignal.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {

namespace fs = std::filesystem;

namespace {

// Serves both as the item data of the first encoding entry and as the value looked up when no
// encoding is set. Picking that entry stores this key in the option; only the visible label is
// localized.
constexpr StringView automaticEncoding = u"Automatic";
// hideEvent writes under this key and the constructor reads it, so changing it drops the window
// frame a user has already saved.
const QString geometryKey = QStringLiteral("BatchFileCleanerWindow/geometry");

// The application's Qt settings, beside its user defaults: $XDG_CONFIG_HOME/quorvane9/quorvane-app.conf.
QSettings windowSettings() { return QSettings(QStringLiteral("quorvane9"), QStringLiteral("quorvane-app")); }

QString localized(StringView key) { return ui::toQString(platform::localizedString(String(key))); }

// The font of the log: the bundled code font when it is installed, else the system font, at 13 points.
QFont logFont() {
  // The family is checked first because QFont accepts an unknown name and quietly substitutes
  // another font.
  QFont font = QFontDatabase::hasFamily(QStringLiteral("Source Code Pro")) ? QFont(QStringLiteral("Source Code Pro"))
                                                                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(13);
  return font;
}

// An absent option and an empty one both become an empty string, so a line edit shows them alike.
QString optionalText(const std::optional<String>& text) { return text ? ui::toQString(*text) : QString(); }

// The text of a field as an option: an empty field is no option.
std::optional<String> optionalString(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return ui::fromQString(text);
}

}  // namespace

// Gives the processor's lines to the window; the processor holds its logger weakly.
class BatchFileCleanerController::WindowLog final : public QVBatchLogger {
 public:
  explicit WindowLog(BatchFileCleanerController& window) : window_(window) {}
  void writeLog(StringView line) override { window_.writeLog(ui::toQString(line)); }

 private:
  // The window owns this object through log_, while this is a plain reference back, so nothing may
  // write through the log once the window is gone.
  BatchFileCleanerController& window_;
};

BatchFileCleanerController& BatchFileCleanerController::shared() { return ui::SharedObject<BatchFileCleanerController>::current("batch file cleaner window"); }

// The client is used without a null check while the pop-ups are filled, so it must be set.
// WindowLog receives a window still under construction, which works because it only stores the
// reference. The member initializer has already given parameters_ its defaults when the body
// starts.
BatchFileCleanerController::BatchFileCleanerController(std::shared_ptr<QVClient> client, QWidget* parent)
    : QWidget(parent), client_(std::move(client)), log_(std::make_shared<WindowLog>(*this)) {
  setWindowTitle(tr("Clean Files"));
  // Set once here; collect later changes only the extensions, so these types stay in force for
  // each addition.
  collector_.setUTITypes({String(platform::kUTTypeText), String(platform::kUTTypeRTF), String(platform::kUTTypeRTFD)});
  // The lambda can hold this because the model is a child of the window and is destroyed with it.
  fileList_ = new BatchFileListModel([this](const std::vector<fs::path>& paths) { return collect(paths); }, this);

  auto* filesButton = new QPushButton(tr("Files"));
  auto* logButton = new QPushButton(tr("Log"));
  tabButton_ = new QButtonGroup(this);
  for (auto* button : {filesButton, logButton}) {
    button->setCheckable(true);
    button->setMinimumWidth(90);
  }
  // The button ids double as page indexes, 0 for the files and 1 for the log, so tabPressed can
  // hand an id straight to the stacked widget.
  tabButton_->addButton(filesButton, FileListPage);
  tabButton_->addButton(logButton, ResultsPage);
  tabButton_->setExclusive(true);
  connect(tabButton_, &QButtonGroup::idClicked, this, &BatchFileCleanerController::tabPressed);
  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(0);
  tabs->addStretch();
  tabs->addWidget(filesButton);
  tabs->addWidget(logButton);
  tabs->addStretch();

  resultsTextView_ = new QPlainTextEdit;
  resultsTextView_->setReadOnly(true);
  resultsTextView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  resultsTextView_->setFont(logFont());
  resultsTextView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  containerView_ = new QStackedWidget;
  // Must be added before the log view to get index 0, matching FileListPage. The call also creates
  // the option controls, so it has to run before the pop-ups are filled below.
  containerView_->addWidget(makeFileListPage());
  containerView_->addWidget(resultsTextView_);

  auto* process = new QPushButton(tr("Clean Files"));
  process->setDefault(true);
  connect(process, &QPushButton::clicked, this, &BatchFileCleanerController::processFiles);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(process);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tabs);
  layout->addWidget(containerView_, 1);
  layout->addLayout(bottom);

  fillEncodingPopup(*readEncodingPopup_, parameters_.options.readEncoding);
  fillEncodingPopup(*writeEncodingPopup_, parameters_.options.writeEncoding);
  updateCleanerList();
  showParameters();

  // Without a center the window still gets built, and its cleaner list then changes only when
  // libraryChanged or updateCleanerList is called directly.
  if (auto center = platform::DistributedNotificationCenter::defaultCenter()) {
    auto* signal = new ui::NotificationSignal(*center, u"QVGroupsUpdatedNotification", this);
    connect(signal, &ui::NotificationSignal::posted, this, &BatchFileCleanerController::libraryChanged);
  }
  // When nothing has been saved yet the byte array is empty, restoreGeometry rejects it, and the
  // window keeps its default frame.
  restoreGeometry(windowSettings().value(geometryKey).toByteArray());
  // Also checks the Files button, since neither tab button starts out checked.
  showFileList();
}

BatchFileCleanerController::~BatchFileCleanerController() = default;

QWidget* BatchFileCleanerController::makeFileListPage() {
  pathTableView_ = new BatchFileTableView;
  pathTableView_->setModel(fileList_);
  // This and the connection below need the model in place: the header has no sections before
  // setModel, and setModel gives the view a new selection model.
  pathTableView_->horizontalHeader()->resizeSection(BatchFileListModel::FileNameColumn, 200);
  connect(pathTableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &BatchFileCleanerController::updateSelectedPath);

  selectedPath_ = new QLabel;
  selectedPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Ignoring the label's width hint lets a long path be cut off instead of pushing the window
  // wider.
  selectedPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* add = new QPushButton(tr("Add…"));
  auto* remove = new QPushButton(tr("Remove"));
  auto* clear = new QPushButton(tr("Clear"));
  connect(add, &QPushButton::clicked, this, &BatchFileCleanerController::addItems);
  connect(remove, &QPushButton::clicked, this, &BatchFileCleanerController::removeItems);
  connect(clear, &QPushButton::clicked, this, &BatchFileCleanerController::clearAllItems);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(selectedPath_, 1);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(clear);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pathTableView_, 1);
  layout->addLayout(buttons);
  layout->addWidget(makeOptionsBox());
  return page;
}

QWidget* BatchFileCleanerController::makeOptionsBox() {
  // The lambdas below keep references into this object. They stay valid because setParameters
  // assigns into the same parameters_ member and does not replace it with another object.
  FileCleanOptions& options = parameters_.options;
  // Each control is named after the option key it edits.
  auto lineEdit = [this](const char* key, std::optional<String>& option) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(key));
    // textEdited fires for typing but not for setText, so showParameters can fill the field
    // without writing back. With textChanged, showing an option that holds an empty string could
    // turn it into no option.
    connect(edit, &QLineEdit::textEdited, this, [&option](const QString& text) { option = optionalString(text); });
    return edit;
  };
  auto checkBox = [this](const char* key, const QString& title, bool& option) {
    auto* box = new QCheckBox(title);
    box->setObjectName(QLatin1String(key));
    connect(box, &QCheckBox::toggled, this, [&option](bool on) { option = on; });
    return box;
  };

  cleanerPopup_ = new QComboBox;
  cleanerPopup_->setObjectName(QStringLiteral("cleanerName"));
  connect(cleanerPopup_, &QComboBox::activated, this, [this](int index) {
    const QVariant token = cleanerPopup_->itemData(index);
    // Label rows carry no item data, so an index that lands on one leaves the cleaner as it was.
    if (token.isValid()) parameters_.options.cleanerName = ui::fromQString(token.toString());
  });
  readEncodingPopup_ = new QComboBox;
  readEncodingPopup_->setObjectName(QStringLiteral("readEncoding"));
  writeEncodingPopup_ = new QComboBox;
  writeEncodingPopup_->setObjectName(QStringLiteral("writeEncoding"));
  for (const auto& [popup, option] : {std::pair{readEncodingPopup_, &options.readEncoding},
                                      std::pair{writeEncodingPopup_, &options.writeEncoding}}) {
    // Both pointers are copied into the lambda because the loop's pair is gone by the time the
    // user picks an entry.
    connect(popup, &QComboBox::activated, this, [popup = popup, option = option](int index) {
      *option = ui::fromQString(popup->itemData(index).toString());
    });
  }
  auto* encodings = new QHBoxLayout;
  encodings->addWidget(readEncodingPopup_, 1);
  encodings->addWidget(new QLabel(tr("Write:")));
  encodings->addWidget(writeEncodingPopup_, 1);

  useAddTextToName_ = checkBox("useAddTextToName", tr("Add text:"), options.useAddTextToName);
  textToAdd_ = lineEdit("textToAdd", options.textToAdd);
  addTextToNameOption_ = new QComboBox;
  addTextToNameOption_->setObjectName(QStringLiteral("addTextToNameOption"));
  // The order of the items is the stored value: 0 for before the name, 1 for after it. Reordering
  // them would change the meaning of existing options.
  addTextToNameOption_->addItems({tr("before the name"), tr("after the name")});
  connect(addTextToNameOption_, &QComboBox::activated, this,
          [this](int index) { parameters_.options.addTextToNameOption = index; });
  auto* addText = new QHBoxLayout;
  addText->addWidget(textToAdd_, 1);
  addText->addWidget(addTextToNameOption_);

  destNamePrefix_ = lineEdit("destNamePrefix", options.destNamePrefix);
  destNameSuffix_ = lineEdit("destNameSuffix", options.destNameSuffix);
  destNameExt_ = lineEdit("destNameExt", options.destNameExt);
  auto* naming = new QHBoxLayout;
  for (auto [label, edit] : {std::pair{tr("Prefix:"), destNamePrefix_}, std::pair{tr("Suffix:"), destNameSuffix_},
                             std::pair{tr("Extension:"), destNameExt_}}) {
    naming->addWidget(new QLabel(label));
    naming->addWidget(edit, 1);
  }

  useDestinationFolder_ = checkBox("useDestinationFolder", tr("Save into folder:"), options.useDestinationFolder);
  destFolder_ = lineEdit("destFolder", options.destFolder);
  destFolder_->setPlaceholderText(tr("relative to each file's folder"));
  useExtensionList_ = checkBox("useExtensionList", tr("Also clean:"), parameters_.useExtensionList);
  extensionListString_ = new QLineEdit;
  extensionListString_->setObjectName(QStringLiteral("extensionListString"));
  extensionListString_->setPlaceholderText(tr("extensions separated by spaces, e.g. log csv"));
  connect(extensionListString_, &QLineEdit::textEdited, this,
          [this](const QString& text) { parameters_.extensionListString = ui::fromQString(text); });

  auto* box = new QGroupBox(tr("Options"));
  auto* form = new QFormLayout(box);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(tr("Cleaner:"), cleanerPopup_);
  form->addRow(tr("Read:"), encodings);
  // A check box takes the label's place in this row and the two folder and extension rows below.
  // The fields stay editable while their box is off, and their text is kept in parameters_.
  form->addRow(useAddTextToName_, addText);
  form->addRow(tr("Otherwise:"), naming);
  form->addRow(useDestinationFolder_, destFolder_);
  form->addRow(useExtensionList_, extensionListString_);
  return box;
}

// Entries are matched by item data, not by label. The automatic entry is index 0 and the separator
// index 1, so the first encoding from the client is index 2. A chosen name that the client does
// not list selects index 0, without touching the option.
void BatchFileCleanerController::fillEncodingPopup(QComboBox& popup, const std::optional<String>& chosen) {
  popup.clear();
  popup.addItem(localized(automaticEncoding), ui::toQString(automaticEncoding));
  popup.insertSeparator(popup.count());
  for (const String& name : client_->textEncodingList()) popup.addItem(ui::toQString(name), ui::toQString(name));
  const int index = popup.findData(ui::toQString(chosen.value_or(String(automaticEncoding))));
  popup.setCurrentIndex(index < 0 ? 0 : index);
}

void BatchFileCleanerController::showParameters() {
  const FileCleanOptions& options = parameters_.options;
  for (auto [popup, chosen] : {std::pair{readEncodingPopup_, &options.readEncoding},
                               std::pair{writeEncodingPopup_, &options.writeEncoding}}) {
    const int index = popup->findData(ui::toQString(chosen->value_or(String(automaticEncoding))));
    popup->setCurrentIndex(index < 0 ? 0 : index);
  }
  // A cleaner that is not listed gives -1, which leaves the pop-up without a selection; the
  // encoding pop-ups fall back to their first entry instead.
  cleanerPopup_->setCurrentIndex(cleanerPopup_->findData(optionalText(options.cleanerName)));
  // Setting a check box reports the toggle, which writes the same value back.
  useAddTextToName_->setChecked(options.useAddTextToName);
  useDestinationFolder_->setChecked(options.useDestinationFolder);
  useExtensionList_->setChecked(parameters_.useExtensionList);
  textToAdd_->setText(optionalText(options.textToAdd));
  // Values other than 1 show as the first item: a stored 5 selects index 0, and the option keeps
  // its 5 until the user picks an entry.
  addTextToNameOption_->setCurrentIndex(options.addTextToNameOption == 1 ? 1 : 0);
  destNamePrefix_->setText(optionalText(options.destNamePrefix));
  destNameSuffix_->setText(optionalText(options.destNameSuffix));
  destNameExt_->setText(optionalText(options.destNameExt));
  destFolder_->setText(optionalText(options.destFolder));
  extensionListString_->setText(ui::toQString(parameters_.extensionListString));
}

void BatchFileCleanerController::setParameters(BatchFileParameters parameters) {
  parameters_ = std::move(parameters);
  showParameters();
}

const std::vector<fs::path>& BatchFileCleanerController::files() const { return fileList_->files(); }

BatchFileCleanerController::Page BatchFileCleanerController::currentPage() const {
  return static_cast<Page>(containerView_->currentIndex());
}

QString BatchFileCleanerController::logText() const { return resultsTextView_->toPlainText(); }

std::vector<fs::path> BatchFileCleanerController::collect(const std::vector<fs::path>& paths) {
  // Taken from the options on each call, so editing the extension list affects the next addition
  // and leaves files already listed alone.
  collector_.setExtensions(parameters_.userSpecifiedExtensions());
  return collector_.collectFiles(paths);
}

void BatchFileCleanerController::addPaths(const QStringList& paths) {
  std::vector<fs::path> files;
  // toStdString gives UTF-8, and updateSelectedPath and the list model turn paths back with
  // fromStdString, so both directions must keep the same encoding.
  for (const QString& path : paths) files.emplace_back(path.toStdString());
  fileList_->addPaths(files);
}

void BatchFileCleanerController::addItems() {
  auto* dialog = new QFileDialog(this);
  // open() returns at once, so the dialog lives on the heap and deletes itself when closed. The
  // files arrive later through filesSelected; cancelling adds nothing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setLabelText(QFileDialog::Accept, localized(u"Add Files"));
  QStringList patterns = {QStringLiteral("*.txt"), QStringLiteral("*.text"), QStringLiteral("*.rtf"),
                          QStringLiteral("*.rtfd"), QStringLiteral("*.html"), QStringLiteral("*.md"),
                          QStringLiteral("*.xml")};
  for (const String& extension : parameters_.userSpecifiedExtensions()) {
    // With the extension list in use and holding "log csv", this adds *.log and *.csv. With it
    // switched off the loop has nothing to go through.
    patterns << QStringLiteral("*.") + ui::toQString(extension);
  }
  // The filters only narrow what the dialog shows. Files chosen under the second one still pass
  // through the collector, which decides what is listed.
  dialog->setNameFilters({tr("Text files (%1)").arg(patterns.join(u' ')), tr("All files (*)")});
  connect(dialog, &QFileDialog::filesSelected, this, &BatchFileCleanerController::addPaths);
  dialog->open();
}

void BatchFileCleanerController::removeItems() {
  // The row numbers are copied out before anything is removed, because removing rows changes the
  // selection they are read from.
  std::set<int> rows;
  for (const QModelIndex& index : pathTableView_->selectionModel()->selectedRows()) rows.insert(index.row());
  fileList_->removeRowsAt(rows);
}

void BatchFileCleanerController::clearAllItems() { fileList_->clear(); }

void BatchFileCleanerController::updateSelectedPath() {
  const QModelIndexList rows = pathTableView_->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    selectedPath_->clear();
    return;
  }
  // selectedRows promises no order, so the topmost row is searched for: if it returns rows 4 and
  // 2, the label shows the path of row 2.
  int first = rows.front().row();
  for (const QModelIndex& index : rows) first = std::min(first, index.row());
  selectedPath_->setText(QString::fromStdString(files()[static_cast<size_t>(first)].string()));
}

void BatchFileCleanerController::processFiles() {
  BatchFileProcessor processor(client_);
  clearLog();
  // The logger has to be a long-lived one such as log_: a temporary passed here would be gone
  // before the first line, given the processor's weak hold.
  processor.setLogger(log_);
  // files() is a reference to the model's own vector, so no rows may be added or removed until
  // this call returns.
  processor.cleanFilePaths(files(), parameters_.runOptions());
  showResults();
}

void BatchFileCleanerController::showFileList() { tabPressed(FileListPage); }

void BatchFileCleanerController::showResults() { tabPressed(ResultsPage); }

void BatchFileCleanerController::tabPressed(int segment) {
  // This slot is public and takes a plain number; for an id without a button, button() below would
  // return null.
  if (segment != FileListPage && segment != ResultsPage) return;
  containerView_->setCurrentIndex(segment);
  // Needed when the page is switched from code. The exclusive group unchecks the other button, and
  // setChecked does not emit idClicked, so this slot is not entered again.
  tabButton_->button(segment)->setChecked(true);
}

void BatchFileCleanerController::libraryChanged() {
  // The reload comes first because updateCleanerList reads its rows from the client and would
  // otherwise rebuild the pop-up from the old data.
  client_->loadSharedData();
  updateCleanerList();
}

void BatchFileCleanerController::updateCleanerList() {
  // Clearing drops the selection but not the chosen cleaner, because the pop-up writes to
  // parameters_ only on activated, which code changes do not emit.
  cleanerPopup_->clear();
  // A QComboBox uses a QStandardItemModel unless given another model. The label rows depend on
  // that, since their flags and font are set on single items.
  auto* items = qobject_cast<QStandardItemModel*>(cleanerPopup_->model());
  for (const String& token : client_->libraryTokenList()) {
    if (token == u"#SPACER") {
      cleanerPopup_->insertSeparator(cleanerPopup_->count());
    } else if (token.starts_with(u"#LABEL:")) {
      // Added without item data, so that a label is never taken for a cleaner token.
      cleanerPopup_->addItem(ui::toQString(client_->nameFor(token)));
      // The label is the row just appended: after three earlier entries count() is 4 and the label
      // is row 3.
      QStandardItem* label = items->item(cleanerPopup_->count() - 1);
      label->setFlags(label->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    } else {
      cleanerPopup_->addItem(ui::toQString(client_->nameFor(token)), ui::toQString(token));
    }
  }
  // Restores the choice from the options. If the cleaner has left the library nothing is selected,
  // but its token is kept, so a later update that brings it back selects it again.
  cleanerPopup_->setCurrentIndex(cleanerPopup_->findData(optionalText(parameters_.options.cleanerName)));
}

void BatchFileCleanerController::clearLog() { resultsTextView_->clear(); }

void BatchFileCleanerController::writeLog(const QString& line) { resultsTextView_->appendPlainText(line); }

void BatchFileCleanerController::hideEvent(QHideEvent* event) {
  // Closing a window also hides it, so saving here covers both.
  windowSettings().setValue(geometryKey, saveGeometry());
  QWidget::hideEvent(event);
}

}  // namespace qv::app
