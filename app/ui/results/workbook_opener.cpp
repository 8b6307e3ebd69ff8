/*
 * On Unix other than macOS, asks xdg-mime for the workbook type's default program; elsewhere, or
 * when no answer comes, the answer is yes.
 */
#include "app/ui/results/workbook_opener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace velmora {

namespace {

constexpr auto kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

}  // namespace

bool desktopOpensWorkbooks()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return true;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kWorkbookType)});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    // Only a successful query that prints nothing means no program is registered; a failing query
    // still counts as yes.
    return query.exitCode() != 0 || !query.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

}  // namespace velmora
