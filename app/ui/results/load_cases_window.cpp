/*
 * A top-level window that keeps a table of load cases (name, N, Mx, My) in step with
 * model_.loadCases. It runs the whole table through the solver in one background job, either for
 * ultimate capacities or for service stresses, and writes the results beside each row. Each row
 * carries a case id in its name cell. Results are kept in capacityResults_, serviceResults_ and
 * serviceCases_ keyed by that id, so sorting or deleting rows never pairs a result with the wrong
 * case. runAll checks the rows and starts LoadCaseTableRun on runJob_. Progress and the outcome
 * come back to the GUI thread through onThreadOf, and finishRun writes them through showResult or
 * rejudgeService. filling_ marks the window's own writes so itemChanged only reacts to edits.
 * resultsInput_ ties results to the input bytes they came from, and dropResultsOfAnotherSection
 * clears them once the section no longer matches.
 */
#include "app/ui/results/load_cases_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <tuple>

#include "app/model/input_file.h"
#include "app/results/load_case_export.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/ui/said.h"
#include "app/ui/results/workbook_opener.h"
#include "exchange/working_folder.h"
#include "app/pictures/section_picture.h"
#include "app/ui/results/state_window.h"
#include "app/pictures/state_picture.h"

namespace velmora {

namespace {

// The case id lives on the Name cell and follows the row through sorting; every results map is
// keyed by it.
constexpr int kCaseIdRole = Qt::UserRole;
// The numeric value a cell sorts by. On the utilisation column its presence also marks a row as
// computed for showWorst.
constexpr int kSortValueRole = Qt::UserRole + 1;
// The verdict as an int, so its text can be rebuilt in another language without the result.
constexpr int kVerdictRole = Qt::UserRole + 2;
// fullText prefers this over the shown text, so copy and export carry every digit.
constexpr int kFullTextRole = Qt::UserRole + 3;   // the number with all the digits of casi.out
// The folder of the table's runs, inside the working folder.
constexpr const char* kTableFolder = "Verifiche";
// For example, a utilisation of 0.91234 is shown as "0.912".
constexpr int kUtilisationDecimals = 3;
// Significant digits with 'g': 123456789 is shown as "1.23457e+08".
constexpr int kCapacityDigits = 6;
// The folder of a single service case's run, inside the table's folder: the
// table's tensioni.out stays as its run wrote it.
constexpr const char* kStateFolder = "Stato";
// One service case takes milliseconds; a run still going after this long
// does not end by itself.
constexpr std::chrono::seconds kStateRunLimit{20};
const char* const kServiceModeName = "Tensioni di esercizio";
const char* const kCapacityModeName = "Verifiche";

// Green for Ok, red for NotOk, beyond capacity and bad input, amber for any other mark such as
// cancelled, failed or not judged.
const QColor kOkColour(0x00, 0x80, 0x00);
const QColor kFailColour(0xC0, 0x00, 0x00);
const QColor kFlagColour(0xB0, 0x60, 0x00);
// The background of the single worst row picked by showWorst.
const QColor kWorstBackground(0xFF, 0xE0, 0xE0);

QString text(const std::string& s) { return QString::fromStdString(s); }

// The eight headings of the capacity layout. Service mode keeps the first four and replaces the
// rest in setHeaders.
QStringList headerLabels()
{
    return {tx("Nome"), QStringLiteral("N"), QStringLiteral("Mx"), QStringLiteral("My"),
            QStringLiteral("MRx"), QStringLiteral("MRy"), tx("Utilizzo"), tx("Esito")};
}

// A cell that sorts by its number where it holds one, so that utilisations
// and forces sort as values, not as texts.
class NumberItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Two numbers compare by value, so "9" sorts before "10". A number sorts before a cell without
    // one. Two non-numbers fall back to text order.
    bool operator<(const QTableWidgetItem& other) const override
    {
        const auto mine = sortValue(*this);
        const auto theirs = sortValue(other);
        if (mine && theirs) return *mine < *theirs;
        if (mine != theirs) return mine.has_value();   // numbers before empty cells
        return QTableWidgetItem::operator<(other);
    }

private:
    // The stored value comes first, so a beyond-capacity row with an empty cell still sorts as
    // infinite. Otherwise the text is parsed, which makes the N, Mx and My columns sort as numbers
    // too.
    static std::optional<double> sortValue(const QTableWidgetItem& item)
    {
        const QVariant stored = item.data(kSortValueRole);
        if (stored.isValid()) return stored.toDouble();
        return readCellNumber(item.text().toStdString());
    }
};

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Qt::Window makes this a separate window even with a parent. model_ is held by reference and
// written to by storeRows and serviceSettingEdited. workingFolder_ is asked each time a folder is
// needed, so it follows the current working folder.
LoadCasesWindow::LoadCasesWindow(SectionModel& model, QString solverPath, std::function<QString()> workingFolder,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      solverPath_(std::move(solverPath)),
      workingFolder_(std::move(workingFolder))
{
    setObjectName(QStringLiteral("Verifiche"));
    sayTitle(this, "Verifiche");
    resize(900, 520);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    unitsLabel_ = new QLabel(this);
    unitsLabel_->setObjectName(QStringLiteral("LabelUnita"));
    worstLabel_ = new QLabel(this);
    worstLabel_->setObjectName(QStringLiteral("LabelPeggiore"));
    QFont bold = worstLabel_->font();
    bold.setBold(true);
    worstLabel_->setFont(bold);
    modeBox_ = new QComboBox(this);
    modeBox_->setObjectName(QStringLiteral("ComboModo"));
    // Index 0 is capacities and index 1 service stresses. The handler below and the int(mode_)
    // casts in setMode rely on this order matching the Mode values.
    modeBox_->addItems({tx("Capacità (stato limite ultimo)"), tx(kServiceModeName)});
    auto* modeLabel = new QLabel(tx("&Verifica"), this);
    modeLabel->setObjectName(QStringLiteral("LabelModo"));
    modeLabel->setBuddy(modeBox_);
    top->addWidget(modeLabel);
    top->addWidget(modeBox_);
    top->addWidget(worstLabel_, 1);
    top->addWidget(unitsLabel_);
    layout->addLayout(top);

    // The service parameters, in the model's units: n and fct go to the
    // solver, the allowable stresses judge what it returns.
    serviceBox_ = new QWidget(this);
    serviceBox_->setObjectName(QStringLiteral("FrameEsercizio"));
    auto* serviceRow = new QHBoxLayout(serviceBox_);
    serviceRow->setContentsMargins(0, 0, 0, 0);
    // Each setting gets a box and a buddy label named "Label" plus the box's name, all in the
    // service row.
    const auto addSetting = [&](QLineEdit*& box, const QString& name, const QString& caption, const QString& tip) {
        box = new QLineEdit(serviceBox_);
        box->setObjectName(name);
        box->setToolTip(tip);
        auto* label = new QLabel(caption, serviceBox_);
        label->setObjectName(QStringLiteral("Label") + name);
        label->setBuddy(box);
        serviceRow->addWidget(label);
        serviceRow->addWidget(box);
    };
    addSetting(nBox_, QStringLiteral("TextN"), QStringLiteral("&n = Es/Ec"),
               tx("Coefficiente di omogeneizzazione n = Es / Ec"));
    addSetting(fctBox_, QStringLiteral("TextFct"), QStringLiteral("&fct"),
               tx("Resistenza a trazione del calcestruzzo (0: sezione fessurata da ogni trazione)"));
    addSetting(sigmaCBox_, QStringLiteral("TextSigmaC"), QStringLiteral("\u03c3c,a&dm"),
               tx("Tensione ammissibile di compressione del calcestruzzo"));
    addSetting(sigmaSBox_, QStringLiteral("TextSigmaS"), QStringLiteral("\u03c3s,ad&m"),
               tx("Tensione ammissibile dell'acciaio (trazione e compressione)"));
    serviceRow->addStretch(1);
    // Shown only in service mode by setMode.
    serviceBox_->hide();
    layout->addWidget(serviceBox_);

    // The table starts with the capacity layout's column count; setMode changes it when the mode
    // changes.
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("TabellaCasi"));
    table_->setHorizontalHeaderLabels(headerLabels());
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sayToolTip(table_->horizontalHeader(), "Clic su un'intestazione: ordina la tabella");
    // Sorting is on, but no column is sorted at first, so rows stay in the model's order until a
    // heading is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then moves focus out of the table instead of from cell to cell.
    table_->setTabKeyNavigation(false);
    // The right-click menu lists the table's actions, here copy and paste.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(table_, 1);

    auto* copy = new QAction(tx("Copia"), table_);
    copy->setObjectName(QStringLiteral("mnuCopiaCasi"));
    copy->setShortcut(QKeySequence::Copy);
    // With this context, Ctrl+C and Ctrl+V act only while focus is in the table or its cell
    // editor.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(tableText()); });
    auto* paste = new QAction(tx("Incolla"), table_);
    paste->setObjectName(QStringLiteral("mnuIncollaCasi"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, [this] { pasteText(QApplication::clipboard()->text()); });
    table_->addAction(copy);
    table_->addAction(paste);

    auto* buttons = new QHBoxLayout;
    QPushButton* add = makeButton(QStringLiteral("CommandAggiungi"), QStringLiteral("Aggiungi riga"), this);
    QPushButton* remove = makeButton(QStringLiteral("CommandElimina"), QStringLiteral("Elimina righe"), this);
    QPushButton* pasteButton = makeButton(QStringLiteral("CommandIncolla"), QStringLiteral("Incolla"), this);
    sayToolTip(pasteButton, "Incolla righe nome, N, Mx, My da un foglio di calcolo "
                            "(separate da tabulazioni o punti e virgola; virgola o punto decimale)");
    runButton_ = makeButton(QStringLiteral("CommandCalcola"), QStringLiteral("Calcola"), this);
    sayToolTip(runButton_, "Calcola per ogni caso il momento ultimo nella direzione della "
                           "sollecitazione (un solo calcolo del solutore per tutta la tabella)");
    cancelButton_ = makeButton(QStringLiteral("CommandAnnulla"), QStringLiteral("Annulla"), this);
    cancelButton_->setEnabled(false);
    QPushButton* copyButton = makeButton(QStringLiteral("CommandCopia"), QStringLiteral("Copia"), this);
    QPushButton* exportButton = makeButton(QStringLiteral("CommandEsporta"), QStringLiteral("Esporta in .xlsx"), this);
    stateButton_ = makeButton(QStringLiteral("CommandStato"), tx("Stato di esercizio"), this);
    stateButton_->setToolTip(tx("Mostra lo stato di esercizio del caso selezionato (anche con un doppio "
                                            "clic sui risultati)"));
    stateButton_->hide();
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressoVerifiche"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    for (QPushButton* b : {add, remove, pasteButton, runButton_, cancelButton_, copyButton, exportButton, stateButton_})
        buttons->addWidget(b);
    buttons->addWidget(progress_, 1);
    layout->addLayout(buttons);
    // Disabled while a run is going; the copy button stays usable.
    editButtons_ = {add, remove, pasteButton, exportButton};

    // A new row is named after the row count, so with 3 rows it is "C4". Its numbers are empty, it
    // is stored in the model, and the cursor goes to its N cell.
    connect(add, &QPushButton::clicked, this, [this] {
        addRow({"C" + std::to_string(table_->rowCount() + 1), "", "", ""});
        storeRows();
        table_->setCurrentCell(table_->rowCount() - 1, AxialForce);
    });
    // Rows are removed from the highest index down, so each removal leaves the indexes still to
    // remove unchanged. forgetResults runs first, while the name cell with the id still exists.
    connect(remove, &QPushButton::clicked, this, [this] {
        QList<int> rows;
        for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.append(index.row());
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int row : rows) {
            forgetResults(row);
            table_->removeRow(row);
        }
        storeRows();
        showWorst();
    });
    connect(pasteButton, &QPushButton::clicked, this, [this] { pasteText(QApplication::clipboard()->text()); });
    connect(runButton_, &QPushButton::clicked, this, &LoadCasesWindow::runAll);
    connect(cancelButton_, &QPushButton::clicked, this, &LoadCasesWindow::cancel);
    connect(copyButton, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(tableText()); });
    connect(exportButton, &QPushButton::clicked, this, &LoadCasesWindow::exportWorkbook);
    // Only edits of the name, N, Mx and My react. Result cells and the window's own fills happen
    // under filling_. An edited case loses its shown and kept results and the model is updated.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() > MomentY) return;
        clearResults(item->row());
        forgetResults(item->row());
        storeRows();
    });
    // Index 1 is service stresses, anything else capacities.
    connect(modeBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setMode(index == 1 ? Mode::ServiceStresses : Mode::Capacities); });
    connect(stateButton_, &QPushButton::clicked, this, [this] {
        if (table_->currentRow() >= 0) openServiceState(table_->currentRow());
    });
    // A double click on a result cell opens the state only in service mode; a double click on an
    // input cell still edits it.
    connect(table_, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        if (mode_ == Mode::ServiceStresses && item->column() > MomentY) openServiceState(item->row());
    });
    // n and fct change what the solver computes, while the allowable stresses only change how
    // existing stresses are judged; the flag tells serviceSettingEdited which case it is.
    for (QLineEdit* box : {nBox_, fctBox_})
        connect(box, &QLineEdit::textEdited, this, [this] { serviceSettingEdited(true); });
    for (QLineEdit* box : {sigmaCBox_, sigmaSBox_})
        connect(box, &QLineEdit::textEdited, this, [this] { serviceSettingEdited(false); });

    loadFromModel();
}

