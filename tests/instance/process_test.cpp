// Real launches of the built program against a private runtime directory.
// The running copy reports on stdout (OSTREVO_TRACE_ACTIVATION) when it serves
// the channel and when it acts on a request, with its window state before and
// after; every wait below is bounded by a condition, not by a pause.
#include "app/instance_frame.h"
#include "app/single_instance.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

namespace {

constexpr int StartTimeout = 15000; // ms, for a copy to be up under load

class Launch {
public:
    Launch(const QTemporaryDir& runtime, const QByteArray& traceMode, const QString& platform) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("TMPDIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("OSTREVO_TRACE_ACTIVATION"), QString::fromLatin1(traceMode));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(OSTREVO_PROGRAM));
        clock.start();
        process.start();
    }
    ~Launch() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    const QList<QByteArray>& lines() {
        buffer_ += process.readAllStandardOutput();
        qsizetype end;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            lines_ << buffer_.left(end);
            buffer_.remove(0, end + 1);
        }
        return lines_;
    }
    qsizetype count(const QByteArray& line) { return lines().count(line); }

    bool waitForLine(const QByteArray& line, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!lines().contains(line)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return lines().contains(line);
            process.waitForReadyRead(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        return true;
    }

    // Waits for the end; returns the milliseconds from start to end.
    qint64 waitForEnd(int timeoutMs) {
        if (!process.waitForFinished(timeoutMs))
            return -1;
        return clock.elapsed();
    }

    bool endedCleanly() const {
        return process.state() == QProcess::NotRunning &&
               process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QProcess process;
    QElapsedTimer clock;

private:
    QByteArray buffer_;
    QList<QByteArray> lines_;
};

const QByteArray Serving = "instance: serving";
const QByteArray RestoredNormal = "instance: restored normal -> normal";

QString channelPath(const QTemporaryDir& runtime) {
    return runtime.filePath(QLatin1String(ostrevo::InstanceObjectName));
}

} // namespace

class ProcessTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { launches_.clear(); }

    void laterLaunchRestoresRunningCopy_data();
    void laterLaunchRestoresRunningCopy();
    void killedCopyDoesNotBlockNextLaunch();
    void terminatedCopyLeavesNothingBehind_data();
    void terminatedCopyLeavesNothingBehind();
    void simultaneousLaunchesLeaveOneCopy();
    void simultaneousLaunchesTakeOverAbandonedMarker();
    void hostileClientsLeaveCopyResponsive_data();
    void hostileClientsLeaveCopyResponsive();

private:
    // Starts copies at once and checks the outcome: one runs and serves,
    // every other ends cleanly after handing its request to that one.
    void runRoundOfCopies(const QTemporaryDir& runtime, int copies);

    Launch& launch(const QTemporaryDir& runtime, const QByteArray& traceMode = "1",
                   const QString& platform = QStringLiteral("offscreen")) {
        launches_.push_back(std::make_unique<Launch>(runtime, traceMode, platform));
        return *launches_.back();
    }

    std::vector<std::unique_ptr<Launch>> launches_;
};

void ProcessTest::laterLaunchRestoresRunningCopy_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("normal window stays normal") << QByteArray("1") << RestoredNormal;
    QTest::newRow("minimized window comes back")
        << QByteArray("minimized") << QByteArray("instance: restored minimized -> normal");
}

void ProcessTest::laterLaunchRestoresRunningCopy() {
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, expected);
    QTemporaryDir runtime;
    Launch& first = launch(runtime, mode);
    QVERIFY(first.waitForLine(Serving, StartTimeout));

    // Without its platform plugin a GUI application object aborts, so a later
    // launch that ends cleanly here has made neither one nor a window.
    Launch& later = launch(runtime, "1", QStringLiteral("no-such-platform"));
    const qint64 elapsed = later.waitForEnd(10000);
    QVERIFY(elapsed >= 0);
    QVERIFY2(later.endedCleanly(), later.process.readAllStandardError().constData());
    // How fast the hand-over is belongs to bench/instance; here it only has to
    // happen, which a later launch that ended cleanly without a window proves.
    qInfo("later launch ended after %lld ms", static_cast<long long>(elapsed));
    QVERIFY(later.lines().isEmpty());

    QVERIFY(first.waitForLine(expected, 5000));
    QCOMPARE(first.count(expected), qsizetype(1));
    QCOMPARE(first.process.state(), QProcess::Running);
}

void ProcessTest::killedCopyDoesNotBlockNextLaunch() {
    QTemporaryDir runtime;
    Launch& killed = launch(runtime);
    QVERIFY(killed.waitForLine(Serving, StartTimeout));
    killed.process.kill();
    QVERIFY(killed.process.waitForFinished(5000));
    QCOMPARE(killed.process.exitStatus(), QProcess::CrashExit);
    // What it held is still on disk: the test is only worth something if so.
    QVERIFY(QFileInfo::exists(channelPath(runtime) + QLatin1String(".lock")));
    QVERIFY(QFileInfo::exists(channelPath(runtime)));

    Launch& next = launch(runtime);
    QVERIFY(next.waitForLine(Serving, StartTimeout));
    QVERIFY(!next.lines().contains("instance: unguarded"));

    // It holds the marker and the channel for real: a later launch reaches it.
    Launch& later = launch(runtime);
    QVERIFY(later.waitForEnd(10000) >= 0);
    QVERIFY(later.endedCleanly());
    QVERIFY(next.waitForLine(RestoredNormal, 5000));
}

