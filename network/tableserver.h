#pragma once

#include "network/peerlink.h"

#include <QTcpServer>

#include <functional>

// The host's listener: every connection becomes a PeerLink that runs the
// TLS handshake with the pairing code's key. After `maximumFailures`
// failed handshakes it stops listening, so that codes cannot be guessed
// one connection after another.
class TableServer : public QTcpServer {
    Q_OBJECT

public:
    static constexpr int maximumFailures = 5;

    TableServer(const QByteArray& key, const PeerLink::Limits& limits, QObject* parent);

    // Each accepted connection, its handshake still to come.
    void setAcceptHandler(std::function<void(PeerLink*)> handler) { accepted = std::move(handler); }
    // A handshake failed; the count so far.
    void noteFailedHandshake();
    int failedHandshakes() const { return failures; }
    bool refusesJoiners() const { return failures >= maximumFailures; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QByteArray key;
    PeerLink::Limits limits;
    std::function<void(PeerLink*)> accepted;
    int failures = 0;
};