// The background job's lambda holds this, so it is stopped and waited for before the members it
// uses go away.
LoadCasesWindow::~LoadCasesWindow()
{
    if (runner_) {
        runner_->cancel();
        runJob_.wait();
    }
}

// Brings the window in line with model_: units note, headings, service boxes and rows.
void LoadCasesWindow::loadFromModel()
{
    const QString units = text(model_.units.text).trimmed();
    unitsLabel_->setText(units.isEmpty() ? tx("Unità: quelle dei dati della sezione") : tx("Unità: %1").arg(units));
    setHeaders();
    // The service settings of the model (a project opened): all four boxes
    // first, then the results held against them.
    const bool solverChanged = nBox_->text() != text(model_.service.n) || fctBox_->text() != text(model_.service.fct);
    const bool limitsChanged =
        sigmaCBox_->text() != text(model_.service.sigmaC) || sigmaSBox_->text() != text(model_.service.sigmaS);
    nBox_->setText(text(model_.service.n));
    fctBox_->setText(text(model_.service.fct));
    sigmaCBox_->setText(text(model_.service.sigmaC));
    sigmaSBox_->setText(text(model_.service.sigmaS));
    // When no run is going, changed n or fct clears the stresses of the old values and changed
    // limits rejudge them, as if the boxes had been typed in.
    if (solverChanged && !running()) serviceSettingEdited(true);
    if (limitsChanged && !running()) serviceSettingEdited(false);
    // Same rows as the model: the table is kept and only results of a section that has since
    // changed are dropped.
    if (!running() && tableRows() == model_.loadCases) {
        dropResultsOfAnotherSection();   // the rows stand, their results only for the same section
        return;
    }
    // While running, the rows are left as they are, so results still map to the rows they were
    // sent from.
    if (running()) return;
    takeOffServiceState(QStringLiteral("La tabella dei casi \u00e8 cambiata dopo il calcolo: premere Calcola."));
    progress_->setValue(0);
    // filling_ covers the clear so itemChanged ignores it, and sorting is off so the added rows
    // land in the model's order.
    filling_ = true;
    table_->setSortingEnabled(false);
    table_->setRowCount(0);
    filling_ = false;
    for (const LoadCaseRow& row : model_.loadCases) addRow(row);
    table_->setSortingEnabled(true);
    showWorst();
}

