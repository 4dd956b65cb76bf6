#include "benchserver.h"

#include "spojeni.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

// The private server of the benchmark; stopped again however the run ends.
PrivatniServer::~PrivatniServer() {
    if (m_bezi)
        skript({QStringLiteral("stop"), m_adresar});
}

bool PrivatniServer::spust() {
    QDir().mkpath(m_adresar);
    m_bezi = skript({QStringLiteral("start"), m_adresar, QString::number(m_port)});
    return m_bezi;
}

bool PrivatniServer::skript(const QStringList& argumenty) {
    QProcess p;
    // The server inherits the script's output; a file keeps it from holding our pipe.
    p.setStandardOutputFile(m_adresar + QStringLiteral("/skript.log"), QIODevice::Append);
    p.setStandardErrorFile(m_adresar + QStringLiteral("/skript.log"), QIODevice::Append);
    p.start(QStringLiteral(SMESI_ZDROJE "/tools/mariadb-private.sh"), argumenty);
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool NactiSql(int port, const QString& databaze, const QString& soubor, QString* chyba) {
    QProcess p;
    p.setStandardInputFile(soubor);
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("-h127.0.0.1"),
             QStringLiteral("-P%1").arg(port), QStringLiteral("-uroot"),
             QStringLiteral("--default-character-set=utf8mb4"), databaze});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *chyba = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

bool ZalozKavlin(Spojeni& s, int port, QString* chyba) {
    ParametrySpojeni p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = port;
    p.databaze.clear();
    if (!s.pripoj(p) || !s.proved(QStringLiteral("create database kavlin"))) {
        *chyba = s.chyba();
        return false;
    }
    if (!NactiSql(port, QStringLiteral("kavlin"), QStringLiteral(SMESI_ZDROJE "/sql/suite.sql"),
                  chyba))
        return false;
    if (!s.proved(QStringLiteral("use kavlin")) ||
        !s.proved(QStringLiteral(
            "insert into strtopc (stred, nazevstr, palety) values ('20', 'Závod', 1)"))) {
        *chyba = s.chyba();
        return false;
    }
    return true;
}

void ZalozAdresarSady(const QString& koren, int port, const QString& cisloPC) {
    QDir().mkpath(koren + QStringLiteral("smesi/data"));
    QFile k(koren + QStringLiteral("Kavlin05.ini"));
    k.open(QIODevice::WriteOnly);
    k.write(QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=kavlin\r\n%2")
                .arg(port)
                .arg(cisloPC.isEmpty() ? QString() : QStringLiteral("CisloPC=%1\r\n").arg(cisloPC))
                .toLatin1());
    QFile m(koren + QStringLiteral("smesi/smesi.ini"));
    m.open(QIODevice::WriteOnly);
    m.write("[TFmozno]\r\nsuiCheckBoxTestVerze_Checked=False\r\n[TForm1]\r\nLabel1_Caption=20\r\n");
    QDir::setCurrent(koren + QStringLiteral("smesi"));
}

bool SpustKavlin(PrivatniServer& server, Spojeni& s, int port) {
    if (!server.spust()) {
        std::fprintf(stderr, "the private server on port %d did not start\n", port);
        return false;
    }
    QString chyba;
    if (ZalozKavlin(s, port, &chyba))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(chyba));
    return false;
}
