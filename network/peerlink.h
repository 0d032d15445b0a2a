#pragma once

#include "network/message.h"
#include "network/messagereader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <functional>

class QSslSocket;
class QTimer;

// One TLS connection to the other game, keyed with the pairing code's
// pre-shared key (TLS 1.2, ECDHE-PSK with ChaCha20-Poly1305: no
// certificates, and a recorded session cannot be tried against guessed
// codes). It frames messages both ways and watches the peer: a protocol
// break, a flood, a stall in the middle of a message, a silence or a
// handshake that does not finish closes the connection with a one-line
// reason, which a Goodbye also tells the peer when the channel is up.
class PeerLink : public QObject {
    Q_OBJECT

public:
    // Time limits, ms, and the flood limit; the tests shorten them.
    struct Limits {
        int handshakeMs = 10000;
        int stallMs = 10000;
        int silenceMs = 60000;
        int pingMs = 15000;
        int messagesPerSecond = 1000;
    };

    enum class Ending {
        // This side found the fault (or was asked to close).
        Here,
        // The peer said Goodbye with its reason.
        Peer,
        // The TLS handshake failed: the wrong code, or not this game.
        Handshake,
        // The connection dropped, or could not be made.
        Lost,
    };

    struct Handlers {
        std::function<void()> encrypted;
        std::function<void(const Message&)> message;
        // Called once; the link deletes itself later.
        std::function<void(const QString& reason, Ending ending)> closed;
    };

    // Joins the host at `host`:`port`.
    static PeerLink* connectTo(const QString& host, quint16 port, const QByteArray& key,
                               const Limits& limits, QObject* parent);
    // Takes an accepted connection as the host.
    static PeerLink* accept(qintptr descriptor, const QByteArray& key, const Limits& limits,
                            QObject* parent);

    // TLS 1.2 with the one pre-shared-key cipher, no certificates; the
    // host's side names the identity hint.
    static QSslConfiguration configuration(bool server);
    // The identity both sides name.
    static const char* identity();

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // The peer as the reasons name it: "Player 2", "the host".
    void setPeerName(const QString& name) { peerName = name; }
    // The frame's size, bytes; 0 when the channel is not up.
    qint64 send(const Message& message);
    // Sends `reason` in a Goodbye when the channel is up and closes.
    void close(const QString& reason);
    bool isEncrypted() const;
    bool isClosed() const { return closed; }
    // Bytes written to the channel so far, framing included, before TLS.
    qint64 bytesSent() const { return sentBytes; }

private:
    PeerLink(QSslSocket* socket, const QByteArray& key, const Limits& limits, QObject* parent);

    void onEncrypted();
    void onReadyRead();
    void onErrorOccurred();
    void onDisconnected();
    bool countMessage();
    void end(const QString& reason, Ending ending);

    QSslSocket* socket;
    QByteArray key;
    Limits limits;
    Handlers handlers_;
    QString peerName = QStringLiteral("the other side");
    // HOST:PORT the joiner connects to, for a reason that it cannot.
    QString target;
    MessageReader reader;
    QTimer* handshakeTimer;
    QTimer* stallTimer;
    QTimer* silenceTimer;
    QTimer* pingTimer;
    QElapsedTimer floodWindow;
    int messagesInWindow = 0;
    qint64 sentBytes = 0;
    // Connected, so that a failure from now on is the handshake's.
    bool handshakeBegun = false;
    bool closed = false;
};