void ProcessTest::terminatedCopyLeavesNothingBehind_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Asked to end by a signal, as a session manager ends it at log-out, the copy
// leaves through its event loop: a clean exit, the marker and the channel
// gone, and the next launch serves at once.
void ProcessTest::terminatedCopyLeavesNothingBehind() {
    QFETCH(int, signal);
    QTemporaryDir runtime;
    Launch& ended = launch(runtime);
    QVERIFY(ended.waitForLine(Serving, StartTimeout));
    QVERIFY(QFileInfo::exists(channelPath(runtime) + QLatin1String(".lock")));
    QCOMPARE(::kill(pid_t(ended.process.processId()), signal), 0);
    QVERIFY(ended.waitForEnd(10000) >= 0);
    QVERIFY2(ended.endedCleanly(), ended.process.readAllStandardError().constData());
    QVERIFY(!QFileInfo::exists(channelPath(runtime) + QLatin1String(".lock")));
    QVERIFY(!QFileInfo::exists(channelPath(runtime)));

    Launch& next = launch(runtime);
    QVERIFY(next.waitForLine(Serving, StartTimeout));
}

void ProcessTest::runRoundOfCopies(const QTemporaryDir& runtime, int copies) {
    launches_.clear();
    for (int i = 0; i < copies; ++i)
        launch(runtime);

    auto ended = [this] {
        return std::count_if(launches_.begin(), launches_.end(), [](const auto& copy) {
            return copy->process.state() == QProcess::NotRunning;
        });
    };
    QTRY_COMPARE_WITH_TIMEOUT(ended(), std::ptrdiff_t(copies - 1), 30000);

    Launch* survivor = nullptr;
    for (const auto& copy : launches_) {
        if (copy->process.state() != QProcess::NotRunning) {
            survivor = copy.get();
            continue;
        }
        QVERIFY2(copy->endedCleanly(), copy->process.readAllStandardError().constData());
        QVERIFY(copy->lines().isEmpty());
    }
    QVERIFY(survivor);
    QVERIFY(survivor->waitForLine(Serving, StartTimeout));
    // Every launch that ended handed its request over; none is lost.
    QTRY_COMPARE_WITH_TIMEOUT(survivor->count(RestoredNormal), qsizetype(copies - 1), 10000);
    QCOMPARE(survivor->process.state(), QProcess::Running);
    survivor->process.kill();
    QVERIFY(survivor->process.waitForFinished(5000));
}

void ProcessTest::simultaneousLaunchesLeaveOneCopy() {
    constexpr int Rounds = 5;
    constexpr int Copies = 10;
    // One directory for every round: from the second on, the launches also
    // meet the marker and the socket of the copy killed after the last round.
    QTemporaryDir runtime;
    for (int round = 1; round <= Rounds; ++round) {
        QElapsedTimer roundClock;
        roundClock.start();
        runRoundOfCopies(runtime, Copies);
        if (QTest::currentTestFailed())
            return;
        qInfo("round %d: one copy of %d running, %d handed over, %lld ms", round, Copies,
              Copies - 1, static_cast<long long>(roundClock.elapsed()));
    }
}

void ProcessTest::simultaneousLaunchesTakeOverAbandonedMarker() {
    // An empty marker file held by no one, as a copy killed between creating
    // and writing it leaves: no PID check clears it, so all ten launches wait
    // out their patience and then race to remove it.
    QTemporaryDir runtime;
    QFile marker(channelPath(runtime) + QLatin1String(".lock"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    QVERIFY(marker.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                               QFileDevice::FileModificationTime));
    marker.close();
    runRoundOfCopies(runtime, 10);
}

void ProcessTest::hostileClientsLeaveCopyResponsive_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("clients");
    const QByteArray request = ostrevo::RestoreRequestFrame();
    QTest::newRow("text line") << QByteArray("hello, world\n") << 1;
    QTest::newRow("request of version 2") << QByteArray("O\x02\x05\xF4", 4) << 1;
    QTest::newRow("request and one more byte") << request + 'x' << 1;
    QTest::newRow("1 MiB of data") << QByteArray(1 << 20, '\xF4') << 1;
    QTest::newRow("half a request, then silence") << request.left(2) << 1;
    QTest::newRow("five silent clients") << QByteArray() << 5;
}

void ProcessTest::hostileClientsLeaveCopyResponsive() {
    QFETCH(QByteArray, payload);
    QFETCH(int, clients);
    QTemporaryDir runtime;
    Launch& first = launch(runtime);
    QVERIFY(first.waitForLine(Serving, StartTimeout));

    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(channelPath(runtime));
        QVERIFY(socket->waitForConnected(2000));
        if (!payload.isEmpty())
            socket->write(payload);
        socket->flush();
        sockets.push_back(std::move(socket));
    }

    // While they are still there, a real later launch is served at once.
    Launch& later = launch(runtime);
    const qint64 elapsed = later.waitForEnd(10000);
    QVERIFY(elapsed >= 0);
    QVERIFY(later.endedCleanly());
    // How fast the hand-over is belongs to bench/instance; here it only has to
    // happen, which a later launch that ended cleanly without a window proves.
    qInfo("later launch ended after %lld ms", static_cast<long long>(elapsed));
    QVERIFY(first.waitForLine(RestoredNormal, 5000));

    // Each of them is cut off without an answer, and acts on nothing.
    for (const auto& socket : sockets) {
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QLocalSocket::UnconnectedState, 5000);
        QVERIFY(socket->readAll().isEmpty());
    }
    QCOMPARE(first.count(RestoredNormal), qsizetype(1));
    QCOMPARE(first.process.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
