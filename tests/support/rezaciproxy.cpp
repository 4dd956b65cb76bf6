/*
 * Accepts loopback connections on a port the system picks and relays each one to the target port
 * on its own thread, splitting the client's stream into packets with a 3-byte little-endian length
 * and a 1-byte sequence number. The first text query with sequence 0 starting with BEGIN after
 * m_rez is armed is rewritten to carry only its first k statements. From then on the connection
 * only drains the server until it has been quiet for TichoMs, and then both sockets close
 * together. spust must succeed before port() means anything; the destructor stops the accept loop
 * and joins every connection thread.
 */
#include "rezaciproxy.h"

#include "latencniproxy.h"
#include "skript.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Command byte of a text query, the first byte of a packet's payload.
constexpr unsigned char ComQuery = 0x03;
// After the cut script the connection lives on until the server has been quiet this long.
constexpr int TichoMs = 150;

// Frames a payload with the 4-byte header: the low 24 bits of the size as three little-endian
// bytes, then the sequence number; e.g. a 5-byte payload numbered 0 gets the header 05 00 00 00.
QByteArray paket(const QByteArray& obsah, unsigned char cislo) {
    QByteArray p;
    const auto n = static_cast<quint32>(obsah.size());
    p.append(static_cast<char>(n & 0xff));
    p.append(static_cast<char>((n >> 8) & 0xff));
    p.append(static_cast<char>((n >> 16) & 0xff));
    p.append(static_cast<char>(cislo));
    return p + obsah;
}

// The first k statements of the script, as one text the server runs statement by statement.
// Latin-1 keeps every byte of the Windows-1250 text, and the splitter only looks at ASCII.
QByteArray prvniPrikazy(const QByteArray& skript, int k) {
    const QStringList prikazy = SkriptovyProcesor::RozdelPrikazy(QString::fromLatin1(skript));
    QByteArray text;
    // Each statement is followed by "\n;\n" so that it stays a statement of its own; when k is
    // above the statement count, the whole script is kept.
    for (int i = 0; i < k && i < prikazy.size(); ++i)
        text += prikazy[i].toLatin1() + "\n;\n";
    return text;
}
} // namespace

// Clearing m_bezi and closing the listening socket lets prijimej leave its 100 ms poll loop before
// the join; connection threads end within their 20 ms poll once they see m_bezi false.
RezaciProxy::~RezaciProxy() {
    m_bezi = false;
    if (m_naslouchac >= 0) {
        ::shutdown(m_naslouchac, SHUT_RDWR);
        ::close(m_naslouchac);
    }
    if (m_prijimac.joinable())
        m_prijimac.join();
    std::lock_guard zamek(m_mutex);
    for (std::thread& t : m_vlakna)
        t.join();
}

// Binding with a zeroed port lets the system choose a free one, which getsockname reads back into
// m_port; on any failure errno's text goes to chyba and no thread starts.
bool RezaciProxy::spust(std::string* chyba) {
    m_naslouchac = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t delka = sizeof a;
    if (m_naslouchac < 0 || ::bind(m_naslouchac, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_naslouchac, 16) != 0 ||
        ::getsockname(m_naslouchac, reinterpret_cast<sockaddr*>(&a), &delka) != 0) {
        if (chyba)
            *chyba = std::strerror(errno);
        return false;
    }
    m_port = ntohs(a.sin_port);
    m_bezi = true;
    // The accept thread starts only after m_bezi is set, otherwise its loop would end at once.
    m_prijimac = std::thread([this] { prijimej(); });
    return true;
}

void RezaciProxy::prijimej() {
    while (m_bezi) {
        pollfd p{m_naslouchac, POLLIN, 0};
        // The 100 ms timeout makes the loop recheck m_bezi instead of blocking in accept.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int klient = ::accept(m_naslouchac, nullptr, nullptr);
        if (klient < 0)
            continue;
        std::lock_guard zamek(m_mutex);
        // Threads are kept in m_vlakna, under the same mutex as in the destructor, so that every
        // one is joined.
        m_vlakna.emplace_back([this, klient] { obsluz(klient); });
    }
}