// Appends one row with fresh, read-only result cells and gives it a new case id.
void LoadCasesWindow::addRow(const LoadCaseRow& row)
{
    // One counter for every window in the process, so an id is never given twice and a kept result
    // can never attach to a later row.
    static std::atomic<int> nextId{1};
    filling_ = true;
    const bool sorting = table_->isSortingEnabled();
    // With sorting on, a sorted table can move the row while its cells are set, so r would no
    // longer be the new row.
    table_->setSortingEnabled(false);
    const int r = table_->rowCount();
    table_->insertRow(r);
    // Columns Name through MomentY are 0 to 3, so texts[c] matches the column for every input
    // cell.
    const std::string* texts[] = {&row.name, &row.n, &row.mx, &row.my};
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new NumberItem(c <= MomentY ? text(*texts[c]) : QString());
        if (c > MomentY) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c != Name && c != verdictColumn()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, c, item);
    }
    table_->item(r, Name)->setData(kCaseIdRole, nextId++);
    table_->setSortingEnabled(sorting);
    filling_ = false;
}

// Rows in the order they are shown, so after a sort storeRows records that order. A missing cell
// reads as an empty string.
std::vector<LoadCaseRow> LoadCasesWindow::tableRows() const
{
    std::vector<LoadCaseRow> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        auto cell = [&](int c) { return table_->item(r, c) ? table_->item(r, c)->text().toStdString() : std::string(); };
        rows.push_back({cell(Name), cell(AxialForce), cell(MomentX), cell(MomentY)});
    }
    return rows;
}

// casesEdited is emitted only on a real difference, so storing unchanged rows marks nothing as
// edited.
void LoadCasesWindow::storeRows()
{
    std::vector<LoadCaseRow> rows = tableRows();
    if (rows != model_.loadCases) {
        model_.loadCases = std::move(rows);
        emit casesEdited();
    }
}

// Empties the result cells of one row, with their tooltips and stored values, and the backgrounds
// of the whole row. It leaves filling_ false, which is why runAll sets it again after each call.
void LoadCasesWindow::clearResults(int row)
{
    filling_ = true;
    for (int c = MomentY + 1; c < columnCount(); ++c) {
        QTableWidgetItem* item = table_->item(row, c);
        if (!item) continue;
        item->setText({});
        item->setToolTip({});
        item->setData(kSortValueRole, {});
        item->setData(kVerdictRole, {});
        item->setData(kFullTextRole, {});
    }
    for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* item = table_->item(row, c)) item->setBackground({});
    filling_ = false;
}

// Drops every kept result of the row's case in both modes. If that case is the one in the state
// window, the picture is replaced by a message.
void LoadCasesWindow::forgetResults(int row)
{
    if (!table_->item(row, Name)) return;
    const int id = table_->item(row, Name)->data(kCaseIdRole).toInt();
    capacityResults_.erase(id);
    serviceResults_.erase(id);
    serviceCases_.erase(id);
    if (id == stateCaseId_)
        takeOffServiceState(QStringLiteral("Il caso %1 \u00e8 stato modificato o tolto dopo il calcolo: premere Calcola "
                                           "e aprire di nuovo il suo stato di esercizio.")
                                .arg(table_->item(row, Name)->text()));
}

// Ignored while running. Good lines become rows with normalised numbers. Bad lines are listed
// together in one warning after the good ones are stored.
void LoadCasesWindow::pasteText(const QString& pasted)
{
    if (running()) return;
    const PastedCases rows = parseLoadCases(pasted.toStdString());
    for (const LoadCase& c : rows.cases)
        addRow({c.name, formatNumber(c.n), formatNumber(c.mx), formatNumber(c.my)});
    storeRows();
    if (!rows.problems.empty()) {
        QStringList lines;
        for (const std::string& p : rows.problems) lines << text(p);
        QMessageBox::warning(this, tx("Verifiche"),
                             tx("Righe non incollate (usare numeri; virgola o punto decimale):\n%1")
                                 .arg(lines.join(QLatin1Char('\n'))));
    }
}

// A linear search by id; -1 when the case's row has been removed since the run started.
int LoadCasesWindow::rowOfCase(int caseId) const
{
    for (int r = 0; r < table_->rowCount(); ++r)
        if (table_->item(r, Name) && table_->item(r, Name)->data(kCaseIdRole).toInt() == caseId) return r;
    return -1;
}

// A non-empty name means another analysis is running, and Calcola stays disabled until it is
// cleared.
void LoadCasesWindow::setAnalysisRunning(const QString& analysis)
{
    analysisRunning_ = analysis;
    runButton_->setEnabled(!running() && analysis.isEmpty());
}

// During a run nothing that changes the rows, the mode or the service settings can be used. Cancel
// is the only button enabled.
void LoadCasesWindow::setRunning(bool isRunning)
{
    runButton_->setEnabled(!isRunning && analysisRunning_.isEmpty());
    cancelButton_->setEnabled(isRunning);
    for (QPushButton* b : editButtons_) b->setEnabled(!isRunning);
    modeBox_->setEnabled(!isRunning);
    serviceBox_->setEnabled(!isRunning);
    stateButton_->setEnabled(!isRunning);
    table_->setEditTriggers(isRunning ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed);
    // Rows keep their places while results arrive.
    table_->setSortingEnabled(!isRunning);
}

