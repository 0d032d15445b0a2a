// The table of keys is the one list the F1 overlay and --help print; the
// manual page and the README describe every key in it.

#include "view/keytable.h"
#include "game/game.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QKeySequence>
#include <QSet>
#include <QtTest>

// The key table names the view's actions, and the view plays the program's
// one game; no view is built here, so the game just lays the default table.
Game game(testsupport::missingFile());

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
    void eachShortcutBindsOneAction();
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

// The window binds its shortcuts from the table: a key with an action and no
// shortcut would never work, and two actions on one key make Qt's shortcut
// ambiguous, so that neither fires.
void KeyTableTest::eachShortcutBindsOneAction()
{
    QSet<int> shortcuts;
    for (const KeyTable::Entry& entry : KeyTable::entries()) {
        const bool bound = entry.shortcut != QKeyCombination();
        QVERIFY2(bound == (entry.trigger != nullptr), entry.key);
        if (bound) {
            QVERIFY2(!shortcuts.contains(entry.shortcut.toCombined()), entry.key);
            shortcuts.insert(entry.shortcut.toCombined());
            QCOMPARE(QKeySequence(entry.shortcut).toString(), QString::fromLatin1(entry.key));
        }
    }
}

QTEST_GUILESS_MAIN(KeyTableTest)
#include "keytabletest.moc"
