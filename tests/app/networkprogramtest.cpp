// The real programs on the loopback address: `kestrune --host` in the X
// server prints its waiting line with the code, the table tool's peer with
// another code is told "wrong code", and with the host's code it joins and
// plays until the host's window goes.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A port of this run's own, away from the game's default.
quint16 testPort()
{
    return quint16(40000 + QCoreApplication::applicationPid() % 20000);
}

QString joinTarget()
{
    return QStringLiteral("127.0.0.1:%1").arg(testPort());
}

} // namespace

class NetworkProgramTest : public QObject {
    Q_OBJECT

private slots:
    void hostPrintsTheCodeAndTakesTheRightOne();
};

void NetworkProgramTest::hostPrintsTheCodeAndTakesTheRightOne()
{
    QTemporaryDir directory;
    QProcess host;
    host.setWorkingDirectory(directory.path());
    host.start(QStringLiteral(KESTRUNE_PROGRAM),
               {QStringLiteral("--host"), QString::number(testPort())});
    QString printed;
    const QRegularExpression waiting(
        QStringLiteral("^waiting for Player 2: code ([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z])$"),
        QRegularExpression::MultilineOption);
    QTRY_VERIFY_WITH_TIMEOUT((printed += QString::fromUtf8(host.readAllStandardOutput()),
                              waiting.match(printed).hasMatch()),
                             30000);
    const QString code = waiting.match(printed).captured(1);

    QString wrong = code;
    wrong[0] = wrong[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QProcess stranger;
    stranger.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
                   {QStringLiteral("join"), joinTarget(), wrong});
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QProcess::NotRunning, 30000);
    QCOMPARE(stranger.exitCode(), 1);
    QVERIFY(QString::fromUtf8(stranger.readAllStandardError()).contains("\nwrong code\n"));

    QProcess peer;
    peer.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
               {QStringLiteral("join"), joinTarget(), code.toLower(), QStringLiteral("--player"),
                QStringLiteral("random")});
    QString peerLines;
    QTRY_VERIFY_WITH_TIMEOUT((peerLines += QString::fromUtf8(peer.readAllStandardError()),
                              peerLines.contains(QStringLiteral("playing with the host"))),
                             30000);
    host.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QProcess::NotRunning, 30000);
    QCOMPARE(peer.exitCode(), 0);
    QVERIFY(QString::fromUtf8(peer.readAllStandardOutput()).endsWith("ended: host left\n"));
    QTRY_COMPARE_WITH_TIMEOUT(host.state(), QProcess::NotRunning, 30000);
}

QTEST_GUILESS_MAIN(NetworkProgramTest)
#include "networkprogramtest.moc"
