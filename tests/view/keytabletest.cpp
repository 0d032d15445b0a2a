// The table of keys is the one list the F1 overlay and --help print; the
// manual page and the README describe every key in it.

#include "view/keytable.h"

#include <QFile>
#include <QtTest>

namespace {

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class KeyTableTest : public QObject {
    Q_OBJECT

private slots:
    void documentsDescribeEveryKey();
};

void KeyTableTest::documentsDescribeEveryKey()
{
    const QString manual = textOf(QStringLiteral(KESTRUNE_SOURCE_DIR "/docs/man/kestrune.6"));
    const QString readme = textOf(QStringLiteral(KESTRUNE_SOURCE_DIR "/README.md"));
    QVERIFY(!manual.isEmpty());
    QVERIFY(!readme.isEmpty());
    for (const KeyTable::Entry& entry : KeyTable::entries()) {
        const QString key = QString::fromLatin1(entry.key);
        // Each key heads an entry of the manual's controls, its hyphens
        // written as troff's minus.
        QString troffKey = key;
        troffKey.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        QVERIFY2(manual.contains(QStringLiteral(".TP\n.B %1\n").arg(troffKey)), entry.key);
        QVERIFY2(readme.contains(key), entry.key);
    }
}

QTEST_GUILESS_MAIN(KeyTableTest)
#include "keytabletest.moc"
