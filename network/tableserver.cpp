/*
 * Turns each incoming connection into a PeerLink for the accept handler; failed handshakes count
 * only when reported through noteFailedHandshake.
 */
#include "network/tableserver.h"

TableServer::TableServer(const QByteArray& key, const PeerLink::Limits& limits, QObject* parent)
    : QTcpServer(parent), key(key), limits(limits)
{
}

void TableServer::noteFailedHandshake()
{
    ++failures;
    if (refusesJoiners()) {
        // Only ends listening; links already accepted stay open.
        close();
    }
}

void TableServer::incomingConnection(qintptr descriptor)
{
    PeerLink* link = PeerLink::accept(descriptor, key, limits, this);
    if (accepted) {
        accepted(link);
    }
}
