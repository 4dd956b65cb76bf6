#pragma once
// A private MariaDB for a benchmark run, stopped again however the run ends, and loading
// SQL files into it with the command-line client.
#include <QString>
#include <QStringList>

class PrivatniServer {
public:
    PrivatniServer(QString adresar, int port) : m_adresar(std::move(adresar)), m_port(port) {}
    ~PrivatniServer();
    bool spust();

private:
    bool skript(const QStringList& argumenty);
    QString m_adresar;
    int m_port;
    bool m_bezi = false;
};

bool NactiSql(int port, const QString& databaze, const QString& soubor, QString* chyba);

class Spojeni;

// Connects to the private server on the port, creates the database "kavlin" from the
// suite's tables and selects it, with cost centre 20 ("Závod") keeping pallets.
bool ZalozKavlin(Spojeni& s, int port, QString* chyba);
// The server started and "kavlin" created over s; false after saying why on stderr.
bool SpustKavlin(PrivatniServer& server, Spojeni& s, int port);
// The suite directory below koren as the program expects it: ../Kavlin05.ini pointing at
// the port (with the workstation number when one is given) and smesi/smesi.ini starting
// at cost centre 20 without the version check; the working directory becomes smesi/.
void ZalozAdresarSady(const QString& koren, int port, const QString& cisloPC = QString());
