/*
 * Makes, reads and prints the shared code and stretches it into the TLS key. A random draw and
 * typed text both end in one canonical string of nine alphabet symbols, without the dashes of the
 * printed form, so equal codes give both sides equal keys.
 */
#include "network/pairingcode.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

// Digits and capitals without I, L, O and U, which are easily misread.
const char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int alphabetSize = 32;

// The salt ties the key to this use of the code.
const char salt[] = "kestrune pairing v1";

// Upper-casing comes first, so a typed "o" or "l" is folded too and ends as 0 or 1.
QChar readSymbol(QChar typed)
{
    const QChar c = typed.toUpper();
    if (c == QLatin1Char('O')) {
        return QLatin1Char('0');
    }
    if (c == QLatin1Char('I') || c == QLatin1Char('L')) {
        return QLatin1Char('1');
    }
    return c;
}

bool inAlphabet(QChar c)
{
    for (int i = 0; i < alphabetSize; ++i) {
        if (c == QLatin1Char(alphabet[i])) {
            return true;
        }
    }
    return false;
}

} // namespace

PairingCode PairingCode::generate()
{
    QString code;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < symbols; ++i) {
        code += QLatin1Char(alphabet[random->bounded(alphabetSize)]);
    }
    return PairingCode(code);
}

std::optional<PairingCode> PairingCode::parse(const QString& text)
{
    QString code;
    for (const QChar typed : text) {
        if (typed == QLatin1Char('-') || typed == QLatin1Char(' ')) {
            continue;
        }
        const QChar c = readSymbol(typed);
        // The length test comes before the append: a tenth symbol fails here, a code that is too
        // short after the loop.
        if (!inAlphabet(c) || code.size() == symbols) {
            return std::nullopt;
        }
        code += c;
    }
    if (code.size() != symbols) {
        return std::nullopt;
    }
    return PairingCode(code);
}

QString PairingCode::text() const
{
    return code.left(4) + QLatin1Char('-') + code.mid(4, 4) + QLatin1Char('-') + code.mid(8);
}

QByteArray PairingCode::key() const
{
    // Salt, iteration count and key length must match on both sides, or a right code still fails
    // the handshake.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toLatin1(),
                                              QByteArray(salt), iterations, keyBytes);
}
