#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The code two players share to pair their games: nine symbols of a
// 32-symbol alphabet (45 bits), shown as "K7QD-M2XF-9". The TLS key is
// derived from it with PBKDF2 (Qt's QPasswordDigestor, HMAC-SHA-256), so
// only a game that knows the code completes the handshake.
class PairingCode {
public:
    static constexpr int symbols = 9;
    static constexpr int bitsPerSymbol = 5;
    static constexpr int iterations = 100000;
    static constexpr int keyBytes = 32;

    // A new code from the system's secure random source.
    static PairingCode generate();
    // Reads a code as a person types it: case, dashes and spaces do not
    // matter, and O, I and L read as 0, 1 and 1. Empty when it is not one.
    static std::optional<PairingCode> parse(const QString& text);

    // "K7QD-M2XF-9".
    QString text() const;
    // The pre-shared key of the TLS connection.
    QByteArray key() const;

private:
    explicit PairingCode(QString symbols) : code(std::move(symbols)) {}

    // The nine symbols without dashes.
    QString code;
};
