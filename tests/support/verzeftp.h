/*
 * Starts tools/ftp-test-server.py under a Python interpreter that has pyftpdlib, with a fresh root
 * holding vortek/kavlin05 and a log of received commands. The server prints its port as the first
 * line of stdout, which spust waits for. zverejni puts files into that directory, server() gives
 * the code under test connection settings with small timeouts, and prikazy with Pocet read back
 * what the server was asked. VerzeFtp starts the server in SetUp and prepares a program file with
 * a fixed modification time and a PorovnaniVerze pointing at it; the server process is killed when
 * the FtpServer is destroyed.
 */
#pragma once
// What the version-check tests share: a real FTP server on loopback (pyftpdlib, started
// per test with its own root) and the fixture of one program file and its version file.
#include "hodiny.h"
#include "ini.h"
#include "testdb.h"
#include "verzepravidla.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <memory>

namespace {

// Shared by the server's --password option and by server(), so the two always match.
const QString kHeslo = QStringLiteral("tajne-heslo");

// Returns the first candidate that can import pyftpdlib, or an empty string; each probe may take
// up to 20 s.
QString Interpret() {
    // The system interpreter carries the Debian package; a python3 earlier in PATH may not.
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess z;
        z.start(p, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (z.waitForFinished(20000) && z.exitStatus() == QProcess::NormalExit && z.exitCode() == 0)
            return p;
    }
    return {};
}

QByteArray Precti(const QString& cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Zapis(const QString& cesta, const QByteArray& data) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    f.write(data);
}

void ZapisSCasem(const QString& cesta, const QDateTime& cas) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MZ program");
    // Flushing before setting the time matters: data still buffered would be written at close and
    // move the modification time.
    f.flush(); // a later flush would move the time again
    ASSERT_TRUE(f.setFileTime(cas, QFileDevice::FileModificationTime));
}

// One version-file line: program name, version, the given stamp and a size, separated by tabs and
// ended by CRLF after a heading line.
QByteArray SouborVerze(const char* razitko) {
    return QByteArray("Kavlin05 - aktualizace\r\nsetupkv.exe\t5.26.12.1\t") + razitko +
           "\t1843200\r\n";
}

class FtpServer {
public:
    // Root and log come from two separate temporary directories, so the log is not a file the
    // server serves.
    FtpServer() : m_koren(TestTmpDir()), m_log(TestTmpDir() + QStringLiteral("prikazy.log")) {
        QDir().mkpath(m_koren + QStringLiteral("vortek/kavlin05"));
    }
    ~FtpServer() {
        if (m_proces) {
            m_proces->kill();
            m_proces->waitForFinished(5000);
        }
    }
    // Starts the server; extra options of tools/ftp-test-server.py may be given.
    bool spust(const QStringList& volby = {}) {
        const QString python = Interpret();
        if (python.isEmpty()) {
            m_chyba = "no python3 with pyftpdlib (package python3-pyftpdlib)";
            return false;
        }
        m_proces = std::make_unique<QProcess>();
        m_proces->setProcessChannelMode(QProcess::SeparateChannels);
        m_proces->start(python,
                        QStringList{TestToolsDir() + QStringLiteral("/ftp-test-server.py"),
                                    QStringLiteral("--root"), m_koren, QStringLiteral("--password"),
                                    kHeslo, QStringLiteral("--log"), m_log} +
                            volby);
        QByteArray radek;
        // Up to 100 waits of 100 ms, about 10 s, for a whole line; a process that has exited ends
        // the wait early.
        for (int i = 0; i < 100 && !radek.contains('\n'); ++i) {
            m_proces->waitForReadyRead(100);
            radek += m_proces->readAllStandardOutput();
            if (m_proces->state() == QProcess::NotRunning)
                break;
        }
        // No output or non-numeric output gives 0, which counts as failure, with the server's
        // stderr kept as the reason.
        m_port = radek.trimmed().toInt();
        if (m_port <= 0)
            m_chyba = "server did not start: " + m_proces->readAllStandardError().toStdString();
        return m_port > 0;
    }
    void zverejni(const QString& soubor, const QByteArray& data) const {
        Zapis(m_koren + QStringLiteral("vortek/kavlin05/") + soubor, data);
    }
    ServerAktualizaci server() const {
        ServerAktualizaci s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_port;
        s.uzivatel = QStringLiteral("vortek");
        s.heslo = kHeslo;
        // Small timeout values keep tests against a stalling server short.
        s.casPripojeni = 5;
        s.casOdpovedi = 5;
        s.casPomalehoPrenosu = 5;
        s.casKontroly = 10;
        s.casSetupu = 10;
        return s;
    }
    // The commands the server received, one a line.
    QStringList prikazy() const {
        // A missing log gives an empty list.
        return QString::fromUtf8(Precti(m_log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int port() const { return m_port; }
    const std::string& chyba() const { return m_chyba; }

private:
    QString m_koren;
    QString m_log;
    std::unique_ptr<QProcess> m_proces;
    int m_port = 0;
    std::string m_chyba;
};

// Commands whose name is one of the given ones.
int Pocet(const QStringList& prikazy, const QStringList& jmena) {
    int n = 0;
    // Only the first word of each line, the command name, is compared; e.g. "RETR setupkv.ver"
    // counts for {"RETR"}.
    for (const QString& p : prikazy)
        if (jmena.contains(p.section(QLatin1Char(' '), 0, 0)))
            ++n;
    return n;
}

class VerzeFtp : public ::testing::Test {
protected:
    void SetUp() override {
        // A server that fails to start ends SetUp with its reason.
        ASSERT_TRUE(ftp.spust()) << ftp.chyba();
        dir = TestTmpDir();
        program = dir + QStringLiteral("smesi");
        // A fixed modification time gives the version comparison a known local stamp.
        ZapisSCasem(program, QDateTime(QDate(2026, 12, 1), QTime(8, 5, 9)));
        p.souborVerze = QStringLiteral("setupkv.ver");
        p.mistniSoubor = program;
        p.logVerze = dir + QStringLiteral("verze.log");
        p.cilovyAdresar = dir;
    }
    FtpServer ftp;
    QString dir;
    QString program;
    PorovnaniVerze p;
};

} // namespace