void RezaciProxy::obsluz(int klient) {
    // One upstream connection per client; if it cannot be made, the client is closed straight
    // away.
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(m_cilovyPort));
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(klient);
        if (server >= 0)
            ::close(server);
        return;
    }
    // TCP_NODELAY on both sockets lets small protocol packets pass without waiting to be
    // coalesced.
    const int jedna = 1;
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &jedna, sizeof jedna);
    ::setsockopt(klient, IPPROTO_TCP, TCP_NODELAY, &jedna, sizeof jedna);

    QByteArray odKlienta; // bytes of a packet not yet complete
    // Once true, nothing more from the client is forwarded.
    bool rezano = false;
    auto posledniOdpoved = std::chrono::steady_clock::now();
    char buf[65536];
    while (m_bezi) {
        pollfd p[2] = {{klient, POLLIN, 0}, {server, POLLIN, 0}};
        const int r = ::poll(p, 2, 20);
        if (r < 0 && errno != EINTR)
            break;
        if (rezano) {
            // The server answers the statements that got through; the answers go nowhere.
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(server, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                // Without m_odpovediProjdou the server's answers are read and dropped.
                if (m_odpovediProjdou)
                    PosliVse(klient, buf, static_cast<size_t>(n));
                posledniOdpoved = std::chrono::steady_clock::now();
            }
            // Each answer restarts the quiet clock; TichoMs with no answer ends the connection.
            if (std::chrono::steady_clock::now() - posledniOdpoved >
                std::chrono::milliseconds(TichoMs))
                break;
            continue;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(server, buf, sizeof buf, 0);
            if (n <= 0 || !PosliVse(klient, buf, static_cast<size_t>(n)))
                break;
        }
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(klient, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            odKlienta.append(buf, n);
            bool chyba = false;
            // Packets are taken whole off the buffer; e.g. a header 2A 00 00 00 means a 42-byte
            // payload, so 46 bytes must be buffered, and a partial tail waits in odKlienta for the
            // next recv.
            while (odKlienta.size() >= 4) {
                const auto* h = reinterpret_cast<const unsigned char*>(odKlienta.constData());
                const qsizetype delka = h[0] | (h[1] << 8) | (h[2] << 16);
                if (odKlienta.size() < 4 + delka)
                    break;
                const QByteArray cely = odKlienta.left(4 + delka);
                odKlienta.remove(0, 4 + delka);
                // Reading m_rez once gives the check and the cut the same value even if nastavRez
                // runs meanwhile.
                const int k = m_rez;
                const QByteArray obsah = cely.mid(4);
                // Sequence 0 marks the first packet of a command, so continuation packets are
                // never taken for a new script; leading whitespace before BEGIN is ignored.
                if (k > 0 && h[3] == 0 && !obsah.isEmpty() &&
                    static_cast<unsigned char>(obsah[0]) == ComQuery &&
                    obsah.mid(1).trimmed().startsWith("BEGIN")) {
                    // Disarming before the cut makes it one-shot: later scripts, on this or any
                    // other connection, pass unchanged.
                    m_rez = 0;
                    const QByteArray zbytek = prvniPrikazy(obsah.mid(1), k);
                    // m_odeslano counts what was actually carried, which is below k when the
                    // script is shorter.
                    m_odeslano = static_cast<int>(
                        SkriptovyProcesor::RozdelPrikazy(QString::fromLatin1(zbytek)).size());
                    const QByteArray novy =
                        paket(QByteArray(1, static_cast<char>(ComQuery)) + zbytek, 0);
                    chyba = !PosliVse(server, novy.constData(), static_cast<size_t>(novy.size()));
                    rezano = true;
                    posledniOdpoved = std::chrono::steady_clock::now();
                    // Client bytes left after the cut script, in this buffer or received later,
                    // are never forwarded.
                    break;
                }
                if (!PosliVse(server, cely.constData(), static_cast<size_t>(cely.size()))) {
                    chyba = true;
                    break;
                }
            }
            if (chyba)
                break;
        }
    }
    // Both sides go at once: the server sees its client vanish with the transaction open.
    ::shutdown(klient, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
    ::close(klient);
    ::close(server);
}
