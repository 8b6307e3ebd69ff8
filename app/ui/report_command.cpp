/*
 * Runs the report from the command line without opening a window. It takes the project path, the
 * output path and an optional language code from the arguments after the second. It reads the
 * project into a section model, fills a report request and runs the analyses through a
 * ReportRunner in a scratch folder beside the output, then writes the PDF with writeRunReport.
 * Every failure prints one line on the error stream and returns a non-zero status; success prints
 * the output path and returns 0.
 */
#include "app/ui/report_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/lang/language.h"
#include "app/model/program_version.h"
#include "app/project/project_file.h"
#include "app/ui/report_writer.h"

namespace velmora {

namespace {

// Status for arguments that do not match the usage line; kNotWritten covers an unreadable project,
// a missing output folder, a refusal of the runs and a failure of the writer.
constexpr int kUsage = 2;
constexpr int kNotWritten = 1;

std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

int fail(int status, const QString& message)
{
    std::fprintf(stderr, "Velmora --report: %s\n", message.toLocal8Bit().constData());
    return status;
}

}  // namespace

int runReportCommand(const QStringList& arguments)
{
    const QString usage = QStringLiteral("uso: Velmora --report PROGETTO.vl USCITA.pdf [--lingua 1|2|3]");
    // The first two arguments are skipped; what is left must be the two paths, with --lingua and
    // its code anywhere among them.
    QStringList rest = arguments.mid(2);
    std::optional<LanguageCode> language;
    const int at = rest.indexOf(QStringLiteral("--lingua"));
    if (at >= 0) {
        // A missing or non-numeric code reads as 0, since toInt gives 0 on failure, so `--lingua
        // x` is refused like `--lingua 4`.
        const int code = at + 1 < rest.size() ? rest.at(at + 1).toInt() : 0;
        if (code < 1 || code > 3) return fail(kUsage, usage);
        language = static_cast<LanguageCode>(code);
        // The option and its code are taken out so that only the two paths remain to be counted.
        rest.remove(at, 2);
    }
    if (rest.size() != 2) return fail(kUsage, usage);
    const QString project = QFileInfo(rest.at(0)).absoluteFilePath();
    const QString output = QFileInfo(rest.at(1)).absoluteFilePath();

    // Both paths were made absolute against the current folder first, so the project's name and
    // folder below do not depend on how they were typed.
    const ProjectReading reading = readProjectFile(toPath(project));
    if (!reading.project) return fail(kNotWritten, QString::fromStdString(reading.error));
    SectionModel model;
    applyProject(reading.project->model, model);

    const QString programFolder = QCoreApplication::applicationDirPath();
    const std::filesystem::path languages = languageFolder(toPath(programFolder));
    ReportRequest request;
    // A code given with --lingua wins; otherwise the one stored in the languages folder beside the
    // program is used.
    request.language = language ? *language : readLanguageCode(languages);
    request.captions = loadCaptions(languages, request.language);
    request.projectName = QFileInfo(project).completeBaseName().toStdString();
    request.dateTime = reportDateTime();
    request.version = programVersion();

    // The runs are made in a scratch folder beside the output, removed after.
    const QFileInfo out(output);
    if (!out.dir().exists())
        return fail(kNotWritten, QStringLiteral("la cartella %1 non esiste").arg(QDir::toNativeSeparators(out.absolutePath())));
    // Example: output /a/r.pdf written by process 4711 gives the scratch folder
    // /a/.r.pdf.relazione-4711, so two commands writing the same file get different folders.
    const QString scratch = out.dir().filePath(QStringLiteral(".%1.relazione-%2")
                                                   .arg(out.fileName())
                                                   .arg(QCoreApplication::applicationPid()));
    ReportRunner runner(toPath(QDir(programFolder).filePath(QStringLiteral("RERUZAVODUR"))), toPath(scratch));
    // A surface computed earlier: in the working folder the program runs in,
    // as the main window looks for it, else in the project's own folder.
    std::vector<std::filesystem::path> working{toPath(QDir::currentPath())};
    const QString projectFolder = QFileInfo(project).absolutePath();
    // Folders are compared as QDir, so the project folder is added only when it differs from the
    // working one, and it is searched after it.
    if (QDir(projectFolder) != QDir::current()) working.push_back(toPath(projectFolder));
    runner.lookForSurfaceIn(std::move(working));
    const ReportRun run = runner.run(model);
    // The runs' messages are printed only once the report has been written.
    if (auto problem = writeRunReport(model, run, request, output)) return fail(kNotWritten, *problem);
    for (const std::string& message : run.results.messages) std::fprintf(stderr, "%s\n", message.c_str());
    std::printf("%s\n", QDir::toNativeSeparators(output).toLocal8Bit().constData());
    return 0;
}

}  // namespace velmora