// Checks the model and the rows, then starts one background run for every readable row in the
// current mode.
void LoadCasesWindow::runAll()
{
    if (running() || !analysisRunning_.isEmpty()) return;
    // Any of the gates below returning early leaves the table's results as they were; rows are
    // cleared only after all of them pass.
    if (!runMayStart(runGate_, this, tx("Verifiche"))) return;
    // Stored first so that the model checks and the input file see the table as it is now.
    storeRows();
    if (const auto problem = analysisProblem(model_)) {
        QMessageBox::critical(this, tx("Verifiche"), text(*problem));
        return;
    }
    // The input checks and bytes are made from a copy, so model_ itself is left as it is.
    SectionModel copy = model_;
    if (const auto problem = inputFileProblem(copy)) {
        QMessageBox::critical(this, tx("Verifiche"), text(*problem));
        return;
    }
    // The same input bytes in both modes. They also serve as the key that later tells whether
    // results belong to the current section.
    const std::string baseInput = inputFileBytes(copy, AnalysisCode::UltimateMoments);
    const bool service = mode_ == Mode::ServiceStresses;
    ServiceParameters parameters;
    // The service boxes are read only in service mode; a capacity run gets default parameters.
    if (service) {
        const ServiceParameterReading reading =
            readServiceParameters(nBox_->text().toStdString(), fctBox_->text().toStdString(),
                                  sigmaCBox_->text().toStdString(), sigmaSBox_->text().toStdString());
        if (!reading.problem.empty()) {
            QMessageBox::critical(this, tx(kServiceModeName), text(reading.problem));
            return;
        }
        parameters = reading.parameters;
    }

    std::vector<LoadCase> cases;
    std::vector<int> ids;
    QStringList refused;
    // Rows keep their places while they are read and cleared: a table sorted
    // by a result column would otherwise move rows under the loop.
    const bool sorted = table_->isSortingEnabled();
    table_->setSortingEnabled(false);
    filling_ = true;
    for (int r = 0; r < table_->rowCount(); ++r) {
        // clearResults ends with filling_ false, so it is set again before this loop's own writes.
        clearResults(r);
        const int id = table_->item(r, Name)->data(kCaseIdRole).toInt();
        // Only the current mode's kept results are dropped; the other mode's stay for when the
        // mode is switched back.
        if (service) {
            serviceResults_.erase(id);
            serviceCases_.erase(id);
        } else {
            capacityResults_.erase(id);
        }
        filling_ = true;
        LoadCase loadCase;
        loadCase.name = table_->item(r, Name)->text().toStdString();
        const Column columns[] = {AxialForce, MomentX, MomentY};
        double* targets[] = {&loadCase.n, &loadCase.mx, &loadCase.my};
        QString bad;
        // Each bad cell is checked, but only the first is reported: a row with bad N and Mx names
        // N. The row is marked "dati non validi" and left out of the run.
        for (int k = 0; k < 3; ++k) {
            const QString cell = table_->item(r, columns[k])->text();
            if (const auto value = readCellNumber(cell.toStdString())) *targets[k] = *value;
            else if (bad.isEmpty()) bad = tx("%1 \"%2\" non è un numero")
                                              .arg(table_->horizontalHeaderItem(columns[k])->text(), cell);
        }
        if (!bad.isEmpty()) {
            QTableWidgetItem* verdict = table_->item(r, verdictColumn());
            verdict->setText(tx("dati non validi"));
            verdict->setToolTip(bad);
            verdict->setForeground(kFailColour);
            refused << QStringLiteral("%1: %2").arg(text(loadCase.name), bad);
            continue;
        }
        cases.push_back(loadCase);
        // ids[k] is the id of cases[k]; finishRun uses this order to match the outcome's entries
        // to rows.
        ids.push_back(table_->item(r, Name)->data(kCaseIdRole).toInt());
    }
    filling_ = false;
    if (!refused.isEmpty()) {
        QMessageBox::warning(this, tx("Verifiche"),
                             tx("Casi non calcolati (usare il punto o la virgola decimale):\n%1")
                                 .arg(refused.join(QLatin1Char('\n'))));
    }
    // No readable row: sorting is restored and nothing starts.
    if (cases.empty()) {
        table_->setSortingEnabled(sorted);
        showWorst();
        return;
    }

    // The table's own folder inside the working folder: the 1.in there is
    // the table's, and the working folder's 1.in stays the record of what
    // mom.out, DOM.out and cur.out belong to.
    const QString working = workingFolder_();
    const QString folder = QDir(working).filePath(QString::fromLatin1(kTableFolder));
    // An empty, missing or unwritable working folder stops the run before anything is marked as
    // shown.
    if (working.isEmpty() || !QDir(working).exists() || !QDir().mkpath(folder)) {
        QMessageBox::critical(this, tx("Verifiche"),
                              tx("Cartella di lavoro non disponibile: %1").arg(working));
        table_->setSortingEnabled(sorted);
        showWorst();
        return;
    }
    // Results of the other mode kept for another section are of no use.
    if (baseInput != resultsInput_) {
        if (service) {
            capacityResults_.clear();
        } else {
            serviceResults_.clear();
            serviceCases_.clear();
        }
    }
    // From here the results on show belong to these input bytes, in this mode.
    resultsInput_ = baseInput;
    resultsShown_ = true;
    runMode_ = mode_;
    if (service) {
        serviceRun_ = parameters;
        // The cases as sent are kept by id, so openServiceState can rerun exactly what produced
        // the table's stresses.
        for (std::size_t k = 0; k < cases.size(); ++k) serviceCases_[ids[k]] = cases[k];
    }
    runner_ = std::make_unique<LoadCaseTableRun>(
        solverPath_.toStdString(), folder.toStdString(), baseInput,
        service ? LoadCaseTableRun::Kind::ServiceStresses : LoadCaseTableRun::Kind::Capacities, parameters);
    runIds_ = std::move(ids);
    // The range is the number of cases sent, and showProgress ignores any report whose total
    // differs.
    progress_->setRange(0, int(cases.size()));
    progress_->setValue(0);
    worstLabel_->setText(tx("Calcolo in corso: %1 casi").arg(cases.size()));
    // The buttons are locked before the job starts, so no edit can reach a row while results
    // arrive.
    setRunning(true);
    LoadCaseTableRun* runner = runner_.get();
    // The job runs off the GUI thread. Progress and the outcome are posted back to the window's
    // thread, and finishRun is posted whatever the outcome. The raw pointer stays valid because
    // runner_ is reset only after runJob_ has been waited for.
    runJob_.start([this, runner, cases = std::move(cases)] {
        const LoadCaseTableRun::Outcome outcome = runner->run(cases, [this](std::size_t done, std::size_t total) {
            onThreadOf(this, [this, done, total] { showProgress(done, total); });
        });
        onThreadOf(this, [this, outcome] { finishRun(outcome); });
    });
}

// The bytes the model would send now, or an empty string when the model cannot be written.
std::string LoadCasesWindow::currentInput() const
{
    SectionModel copy = model_;
    if (inputFileProblem(copy)) return {};
    return inputFileBytes(copy, AnalysisCode::UltimateMoments);
}

