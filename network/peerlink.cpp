/*
 * Carries framed messages between two games over a TLS socket keyed by the pairing code, with
 * timers that end a connection gone quiet or stuck. Arriving bytes pass through the reader and
 * leave as whole messages for the message handler, while pings and goodbyes are dealt with here.
 * Timeouts, socket errors, broken frames and a caller's close all lead to end(), which acts once,
 * tells the closed handler and then lets the event loop close the socket and delete the link.
 */
#include "network/peerlink.h"

#include "network/messageformat.h"
#include "network/messagewriter.h"

#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTimer>

namespace {

const char cipherName[] = "ECDHE-PSK-CHACHA20-POLY1305";
// What is read from the socket at a time: a frame and its prefix, so that
// the reader never holds more than about two frames.
constexpr qint64 readChunk = qint64(messageformat::prefixSize + messageformat::maximumBody);

QTimer* singleShotTimer(QObject* parent, int milliseconds)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}

} // namespace

PeerLink::PeerLink(QSslSocket* socket, const QByteArray& key, const Limits& limits, QObject* parent)
    : QObject(parent), socket(socket), key(key), limits(limits),
      handshakeTimer(singleShotTimer(this, limits.handshakeMs)),
      stallTimer(singleShotTimer(this, limits.stallMs)),
      silenceTimer(singleShotTimer(this, limits.silenceMs)), pingTimer(new QTimer(this))
{
    socket->setParent(this);
    socket->setReadBufferSize(4 * readChunk);
    pingTimer->setInterval(limits.pingMs);
    connect(socket, &QSslSocket::encrypted, this, &PeerLink::onEncrypted);
    // Marks that the host was reached, so that a later failure is told as a wrong code and not as
    // an unreachable address.
    connect(socket, &QSslSocket::connected, this, [this] { handshakeBegun = true; });
    connect(socket, &QSslSocket::readyRead, this, &PeerLink::onReadyRead);
    connect(socket, &QSslSocket::errorOccurred, this, &PeerLink::onErrorOccurred);
    connect(socket, &QSslSocket::disconnected, this, &PeerLink::onDisconnected);
    // The authenticator has to be filled in before this signal returns, so the slot must run
    // directly and never queued.
    connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            [this](QSslPreSharedKeyAuthenticator* authenticator) {
                authenticator->setIdentity(identity());
                authenticator->setPreSharedKey(this->key);
            });
    connect(handshakeTimer, &QTimer::timeout, this, [this] {
        end(QStringLiteral("no handshake within %1 s").arg(this->limits.handshakeMs / 1000.0),
            Ending::Handshake);
    });
    connect(stallTimer, &QTimer::timeout, this, [this] {
        close(peerName + QStringLiteral(" stalled in the middle of a message for %1 s")
                             .arg(this->limits.stallMs / 1000.0));
    });
    connect(silenceTimer, &QTimer::timeout, this, [this] {
        close(peerName +
              QStringLiteral(" said nothing for %1 s").arg(this->limits.silenceMs / 1000.0));
    });
    // Pings keep the other side's silence timer from running out while nobody plays, so pingMs has
    // to be shorter than the peer's silenceMs.
    connect(pingTimer, &QTimer::timeout, this, [this] {
        Message ping;
        ping.type = Message::Type::Ping;
        send(ping);
    });
    handshakeTimer->start();
}

PeerLink* PeerLink::connectTo(const QString& host, quint16 port, const QByteArray& key,
                              const Limits& limits, QObject* parent)
{
    auto* link = new PeerLink(new QSslSocket, key, limits, parent);
    link->socket->setSslConfiguration(configuration(false));
    link->target = QStringLiteral("%1:%2").arg(host).arg(port);
    // Returns before anything is connected; success or failure arrives later through the socket's
    // signals.
    link->socket->connectToHostEncrypted(host, port);
    return link;
}

PeerLink* PeerLink::accept(qintptr descriptor, const QByteArray& key, const Limits& limits,
                           QObject* parent)
{
    auto* link = new PeerLink(new QSslSocket, key, limits, parent);
    link->socket->setSslConfiguration(configuration(true));
    if (!link->socket->setSocketDescriptor(descriptor)) {
        link->end(QStringLiteral("the connection could not be taken"), Ending::Lost);
        return link;
    }
    // The TCP connection already exists here, so the flag is set by hand; otherwise a failed
    // handshake would be told as a lost connection.
    link->handshakeBegun = true;
    link->socket->startServerEncryption();
    return link;
}

QSslConfiguration PeerLink::configuration(bool server)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The one cipher offered is a TLS 1.2 suite that TLS 1.3 does not have, so the protocol and
    // the cipher can only be changed together.
    configuration.setProtocol(QSsl::TlsV1_2);
    configuration.setCiphers({QSslCipher(QString::fromLatin1(cipherName))});
    // This suite exchanges no certificates, so there is none to verify; the shared key alone
    // authenticates the peer.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (server) {
        configuration.setPreSharedKeyIdentityHint(identity());
    }
    return configuration;
}

// Both sides name the same identity; the key is what proves the code.
const char* PeerLink::identity()
{
    return "kestrune";
}

// Turns false as soon as end() has run, although the socket may stay encrypted until the event
// loop closes it, so nothing more is sent in between.
bool PeerLink::isEncrypted() const
{
    return !closed && socket->isEncrypted();
}

