// The solver run on a worker thread: its lines and its end reach the window's
// thread in order, a newer run takes over what is heard, and a cancel or the
// worker's end takes the solver's whole process group with it.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include "app/ui/solver_worker.h"

using namespace velmora;

namespace {

// A stand-in solver: a shell script in a folder of its own.
QString standIn(const QTemporaryDir& folder, const QByteArray& body)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("RERUZAVODUR"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

bool alive(long pid) { return ::kill(pid_t(pid), 0) == 0; }

}  // namespace

class SolverWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void linesThenTheEndWithItsStatus()
    {
        QTemporaryDir folder;
        // A last line with no line end, in Latin-1, is delivered too.
        const QString solver = standIn(folder, "echo 3/4; printf 'ANGOLO 30\\260\\r\\nULTIMA'; exit 7");
        SolverWorker worker;
        QSignalSpy lines(&worker, &SolverWorker::line);
        SolverProcess::Outcome end;
        bool ended = false;
        connect(&worker, &SolverWorker::ended, this, [&](const SolverProcess::Outcome& o) { end = o; ended = true; });
        worker.start(solver, folder.path());
        QVERIFY(worker.isRunning());
        QTRY_VERIFY(ended);
        QVERIFY(!worker.isRunning());
        QCOMPARE(lines.count(), 3);
        QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("3/4"));
        QCOMPARE(lines.at(1).at(0).toString(), QStringLiteral("ANGOLO 30°"));
        QCOMPARE(lines.at(2).at(0).toString(), QStringLiteral("ULTIMA"));
        QCOMPARE(int(end.end), int(SolverProcess::End::Exited));
        QCOMPARE(end.exitStatus, 7);
    }

    void aNewerRunIsTheOneHeard()
    {
        QTemporaryDir folder;
        const QString slow = standIn(folder, "sleep 1; echo VECCHIO");
        QTemporaryDir other;
        const QString quick = standIn(other, "echo NUOVO");
        SolverWorker worker;
        QSignalSpy lines(&worker, &SolverWorker::line);
        QSignalSpy ends(&worker, &SolverWorker::ended);
        worker.start(slow, folder.path());
        worker.start(quick, other.path());
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("NUOVO"));
        // The older run ends on its own, unheard.
        QTest::qWait(1500);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(lines.count(), 1);
    }

    void cancelAndTheWorkersEndStopTheWholeGroup()
    {
        for (const bool byCancel : {true, false}) {
            QTemporaryDir folder;
            // The stand-in starts a child that would outlive it, and names it.
            const QString solver = standIn(folder, "sleep 60 & echo $!; wait");
            auto worker = std::make_unique<SolverWorker>();
            long child = 0;
            bool ended = false;
            SolverProcess::End end = SolverProcess::End::NotStarted;
            connect(worker.get(), &SolverWorker::line, this, [&](const QString& l) { child = l.toLong(); });
            connect(worker.get(), &SolverWorker::ended, this, [&](const SolverProcess::Outcome& o) {
                end = o.end;
                ended = true;
            });
            worker->start(solver, folder.path());
            QTRY_VERIFY(child > 0);
            QVERIFY(alive(child));
            if (byCancel) {
                worker->cancel();
                QTRY_VERIFY(ended);
                QCOMPARE(int(end), int(SolverProcess::End::Cancelled));
            } else {
                worker.reset();
                QVERIFY(!ended);
            }
            QTRY_VERIFY(!alive(child));
        }
    }
};

QTEST_MAIN(SolverWorkerTest)
#include "solver_worker_test.moc"