// Clears results once the input they came from no longer matches the model. It does nothing while
// running, when nothing is shown, or when the input is the same.
void LoadCasesWindow::dropResultsOfAnotherSection()
{
    if (running() || !resultsShown_ || currentInput() == resultsInput_) return;
    const bool sorted = table_->isSortingEnabled();
    table_->setSortingEnabled(false);
    for (int r = 0; r < table_->rowCount(); ++r) clearResults(r);
    capacityResults_.clear();
    serviceResults_.clear();
    serviceCases_.clear();
    table_->setSortingEnabled(sorted);
    resultsShown_ = false;
    progress_->setValue(0);
    showWorst();
    worstLabel_->setText(tx("I dati della sezione sono cambiati dopo il calcolo: premere %1 "
                            "per i risultati della sezione attuale")
                             .arg(runButton_->text()));
    takeOffServiceState(QStringLiteral("I dati della sezione sono cambiati dopo il calcolo: premere Calcola per "
                                       "le tensioni di esercizio della sezione attuale."));
}

// A window shown again after the section was edited elsewhere drops its old results.
void LoadCasesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dropResultsOfAnotherSection();
}

void LoadCasesWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Coming back to the window checks the section again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) dropResultsOfAnotherSection();
    if (event->type() == QEvent::LanguageChange) {
        // The headings and the verdicts on show in the language chosen.
        setHeaders();
        // Capacity verdicts are rebuilt from their stored enum values; the service verdict texts
        // are left as they are.
        if (mode_ == Mode::Capacities) {
            for (int r = 0; r < table_->rowCount(); ++r) {
                const QVariant verdict = table_->item(r, VerdictColumn)->data(kVerdictRole);
                if (verdict.isValid())
                    table_->item(r, VerdictColumn)->setText(text(verdictText(Verdict(verdict.toInt()))));
            }
        }
        const QString units = text(model_.units.text).trimmed();
        unitsLabel_->setText(units.isEmpty() ? tx("Unità: quelle dei dati della sezione") : tx("Unità: %1").arg(units));
        if (!running()) showWorst();
    }
}

// Only asks the runner to stop; the job's lambda still posts finishRun when run returns.
void LoadCasesWindow::cancel()
{
    if (runner_) runner_->cancel();
}

// Stores one capacity result and writes it to its row when that row exists and the table shows
// capacities.
void LoadCasesWindow::showResult(int caseId, const CaseResult& result)
{
    // Stored even when the row is gone or the other mode is on, so setMode can show it later.
    capacityResults_[caseId] = result;
    const int row = rowOfCase(caseId);
    if (row < 0 || mode_ != Mode::Capacities) return;
    filling_ = true;
    // Only Ok and NotOk carry a utilisation and capacities; other verdicts show just their mark.
    const bool clean = result.verdict == Verdict::Ok || result.verdict == Verdict::NotOk;
    if (clean) {
        // Six significant digits: more than the tolerance resolves, and the
        // columns stay readable; the full value is in the tooltip, the copy
        // and the export. A pure axial case has no moment capacity.
        if (!result.mrxText.empty()) {
            for (auto [column, value, full] : {std::tuple{CapacityX, result.mrx, &result.mrxText},
                                               std::tuple{CapacityY, result.mry, &result.mryText}}) {
                QTableWidgetItem* item = table_->item(row, column);
                item->setText(QString::number(value, 'g', kCapacityDigits));
                item->setToolTip(text(*full));
                item->setData(kSortValueRole, value);
                item->setData(kFullTextRole, text(*full));
            }
        }
        QTableWidgetItem* utilisation = table_->item(row, Utilisation);
        // The shown utilisation is rounded to 3 decimals, while sorting and the worst search use
        // the unrounded value.
        utilisation->setText(QString::number(result.utilisation, 'f', kUtilisationDecimals));
        utilisation->setData(kSortValueRole, result.utilisation);
        if (!result.utilisationText.empty()) {
            utilisation->setToolTip(text(result.utilisationText));
            utilisation->setData(kFullTextRole, text(result.utilisationText));
        }
    } else if (result.verdict == Verdict::BeyondCapacity) {
        // Above every utilisation when sorting.
        table_->item(row, Utilisation)->setData(kSortValueRole, HUGE_VAL);
    }
    QTableWidgetItem* verdict = table_->item(row, VerdictColumn);
    verdict->setText(text(verdictText(result.verdict)));
    verdict->setToolTip(text(result.message));
    verdict->setData(kVerdictRole, int(result.verdict));
    verdict->setForeground(result.verdict == Verdict::Ok      ? kOkColour
                           : result.verdict == Verdict::NotOk ? kFailColour
                           : result.verdict == Verdict::BeyondCapacity ? kFailColour
                                                                      : kFlagColour);
    filling_ = false;
}

// Reports from a job that has already finished, or for a different number of cases, are dropped.
// done is clamped to total.
void LoadCasesWindow::showProgress(std::size_t done, std::size_t total)
{
    if (!running() || total != std::size_t(progress_->maximum())) return;
    progress_->setValue(int(std::min(done, total)));
}

