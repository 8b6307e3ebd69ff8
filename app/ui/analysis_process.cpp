// Starting the solver and following its console.
#include "app/ui/analysis_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

#include "app/model/number_rules.h"
#include "app/ui/said.h"
#include "app/ui/solver_worker.h"

namespace velmora {
namespace {

// Base name of the solver executable; solverPath adds ".exe" on Windows.
const QString kSolverName = QStringLiteral("RERUZAVODUR");
// classifySolverLine matches these two prefixes against the trimmed console line. The
// not-converged prefix is also cut off the line before it is translated in handleLine.
const QString kAxialForceLine = QStringLiteral("LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO");
const QString kNotConvergedLine = QStringLiteral("SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA");
// The two limits follow these words, joined by "E".
const QString kRangeWords = QStringLiteral("COMPRESO FRA");
constexpr int kAxialForceLineIndex = 4;   // 1.in: three title lines, "N ", then N
// Counters count down to 0: progressOf turns counter c into done = total - c. A moment-curvature
// counter of 15 gives 5 of 20.
constexpr int kCurvatureSteps = 20;

// One limit as the solver printed it: a number, or asterisks for a value too
// large for its field.
QString limitInWords(const QString& printed)
{
    // A run of asterisks becomes a sentence. Any other limit is read and formatted again with the
    // model's number rules.
    if (printed.startsWith(QLatin1Char('*')))
        return tx("un valore troppo grande per il campo di stampa del programma di calcolo");
    return QString::fromStdString(formatNumber(readNumber(printed.toStdString())));
}
constexpr int kDomainSectors = 4;

}  // namespace

SolverLine classifySolverLine(const QString& line)
{
    const QString text = line.trimmed();
    SolverLine out;
    bool isNumber = false;
    // toInt takes only whole integer text, so "3" is a counter, while "3.0" or "3 di 20" keep the
    // default kind.
    const int value = text.toInt(&isNumber);
    if (isNumber) {
        out.kind = SolverLine::Kind::Counter;
        out.counter = value;
    } else if (text.startsWith(kAxialForceLine)) {
        out.kind = SolverLine::Kind::AxialForceOutOfRange;
    } else if (text.startsWith(kNotConvergedLine)) {
        out.kind = SolverLine::Kind::NotConverged;
    }
    return out;
}

QString axialForceMessage(const QString& askedN, const QString& rangeLine)
{
    // A blank N, such as when askedAxialForce could not read the file, is shown as "(non letto)".
    const QString asked = askedN.trimmed().isEmpty() ? tx("(non letto)") : askedN.trimmed();
    QString message = tx("Lo sforzo normale richiesto, N = %1, è fuori dai limiti della sezione: "
                         "il calcolo non ha prodotto risultati.")
                          .arg(asked);
    const int at = rangeLine.indexOf(kRangeWords);
    // Two numbers or asterisk runs joined by "E", after "COMPRESO FRA". "COMPRESO FRA 3400 E
    // -1200.5" captures "3400" and "-1200.5".
    static const QRegularExpression limits(QStringLiteral(
        "^\\s*(\\*+|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*E\\s*"
        "(\\*+|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*$"));
    const QRegularExpressionMatch match =
        at < 0 ? QRegularExpressionMatch() : limits.match(rangeLine.mid(at + kRangeWords.size()));
    // With no range words, or a form the pattern rejects, the solver's own line is appended as it
    // stands.
    if (!match.hasMatch())
        return message + tx("\nIl programma di calcolo indica i limiti così:\n") + rangeLine.trimmed();
    QString first = match.captured(1);
    QString second = match.captured(2);
    const bool bothNumbers = !first.startsWith(QLatin1Char('*')) && !second.startsWith(QLatin1Char('*'));
    // Only two numbers can be compared, so the limits are put in ascending order only then: 3400
    // and -1200.5 become -1200.5 and 3400.
    if (bothNumbers && readNumber(first.toStdString()) > readNumber(second.toStdString()))
        std::swap(first, second);
    return message +
           tx("\nLa sezione porta uno sforzo normale compreso fra %1 e %2 "
              "(compressione positiva, nelle unità del modello).")
               .arg(limitInWords(first), limitInWords(second));
}

// Returns an empty string when the file cannot be opened or has fewer than five lines. The bytes
// are read as Latin-1, and trimmed() also drops a trailing CR.
QString askedAxialForce(const QString& inputFilePath)
{
    QFile file(inputFilePath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() <= kAxialForceLineIndex) return {};
    return QString::fromLatin1(lines[kAxialForceLineIndex]).trimmed();
}

SolverProgress progressOf(AnalysisCode code, int counter)
{
    switch (code) {
    // The moment-curvature and domain analyses count down from their totals. UltimateMoments gets
    // a default SolverProgress, which handleLine emits only when its total is positive.
    case AnalysisCode::MomentCurvature: return {kCurvatureSteps - counter, kCurvatureSteps};
    case AnalysisCode::InteractionDomain: return {kDomainSectors - counter, kDomainSectors};
    case AnalysisCode::UltimateMoments: break;
    }
    return {};
}

SolverRun::SolverRun(QString programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)), worker_(new SolverWorker(this))
{
    connect(worker_, &SolverWorker::line, this, &SolverRun::handleLine);
    connect(worker_, &SolverWorker::ended, this, &SolverRun::processEnded);
}

