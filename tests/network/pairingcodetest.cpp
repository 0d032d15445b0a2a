// The pairing code: its text, how a typed code reads back, and the key
// derived from it.

#include "network/pairingcode.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class PairingCodeTest : public QObject {
    Q_OBJECT

private slots:
    void generatedCodesLookAlikeAndDiffer();
    void parse_data();
    void parse();
    void keyFollowsTheCode();
};

void PairingCodeTest::generatedCodesLookAlikeAndDiffer()
{
    // The class holds 32 symbols, the digits and the capitals without I, L, O and U, so each
    // carries 5 bits and the nine of a code 45.
    const QRegularExpression shape(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-"
                                                  "[0-9A-HJKMNP-TV-Z]$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString text = PairingCode::generate().text();
        // Codes differ from run to run, so a failure prints the one that broke the pattern.
        QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
        seen.insert(text);
    }
    // 45 bits: fifty codes in a row never repeat in practice.
    QCOMPARE(seen.size(), 50);
    QVERIFY(PairingCode::symbols * PairingCode::bitsPerSymbol >= 40);
}

// An empty second column means that parse() must refuse the typed text.
void PairingCodeTest::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");

    QTest::newRow("as shown") << "K7QD-M2XF-9"
                              << "K7QD-M2XF-9";
    QTest::newRow("lower case, no dashes") << "k7qdm2xf9"
                                           << "K7QD-M2XF-9";
    QTest::newRow("spaces") << " K7QD M2XF 9 "
                            << "K7QD-M2XF-9";
    QTest::newRow("misread letters") << "OILQ-M2XF-9"
                                     << "011Q-M2XF-9";
    QTest::newRow("too short") << "K7QD-M2XF"
                               << "";
    // A tenth symbol makes the whole input invalid; it isn't cut down to the first nine.
    QTest::newRow("too long") << "K7QD-M2XF-9A"
                              << "";
    QTest::newRow("U is not a symbol") << "U7QD-M2XF-9"
                                       << "";
    QTest::newRow("punctuation") << "K7QD-M2XF-!"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void PairingCodeTest::parse()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    const std::optional<PairingCode> parsed = PairingCode::parse(typed);
    // A refused code becomes a null QString, which compares equal to the empty string in the
    // table.
    QCOMPARE(parsed ? parsed->text() : QString(), code);
}

void PairingCodeTest::keyFollowsTheCode()
{
    const QByteArray key = PairingCode::parse(QStringLiteral("K7QD-M2XF-9"))->key();
    QCOMPARE(key.size(), PairingCode::keyBytes);
    // Case and dashes must not reach the key, or two people entering the same code would derive
    // different ones.
    QCOMPARE(PairingCode::parse(QStringLiteral("k7qdm2xf9"))->key(), key);
    // Only the last symbol differs, so a key that ignored the end of the code would fail here.
    QVERIFY(PairingCode::parse(QStringLiteral("K7QD-M2XF-8"))->key() != key);
}

QTEST_GUILESS_MAIN(PairingCodeTest)
#include "pairingcodetest.moc"