// Returns the size of the frame handed to the socket, without TLS overhead, or 0 when the link is
// not encrypted and the message is dropped.
qint64 PeerLink::send(const Message& message)
{
    if (!isEncrypted()) {
        return 0;
    }
    const std::string frame = MessageWriter::encode(message);
    sentBytes += qint64(frame.size());
    socket->write(frame.data(), qint64(frame.size()));
    return qint64(frame.size());
}

void PeerLink::close(const QString& reason)
{
    if (closed) {
        return;
    }
    // The goodbye must go out before end(), which sets closed and would make send() drop it.
    if (isEncrypted()) {
        Message goodbye;
        goodbye.type = Message::Type::Goodbye;
        goodbye.reason = reason.left(int(messageformat::maximumReason)).toStdString();
        send(goodbye);
    }
    end(reason, Ending::Here);
}

void PeerLink::onEncrypted()
{
    handshakeTimer->stop();
    silenceTimer->start();
    pingTimer->start();
    floodWindow.start();
    if (handlers_.encrypted) {
        handlers_.encrypted();
    }
}

void PeerLink::onReadyRead()
{
    if (closed) {
        return;
    }
    // Any bytes count as a sign of life, even part of a frame; a peer that only trickles is left
    // to the stall timer.
    silenceTimer->start();
    while (!closed && socket->bytesAvailable() > 0) {
        const QByteArray bytes = socket->read(readChunk);
        reader.append(bytes.constData(), std::size_t(bytes.size()));
        Message message;
        MessageReader::Status status;
        // A handler may close this link, so closed is tested before each further frame and the
        // rest of the batch is dropped. All whole frames are taken out before the next chunk is
        // read, which keeps the reader's buffer small.
        while (!closed && (status = reader.next(message)) == MessageReader::Status::Ready) {
            if (!countMessage()) {
                return;
            }
            if (message.type == Message::Type::Goodbye) {
                end(QString::fromStdString(message.reason), Ending::Peer);
                return;
            }
            if (message.type != Message::Type::Ping && handlers_.message) {
                handlers_.message(message);
            }
        }
        if (!closed && status == MessageReader::Status::Broken) {
            close(peerName + QStringLiteral(" broke the protocol: ") +
                  QString::fromStdString(reader.error()));
            return;
        }
    }
    if (closed) {
        return;
    }
    // The stall timer is not restarted by further bytes of an unfinished message, so one byte now
    // and then cannot put it off; it stops only when a read ends with no message half received.
    if (!reader.isMidMessage()) {
        stallTimer->stop();
    } else if (!stallTimer->isActive()) {
        stallTimer->start();
    }
}

// Counts every message, pings included, in windows of at least a second; a new window opens with
// the first message after the old one has run out. With a limit of 100, the hundredth message in a
// window passes and the next one closes the link.
bool PeerLink::countMessage()
{
    if (floodWindow.elapsed() >= 1000) {
        floodWindow.restart();
        messagesInWindow = 0;
    }
    if (++messagesInWindow > limits.messagesPerSecond) {
        close(peerName +
              QStringLiteral(" sent over %1 messages a second").arg(limits.messagesPerSecond));
        return false;
    }
    return true;
}

void PeerLink::onErrorOccurred()
{
    if (closed) {
        return;
    }
    if (socket->isEncrypted()) {
        end(QStringLiteral("left"), Ending::Lost);
    } else if (handshakeBegun) {
        // With pre-shared keys a wrong code shows only as a failed
        // handshake: the side that finds the key wrong closes.
        end(QStringLiteral("wrong code"), Ending::Handshake);
    } else {
        end(QStringLiteral("cannot reach %1: %2").arg(target, socket->errorString()), Ending::Lost);
    }
}

// Does nothing when an error signal has already ended the link, or when the disconnect comes from
// end() itself.
void PeerLink::onDisconnected()
{
    if (closed) {
        return;
    }
    if (socket->isEncrypted()) {
        end(QStringLiteral("left"), Ending::Lost);
    } else if (handshakeBegun) {
        end(QStringLiteral("wrong code"), Ending::Handshake);
    } else {
        end(QStringLiteral("the connection closed"), Ending::Lost);
    }
}

void PeerLink::end(const QString& reason, Ending ending)
{
    if (closed) {
        return;
    }
    closed = true;
    handshakeTimer->stop();
    stallTimer->stop();
    silenceTimer->stop();
    pingTimer->stop();
    // The handlers are moved out and closed is already set before the call, so a handler that
    // calls close() again returns at once and no handler is called a second time.
    const Handlers told = std::move(handlers_);
    handlers_ = Handlers();
    if (told.closed) {
        told.closed(reason, ending);
    }
    // The socket is closed from the event loop, not from inside one of its
    // own signals, whose caller may still use the TLS state. What is written
    // goes out before the close; the link goes once the socket is closed,
    // or after two seconds of a peer that does not take the last bytes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            connect(socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
            QTimer::singleShot(2000, this, &QObject::deleteLater);
            socket->disconnectFromHost();
            // A socket that was never connected, or is already down, emits no disconnected signal
            // here, so the link is deleted without waiting for the two seconds. Repeated
            // deleteLater() calls do no harm, and the socket goes with the link as its child.
            if (socket->state() == QAbstractSocket::UnconnectedState) {
                deleteLater();
            }
        },
        Qt::QueuedConnection);
}
