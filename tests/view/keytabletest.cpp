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

// The keys an entry's key text names: "1-9, 0" names 1 to 9 and 0.
QSet<QString> keysNamed(const QString& text)
{
    QSet<QString> keys;
    for (const QString& part : text.split(QStringLiteral(", "))) {
        const bool range = part.size() == 3 && part[1] == QLatin1Char('-');
        if (!range) {
            keys.insert(part);
            continue;
        }
        for (QChar key = part[0]; key <= part[2]; key = QChar(key.unicode() + 1)) {
            keys.insert(QString(key));
        }
    }
    return keys;
}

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
        if (key.isEmpty()) {
            continue;
        }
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
    // The listed entry and the keys it names; an entry without key text
    // binds one more of them.
    QString listed;
    QSet<QString> unbound;
    for (const KeyTable::Entry& entry : KeyTable::entries()) {
        const bool bound = entry.shortcut != QKeyCombination();
        QVERIFY2(bound == (entry.trigger != nullptr), entry.key);
        const QString key = QString::fromLatin1(entry.key);
        if (!key.isEmpty()) {
            QVERIFY2(unbound.isEmpty(), qPrintable(listed));
            listed = key;
            unbound = bound ? keysNamed(key) : QSet<QString>();
        }
        QVERIFY2(bound || !key.isEmpty(), qPrintable(listed));
        if (bound) {
            QVERIFY2(!shortcuts.contains(entry.shortcut.toCombined()), qPrintable(listed));
            shortcuts.insert(entry.shortcut.toCombined());
            const QString text = QKeySequence(entry.shortcut).toString();
            QVERIFY2(unbound.remove(text), qPrintable(listed + " binds " + text));
        }
    }
    QVERIFY2(unbound.isEmpty(), qPrintable(listed));
}

QTEST_GUILESS_MAIN(KeyTableTest)
#include "keytabletest.moc"