QString SolverRun::solverPath() const
{
#ifdef Q_OS_WIN
    return QDir(programFolder_).filePath(kSolverName + QStringLiteral(".exe"));
#else
    return QDir(programFolder_).filePath(kSolverName);
#endif
}

bool SolverRun::isRunning() const { return worker_->isRunning(); }

bool SolverRun::start(AnalysisCode code, const QString& workingFolder, QString* error)
{
    const QString path = solverPath();
    const QFileInfo info(path);
    // error is written only on this path, and must point to a string here.
    if (!info.exists() || !info.isExecutable()) {
        *error = tx("Programma di calcolo non trovato:\n%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    code_ = code;
    // N is read from the 1.in in the working folder before the run starts, so the out-of-range
    // message can quote it.
    askedN_ = askedAxialForce(QDir(workingFolder).filePath(QString::fromLatin1(kInputFileName)));
    // Clears everything kept from the previous run before the new one's lines arrive.
    otherLines_.clear();
    axialLines_.clear();
    awaitingAxialRange_ = false;
    notConverged_ = false;
    // A run started while another still works writes into the same folder; the
    // display follows the newest one, the older one ends on its own. No one
    // answers the solver's wait for Enter: its empty input ends it.
    worker_->start(path, workingFolder);
    emit started(code);
    emit progress(0, progressOf(code, 0).total);
    return true;
}

void SolverRun::handleLine(const QString& line)
{
    // Blank lines are dropped before the range check, so the range is taken from the next
    // non-blank line.
    if (line.trimmed().isEmpty()) return;
    // An out-of-range report covers two lines. The first sets awaitingAxialRange_, and this second
    // line completes the message.
    if (awaitingAxialRange_) {
        // The second line gives the section's admissible range of N.
        axialLines_ << line.trimmed();
        awaitingAxialRange_ = false;
        emit message(axialForceMessage(askedN_, line));
        return;
    }
    const SolverLine meaning = classifySolverLine(line);
    switch (meaning.kind) {
    case SolverLine::Kind::Counter: {
        const SolverProgress p = progressOf(code_, meaning.counter);
        if (p.total > 0) emit progress(p.done, p.total);
        break;
    }
    case SolverLine::Kind::AxialForceOutOfRange:
        axialLines_ = {line.trimmed()};
        awaitingAxialRange_ = true;
        break;
    case SolverLine::Kind::NotConverged:
        notConverged_ = true;
        // The solver's own line, in the language of the run.
        emit message(tx(kNotConvergedLine) + line.trimmed().mid(kNotConvergedLine.size()));
        break;
    case SolverLine::Kind::Other:
        otherLines_ << line.trimmed();
        break;
    }
}

void SolverRun::processEnded(const SolverProcess::Outcome& outcome)
{
    // A solver that never started fails with its path and the system's text for startError.
    if (outcome.end == SolverProcess::End::NotStarted) {
        emit finished(false, tx("Avvio del calcolo non riuscito"),
                      tx("Impossibile avviare il programma di calcolo:\n%1\n%2")
                          .arg(QDir::toNativeSeparators(solverPath()),
                               QString::fromLocal8Bit(std::strerror(outcome.startError))));
        return;
    }
    // The run ended right after the first out-of-range line: the message is still sent, and its
    // empty range line makes it fall back to quoting the solver.
    if (awaitingAxialRange_) {
        awaitingAxialRange_ = false;
        emit message(axialForceMessage(askedN_, QString()));
    }
    // Anything but a normal exit counts as a crash, and its exit code is not used.
    const bool crashed = outcome.end != SolverProcess::End::Exited;
    const int exitCode = crashed ? 0 : outcome.exitStatus;
    const QString details = otherLines_.join(QLatin1Char('\n'));
    // Order of verdicts: out-of-range N, then crash or nonzero exit, then success without the
    // desired precision, then plain success.
    if (!axialLines_.isEmpty()) {
        // Already shown through message(); the solver's exit status after its
        // wait for Enter says nothing more.
        emit finished(false, tx("Sforzo normale fuori dai limiti: nessun risultato"), {});
    } else if (crashed || exitCode != 0) {
        emit finished(false,
                      crashed ? tx("Calcolo interrotto: il programma di calcolo si è arrestato")
                              : tx("Calcolo non riuscito (codice di uscita %1)").arg(exitCode),
                      details.isEmpty() ? tx("Nessun messaggio dal programma di calcolo.") : details);
    } else if (notConverged_) {
        emit finished(true, tx("Calcolo terminato: precisione desiderata non raggiunta"), {});
    } else {
        emit finished(true, tx("Calcolo terminato"), {});
    }
}

}  // namespace velmora