// Applies a run's outcome to the table and unlocks the window.
void LoadCasesWindow::finishRun(const LoadCaseTableRun::Outcome& outcome)
{
    // The job has already posted its outcome, so this wait ends at once. Only after it is runner_
    // released.
    runJob_.wait();
    runner_.reset();
    const bool serviceRun = runMode_ == Mode::ServiceStresses;
    // Results are used only from a finished run with one entry per case sent. Service stresses are
    // stored first and then judged together against the current allowable stresses.
    if (outcome.end == LoadCaseTableRun::End::Finished && serviceRun && outcome.service.size() == runIds_.size()) {
        for (std::size_t k = 0; k < runIds_.size(); ++k) serviceResults_[runIds_[k]] = outcome.service[k];
        rejudgeService();
        progress_->setValue(progress_->maximum());
    } else if (outcome.end == LoadCaseTableRun::End::Finished && !serviceRun &&
               outcome.results.size() == runIds_.size()) {
        for (std::size_t k = 0; k < runIds_.size(); ++k) showResult(runIds_[k], outcome.results[k]);
        progress_->setValue(progress_->maximum());
    } else {
        // A failed service run also clears every kept sent case, not only those of this run.
        if (serviceRun) serviceCases_.clear();
        // No row may look computed: cancelled, or the run failed or ran out
        // of time, every row waiting says so.
        const bool cancelled = outcome.end == LoadCaseTableRun::End::Cancelled;
        const QString mark = cancelled ? tx("annullato") : text(verdictText(Verdict::Failed));
        filling_ = true;
        for (int r = 0; r < table_->rowCount(); ++r) {
            QTableWidgetItem* verdict = table_->item(r, verdictColumn());
            // Rows marked earlier, such as rows with bad input, keep their mark; only rows still
            // waiting for a result get "annullato" or the failure mark.
            if (!verdict->text().isEmpty()) continue;
            verdict->setText(mark);
            verdict->setToolTip(text(outcome.problem));
            verdict->setForeground(kFlagColour);
        }
        filling_ = false;
        // A cancel is the user's own act and shows no box. A failure shows a non-modal box that
        // deletes itself when closed.
        if (!cancelled) {
            auto* box = new QMessageBox(QMessageBox::Critical, modeName(),
                                        (mode_ == Mode::Capacities ? tx("Verifiche non eseguite: %1")
                                                                   : tx("Tensioni di esercizio non calcolate: %1"))
                                            .arg(text(outcome.problem)),
                                        QMessageBox::Ok, this);
            box->setObjectName(QStringLiteral("ErroreVerifiche"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
    }
    // runIds_ is emptied before unlocking, so nothing left over from this run can be matched to
    // rows.
    runIds_.clear();
    setRunning(false);
    showWorst();
    // The section edited while the cases ran: what came back is of the old one.
    dropResultsOfAnotherSection();
    emit runFinished();
}

// Shades the row with the highest sort value in the utilisation column and writes it in the label.
// Ties keep the first row. For utilisations 0.8, infinity and 1.2 the infinite row wins and the
// label says N is beyond capacity.
void LoadCasesWindow::showWorst()
{
    // Colours are the window's own writing, not the engineer's edits.
    filling_ = true;
    int worst = -1;
    // Starts below zero, so a computed utilisation of 0 still counts as a worst case.
    double worstValue = -1.0;
    for (int r = 0; r < table_->rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* item = table_->item(r, c)) item->setBackground({});
        const QVariant value = table_->item(r, utilisationColumn())->data(kSortValueRole);
        if (value.isValid() && value.toDouble() > worstValue) {
            worstValue = value.toDouble();
            worst = r;
        }
    }
    if (worst >= 0)
        for (int c = 0; c < columnCount(); ++c) table_->item(worst, c)->setBackground(kWorstBackground);
    filling_ = false;
    if (worst < 0) {
        worstLabel_->setText(table_->rowCount() == 0 ? tx("Incollare o scrivere i casi di carico")
                                                     : tx("Nessun caso calcolato"));
        return;
    }
    const QString name = table_->item(worst, Name)->text();
    // After "Annulla" the rows not computed are unknown: the worst is only among the others.
    int computed = 0;
    for (int r = 0; r < table_->rowCount(); ++r)
        computed += table_->item(r, utilisationColumn())->data(kSortValueRole).isValid();
    // For example, with 3 of 5 rows computed the label adds " fra i 3 casi calcolati su 5"; with
    // every row computed it adds nothing.
    const QString among = computed < table_->rowCount()
                              ? tx(" fra i %1 casi calcolati su %2").arg(computed).arg(table_->rowCount())
                              : QString();
    worstLabel_->setText(std::isinf(worstValue)
                             ? (mode_ == Mode::Capacities ? tx("Caso più gravoso%2: %1 (N oltre la capacità)")
                                                          : tx("Caso più gravoso%2: %1 (non equilibrabile)"))
                                   .arg(name, among)
                             : tx("Caso più gravoso%3: %1 (utilizzo %2)")
                                   .arg(name, QString::number(worstValue, 'f', kUtilisationDecimals), among));
}

// The table's cases with readable N, Mx and My, each with its capacity verdict and utilisation
// while results are shown. Rows with any unreadable number are left out.
std::vector<SurfaceCase> LoadCasesWindow::checkedCases() const
{
    std::vector<SurfaceCase> cases;
    for (int r = 0; r < table_->rowCount(); ++r) {
        SurfaceCase c;
        c.name = table_->item(r, Name)->text().toStdString();
        const auto n = readCellNumber(table_->item(r, AxialForce)->text().toStdString());
        const auto mx = readCellNumber(table_->item(r, MomentX)->text().toStdString());
        const auto my = readCellNumber(table_->item(r, MomentY)->text().toStdString());
        if (!n || !mx || !my) continue;
        c.n = *n;
        c.mx = *mx;
        c.my = *my;
        // The capacities kept by case, whichever mode the table shows.
        const auto kept = capacityResults_.find(table_->item(r, Name)->data(kCaseIdRole).toInt());
        if (resultsShown_ && kept != capacityResults_.end()) {
            const CaseResult& result = kept->second;
            c.verdict = result.verdict;
            // Beyond capacity gets an infinite utilisation. Other verdicts keep their verdict and
            // the default utilisation of SurfaceCase.
            if (result.verdict == Verdict::Ok || result.verdict == Verdict::NotOk) c.utilisation = result.utilisation;
            else if (result.verdict == Verdict::BeyondCapacity) c.utilisation = HUGE_VAL;
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// The full-precision text stored with a result, or the shown text for inputs and verdicts.
QString LoadCasesWindow::fullText(int row, int column) const
{
    const QTableWidgetItem* item = table_->item(row, column);
    if (!item) return {};
    const QVariant full = item->data(kFullTextRole);
    return full.isValid() ? full.toString() : item->text();
}

// The header and every row, tab-separated with full-precision numbers and a trailing newline,
// ready to paste into a spreadsheet.
QString LoadCasesWindow::tableText() const
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < columnCount(); ++c) header << table_->horizontalHeaderItem(c)->text();
    lines << header.join(QLatin1Char('\t'));
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c) cells << fullText(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Writes the table as shown, with full-precision numbers, to a workbook in the working folder. It
// then asks the desktop to open it, or says where it was written.
void LoadCasesWindow::exportWorkbook()
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells.push_back(fullText(r, c).toStdString());
        rows.push_back(std::move(cells));
    }
    const ExportResult written =
        mode_ == Mode::Capacities
            ? writeLoadCaseWorkbook(workingFolder_().toStdString(), model_.units.text, rows)
            : writeServiceWorkbook(workingFolder_().toStdString(), model_.units.text,
                                   // n, fct and the limits only beside stresses computed with them
                                   serviceResults_.empty() ? std::string() : serviceParametersLine(serviceRun_),
                                   rows);
    if (!written.ok()) {
        QMessageBox::critical(this, tx("Verifiche"), text(written.problem));
        return;
    }
    const QString path = QString::fromStdString(written.workbook.string());
    // Where no program takes workbooks the desktop still "opens" it: say where it is.
    if (!desktopOpensWorkbooks() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        QMessageBox::information(this, tx("Verifiche"),
                                 tx("Tabella scritta in %1\n(nessun programma la apre su questo computer)")
                                     .arg(QDir::toNativeSeparators(path)));
    }
}

// Capacity mode uses the eight fixed headings. Service mode replaces the result headings with
// stresses, depth, utilisation and verdict.
void LoadCasesWindow::setHeaders()
{
    if (mode_ == Mode::Capacities) {
        table_->setHorizontalHeaderLabels(headerLabels());
        return;
    }
    QStringList labels = headerLabels().mid(0, MomentY + 1);
    // The stresses and the depth in the model's units, when the unit pair
    // names them.
    const auto names = unitNames(model_.units.text);
    // With force "kN" and length "m" the stress headings end in " [kN/m²]" and the depth in "
    // [m]". With an unreadable pair they have no units.
    const QString stress = names ? QStringLiteral(" [%1/%2\u00b2]").arg(text(names->force), text(names->length)) : QString();
    const QString length = names ? QStringLiteral(" [%1]").arg(text(names->length)) : QString();
    labels << QStringLiteral("\u03c3c") + stress << QStringLiteral("\u03c3s min") + stress
           << QStringLiteral("\u03c3s max") + stress << QStringLiteral("\u03c3f") + stress << QStringLiteral("x") + length
           << tx("Utilizzo") << tx("Esito");
    table_->setHorizontalHeaderLabels(labels);
    const QStringList tips = {tx("Massima compressione del calcestruzzo"),
                              tx("Minima tensione delle barre (trazione negativa)"),
                              tx("Massima tensione delle barre"),
                              tx("Minima tensione del FRP (trazione negativa)"),
                              tx("Profondità della zona compressa"),
                              QStringLiteral("max(\u03c3c / \u03c3c,adm; |\u03c3s| / \u03c3s,adm)")};
    // Six tooltips, from SigmaC through ServiceUtilisation; the verdict column has none.
    for (int c = SigmaC; c <= ServiceUtilisation; ++c) table_->horizontalHeaderItem(c)->setToolTip(tips[c - SigmaC]);
}

// When a case's state is on show, the picture is replaced by the reason it no longer holds. The
// window stays open, and no case is then tied to it.
void LoadCasesWindow::takeOffServiceState(const QString& why)
{
    if (!stateWindow_ || stateCaseId_ < 0) return;
    stateCaseId_ = -1;
    stateWindow_->showMessage(why);
}

QString LoadCasesWindow::modeName() const
{
    return tx(mode_ == Mode::Capacities ? kCapacityModeName : kServiceModeName);
}

// Switches the result columns between the two modes and fills them from the results kept for that
// mode.
void LoadCasesWindow::setMode(Mode mode)
{
    // While running, or for the mode already on, the combo box is only set back to mode_. This
    // undoes a change attempted during a run. The setCurrentIndex call re-enters setMode, which
    // then returns here.
    if (running() || mode == mode_) {
        if (modeBox_->currentIndex() != int(mode_)) modeBox_->setCurrentIndex(int(mode_));
        return;
    }
    mode_ = mode;
    if (modeBox_->currentIndex() != int(mode)) modeBox_->setCurrentIndex(int(mode));
    const bool service = mode == Mode::ServiceStresses;
    serviceBox_->setVisible(service);
    stateButton_->setVisible(service);
    runButton_->setToolTip(service ? QStringLiteral("Calcola per ogni caso le tensioni di esercizio della sezione "
                                                    "elastica (un solo calcolo del solutore per tutta la tabella)")
                                   : QStringLiteral("Calcola per ogni caso il momento ultimo nella direzione della "
                                                    "sollecitazione (un solo calcolo del solutore per tutta la "
                                                    "tabella)"));
    const bool sorted = table_->isSortingEnabled();
    table_->setSortingEnabled(false);
    filling_ = true;
    table_->setColumnCount(columnCount());
    setHeaders();
    // Every result cell of every row is replaced by a new empty read-only item, since the two
    // modes have different columns. Input cells only lose the worst-row background.
    for (int r = 0; r < table_->rowCount(); ++r) {
        for (int c = MomentY + 1; c < columnCount(); ++c) {
            auto* item = new NumberItem(QString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c != verdictColumn()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
        for (int c = 0; c <= MomentY; ++c) table_->item(r, c)->setBackground({});
    }
    filling_ = false;
    if (service) {
        rejudgeService();
    } else {
        for (const auto& [id, result] : capacityResults_) showResult(id, result);
    }
    table_->setSortingEnabled(sorted);
    showWorst();
}

// Writes one service result to its row when that row exists and service mode is on.
void LoadCasesWindow::showServiceResult(int caseId, const ServiceCaseResult& result)
{
    const int row = rowOfCase(caseId);
    if (row < 0 || mode_ != Mode::ServiceStresses) return;
    filling_ = true;
    // A value whose full text is empty was not computed and leaves its cell empty.
    const auto put = [&](int column, double value, const std::string& full) {
        if (full.empty()) return;
        QTableWidgetItem* item = table_->item(row, column);
        item->setText(QString::number(value, 'g', kCapacityDigits));
        item->setToolTip(text(full));
        item->setData(kSortValueRole, value);
        item->setData(kFullTextRole, text(full));
    };
    put(SigmaC, result.sigmaC, result.sigmaCText);
    put(SigmaSMin, result.sigmaSMin, result.sigmaSMinText);
    put(SigmaSMax, result.sigmaSMax, result.sigmaSMaxText);
    put(SigmaF, result.sigmaF, result.sigmaFText);
    put(Depth, result.depth, result.depthText);
    // With bar stresses, the tooltips of the two steel columns name the bar where each extreme
    // occurs.
    if (result.hasBars()) {
        table_->item(row, SigmaSMin)->setToolTip(QStringLiteral("%1 (barra %2)").arg(text(result.sigmaSMinText)).arg(result.barMin));
        table_->item(row, SigmaSMax)->setToolTip(QStringLiteral("%1 (barra %2)").arg(text(result.sigmaSMaxText)).arg(result.barMax));
    }
    QTableWidgetItem* utilisation = table_->item(row, ServiceUtilisation);
    const bool judged = result.verdict == ServiceVerdict::Ok || result.verdict == ServiceVerdict::NotOk;
    if (judged) {
        utilisation->setText(QString::number(result.utilisation, 'f', kUtilisationDecimals));
        utilisation->setData(kSortValueRole, result.utilisation);
        utilisation->setData(kFullTextRole, QString::number(result.utilisation, 'g', 9));
    } else if (result.verdict == ServiceVerdict::Unbalanced) {
        // Infinite, so an unbalanced case is reported as the worst, "non equilibrabile".
        utilisation->setData(kSortValueRole, HUGE_VAL);   // above every utilisation when sorting
    }
    QTableWidgetItem* verdict = table_->item(row, ServiceVerdictColumn);
    // A balanced case without allowable stresses to judge it has its
    // stresses only.
    const QString shown = result.verdict == ServiceVerdict::Pending ? QStringLiteral("non giudicata")
                                                                     : text(serviceVerdictText(result.verdict));
    verdict->setText(shown);
    verdict->setToolTip(text(result.message));
    verdict->setData(kVerdictRole, int(result.verdict));
    verdict->setForeground(result.verdict == ServiceVerdict::Ok      ? kOkColour
                           : result.verdict == ServiceVerdict::NotOk ? kFailColour
                                                                     : kFlagColour);
    filling_ = false;
}

// Judges every kept service result again against the allowable stresses in the boxes now, and
// redraws their rows.
void LoadCasesWindow::rejudgeService()
{
    if (mode_ != Mode::ServiceStresses) return;
    // The allowable stresses as they stand now; n and fct are those of the run.
    ServiceParameters limits = serviceRun_;
    const auto sigmaC = readCellNumber(sigmaCBox_->text().toStdString());
    const auto sigmaS = readCellNumber(sigmaSBox_->text().toStdString());
    // An empty, unreadable or non-positive box gives 0; these are also written back into
    // serviceRun_ for export and the state window.
    limits.sigmaCAllowed = sigmaC && *sigmaC > 0.0 ? *sigmaC : 0.0;
    limits.sigmaSAllowed = sigmaS && *sigmaS > 0.0 ? *sigmaS : 0.0;
    serviceRun_.sigmaCAllowed = limits.sigmaCAllowed;
    serviceRun_.sigmaSAllowed = limits.sigmaSAllowed;
    const bool sorted = table_->isSortingEnabled();
    table_->setSortingEnabled(false);
    for (auto& [id, result] : serviceResults_) {
        // Ok and NotOk are reset to Pending so the judge decides again with the new limits. Other
        // verdicts, such as Unbalanced, are passed in as they are.
        if (result.verdict == ServiceVerdict::Ok || result.verdict == ServiceVerdict::NotOk) {
            result.verdict = ServiceVerdict::Pending;
            result.utilisation = 0.0;
        }
        judgeServiceCase(result, limits);
        const int row = rowOfCase(id);
        if (row >= 0) clearResults(row);
        showServiceResult(id, result);
    }
    // Sorting comes back only when no run is going, so rows keep their places while results
    // arrive.
    table_->setSortingEnabled(sorted && !running());
    showWorst();
}

// Stores the four service boxes in the model, then clears or rejudges the stresses on show as the
// edited box requires.
void LoadCasesWindow::serviceSettingEdited(bool solverParameter)
{
    ServiceSettings settings{nBox_->text().toStdString(), fctBox_->text().toStdString(),
                             sigmaCBox_->text().toStdString(), sigmaSBox_->text().toStdString()};
    if (settings != model_.service) {
        model_.service = std::move(settings);
        emit casesEdited();
    }
    // While running, only the model is updated; the run's results are judged when finishRun calls
    // rejudgeService.
    if (running()) return;
    if (solverParameter) {
        // Stresses of another n or fct are not these: taken off the table.
        const auto n = readCellNumber(nBox_->text().toStdString());
        const auto fct = readCellNumber(fctBox_->text().toStdString());
        // Values are compared exactly. With a run made at n = 15, typing 15 again keeps the
        // stresses, while any other value or an unreadable box drops them.
        if (!serviceResults_.empty() && (!n || !fct || *n != serviceRun_.n || *fct != serviceRun_.fct)) {
            serviceResults_.clear();
            serviceCases_.clear();
            takeOffServiceState(QStringLiteral("n o fct cambiati dopo il calcolo: premere Calcola."));
            if (mode_ == Mode::ServiceStresses) {
                const bool sorted = table_->isSortingEnabled();
                table_->setSortingEnabled(false);
                for (int r = 0; r < table_->rowCount(); ++r) clearResults(r);
                table_->setSortingEnabled(sorted);
                showWorst();
                worstLabel_->setText(QStringLiteral("n o fct cambiati dopo il calcolo: premere Calcola"));
            }
        }
        return;
    }
    rejudgeService();
}

// The service results of the rows in the current order, with the run's parameters and the worst
// case. When the results are of another section, only the parameters and units are filled.
ServiceTable LoadCasesWindow::serviceTable() const
{
    ServiceTable out;
    out.parameters = serviceRun_;
    out.units = model_.units.text;
    if (!resultsShown_ || currentInput() != resultsInput_) return out;
    for (int r = 0; r < table_->rowCount(); ++r) {
        const int id = table_->item(r, Name)->data(kCaseIdRole).toInt();
        const auto result = serviceResults_.find(id);
        const auto sent = serviceCases_.find(id);
        // A row needs both the sent case and its result. Rows added after the run, or whose run
        // failed, are left out.
        if (result == serviceResults_.end() || sent == serviceCases_.end()) continue;
        out.cases.push_back(sent->second);
        out.results.push_back(result->second);
    }
    out.worst = worstServiceCase(out.results);
    return out;
}

// Reruns one service case alone to draw its state, blocking the window until the solver returns or
// the time limit ends it.
bool LoadCasesWindow::openServiceState(int row)
{
    if (running() || row < 0 || row >= table_->rowCount()) return false;
    const int id = table_->item(row, Name)->data(kCaseIdRole).toInt();
    // One state window, a child of this one, is created on first use and reused for every case.
    if (!stateWindow_) stateWindow_ = new StatoUltimo(this);
    stateWindow_->setObjectName(QStringLiteral("StatoEsercizio"));
    const auto result = serviceResults_.find(id);
    const auto sent = serviceCases_.find(id);
    const QString name = table_->item(row, Name)->text();
    stateWindow_->setWindowTitle(QStringLiteral("Stato di esercizio - %1").arg(name));
    stateWindow_->show();
    stateWindow_->raise();
    const auto fail = [this](const QString& why) {
        stateWindow_->showMessage(why);
        stateCaseId_ = -1;
        return false;
    };
    if (result == serviceResults_.end() || sent == serviceCases_.end())
        return fail(QStringLiteral("Nessuno stato di esercizio: il caso %1 non ha risultati (premere Calcola "
                                   "nel modo Tensioni di esercizio)").arg(name));
    if (result->second.verdict == ServiceVerdict::Unbalanced)
        return fail(QStringLiteral("Nessuno stato di esercizio: il caso %1 non \u00e8 equilibrabile dalla sezione "
                                   "elastica").arg(name));
    // The case alone, in a folder of its own, with the section and n, fct
    // its results were computed with: tensioni_stato.out is then its state.
    const QString folder = QDir(QDir(workingFolder_()).filePath(QString::fromLatin1(kTableFolder)))
                               .filePath(QString::fromLatin1(kStateFolder));
    // The state run uses its own folder under the table's folder, so the table's own output files
    // are left as written.
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("Cartella non disponibile: %1").arg(folder));
    // The section bytes and parameters of the table's run, not the model now, so the picture
    // matches the stresses in the table.
    LoadCaseTableRun run(solverPath_.toStdString(), folder.toStdString(), resultsInput_,
                         LoadCaseTableRun::Kind::ServiceStresses, serviceRun_);
    run.setTimeLimit(kStateRunLimit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LoadCaseTableRun::Outcome outcome = run.run({sent->second});
    QApplication::restoreOverrideCursor();
    if (outcome.end != LoadCaseTableRun::End::Finished || outcome.service.size() != 1)
        return fail(QStringLiteral("Stato di esercizio non calcolato: %1").arg(text(outcome.problem)));
    const auto bytes = readWholeFile(findExchangeFile(folder.toStdString(), kServiceStateFile));
    const auto state = bytes ? readUltimateState(*bytes) : std::nullopt;
    // The file must hold the service state analysis with a single step, otherwise no picture is
    // shown.
    if (!state || state->analysis != kServiceStateAnalysis || state->step != 1 || state->steps != 1)
        return fail(QStringLiteral("Nessuno stato di esercizio: %1 mancante o danneggiato")
                        .arg(QString::fromLatin1(kServiceStateFile)));
    const double barRadius = model_.shape == ShapeKind::Rettangolare ? kRectangleBarRadius : kPolygonBarRadius;
    stateWindow_->showState(*state, stateUnits(model_.units.text), barRadius);
    // Recorded only on success, so later edits or removals of this case can take the picture down.
    stateCaseId_ = id;
    // What the picture belongs to: the case as sent, in the model's units,
    // and n and fct of the run.
    const LoadCase& c = sent->second;
    const QString units = text(model_.units.text).trimmed();
    stateWindow_->heading()->setText(
        QStringLiteral("Stato di esercizio del caso %1: N = %2, Mx = %3, My = %4%5; n = %6, fct = %7")
            .arg(name, text(formatNumber(c.n)), text(formatNumber(c.mx)), text(formatNumber(c.my)),
                 units.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(units), text(formatNumber(serviceRun_.n)),
                 text(formatNumber(serviceRun_.fct))));
    stateWindow_->heading()->show();
    return true;
}

// Escape cancels a run; at any other time the key goes to the default handling.
void LoadCasesWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && running()) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
