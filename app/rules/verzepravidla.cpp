#include "verzepravidla.h"

#include "kodovani.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

#ifndef SMESI_FTP_HOST
#define SMESI_FTP_HOST ""
#endif
#ifndef SMESI_FTP_HESLO
#define SMESI_FTP_HESLO ""
#endif

ServerAktualizaci ServerAktualizaci::vestaveny() {
    ServerAktualizaci s;
    s.host = QString::fromUtf8(SMESI_FTP_HOST);
    s.heslo = QString::fromUtf8(SMESI_FTP_HESLO);
    return s;
}

ServerAktualizaci ServerAktualizaci::zIni(const IniSoubor& kavlinIni) {
    const QString sekce = QStringLiteral("LogON");
    ServerAktualizaci s = vestaveny();
    s.host = kavlinIni.cti(sekce, QStringLiteral("_FTP"), s.host);
    s.uzivatel = kavlinIni.cti(sekce, QStringLiteral("_FTPuser"), s.uzivatel);
    s.heslo = kavlinIni.cti(sekce, QStringLiteral("_FTPpassword"), s.heslo);
    bool ok = false;
    const int port =
        kavlinIni.cti(sekce, QStringLiteral("_FTPport"), QStringLiteral("21")).trimmed().toInt(&ok);
    s.port = ok && port > 0 && port < 65536 ? port : 0;
    // "false", "0" or "no" keep passive transfer: the suite's other modules switch it
    // off for exactly "False" and nothing else.
    s.pasivne = kavlinIni.cti(sekce, QStringLiteral("_FTPpassive"), QStringLiteral("True")) !=
                QStringLiteral("False");
    return s;
}

QString AdresarAktualizaci() {
    return QStringLiteral("vortek/kavlin05");
}

QString RazitkoZeSouboruVerze(const QString& obsah) {
    static const QRegularExpression konecRadku(QStringLiteral("\r\n|\r|\n"));
    const QStringList radky = obsah.split(konecRadku);
    if (radky.size() < 2)
        return {};
    const QStringList pole = radky.at(1).split(QLatin1Char('\t'));
    if (pole.size() < 3)
        return {};
    return pole.at(2).left(19);
}

QString MistniRazitko(const QString& soubor) {
    QFileInfo fi(soubor);
    if (soubor.isEmpty() || !fi.exists())
        return {};
    return fi.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RazitkoBezOddelovacu(const QString& razitko) {
    QString s = razitko;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(':'));
    return s;
}

bool JeNovejsiVerze(const QString& vzdalene, const QString& mistni) {
    static const QRegularExpression ctrnactCislic(QStringLiteral("^[0-9]{14}$"));
    const QString v = RazitkoBezOddelovacu(vzdalene);
    if (!ctrnactCislic.match(v).hasMatch())
        return false;
    // The calendar (months, days of the month, leap years) and the clock, each on its own:
    // a local time that a daylight-saving change skips is still a valid stamp.
    if (!QDate::fromString(v.left(8), QStringLiteral("yyyyMMdd")).isValid() ||
        !QTime::fromString(v.mid(8), QStringLiteral("HHmmss")).isValid())
        return false;
    return v > RazitkoBezOddelovacu(mistni);
}

namespace {

void InicializujCurl() {
    static std::once_flag jednou;
    std::call_once(jednou, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where a download goes and how much of it may arrive.
struct CilStahovani {
    QIODevice* zarizeni = nullptr;
    qint64 nejvic = 0;
    qint64 prijato = 0;
    bool prilisVelky = false;
};

size_t ZapisDoZarizeni(char* data, size_t velikost, size_t pocet, void* cil) {
    auto* c = static_cast<CilStahovani*>(cil);
    const qint64 n = static_cast<qint64>(velikost * pocet);
    // A short count makes libcurl abort the transfer with a write error: past the limit
    // nothing more is kept, so an endless file costs no more memory than the limit.
    if (c->prijato + n > c->nejvic) {
        c->prilisVelky = true;
        return 0;
    }
    c->prijato += n;
    return c->zarizeni->write(data, n) == n ? static_cast<size_t>(n) : 0;
}

// The bounds of one download.
struct Meze {
    qint64 nejvic;         // bytes
    int casCelkem;         // seconds, from the start of the transfer call
    long nejmensiRychlost; // bytes a second over casPomalehoPrenosu
};

// One FTP session: libcurl keeps the control connection between the two downloads and
// closes it when the handle is cleaned up.
class SpojeniFtp {
public:
    explicit SpojeniFtp(const ServerAktualizaci& s) : m_server(s) {
        InicializujCurl();
        m_curl = curl_easy_init();
    }
    ~SpojeniFtp() {
        if (m_curl)
            curl_easy_cleanup(m_curl);
    }
    SpojeniFtp(const SpojeniFtp&) = delete;
    SpojeniFtp& operator=(const SpojeniFtp&) = delete;

    // Downloads adresar/soubor into the device; false with *chyba set on any failure.
    bool stahni(const QString& adresar, const QString& soubor, QIODevice* cil, const Meze& meze,
                QString* chyba) {
        if (!m_curl) {
            *chyba = QStringLiteral("libcurl nelze inicializovat");
            return false;
        }
        if (m_server.port == 0 || m_server.host.isEmpty()) {
            *chyba = QStringLiteral("neplatná adresa serveru");
            return false;
        }
        QString host = m_server.host;
        if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
            host = QLatin1Char('[') + host + QLatin1Char(']');
        QByteArray cesta;
        for (const QString& cast : adresar.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            cesta += QUrl::toPercentEncoding(cast) + '/';
        cesta += QUrl::toPercentEncoding(soubor);
        const QByteArray url =
            "ftp://" + host.toUtf8() + ':' + QByteArray::number(m_server.port) + '/' + cesta;
        const QByteArray uzivatel = m_server.uzivatel.toUtf8();
        const QByteArray heslo = m_server.heslo.toUtf8();
        char chybaCurl[CURL_ERROR_SIZE] = {};

        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, uzivatel.constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, heslo.constData());
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, chybaCurl);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 1L);
        // "TYPE I": the setup program must arrive byte for byte.
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
        if (m_server.pasivne) {
            curl_easy_setopt(m_curl, CURLOPT_FTPPORT, static_cast<char*>(nullptr));
            curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L);
        } else {
            // Active mode announces the address of the control connection, which is the
            // one the server can reach back.
            curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
        }
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_server.casPripojeni));
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         static_cast<long>(m_server.casOdpovedi));
        curl_easy_setopt(m_curl, CURLOPT_ACCEPTTIMEOUT_MS, 1000L * m_server.casOdpovedi);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, meze.nejmensiRychlost));
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(m_server.casPomalehoPrenosu));
        // The whole call: connecting, logging in, the commands and the transfer.
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 1000L * std::max(1, meze.casCelkem));
        // A size the server announces is refused before the transfer; the write callback
        // holds the limit for a server that announces none or lies.
        curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(meze.nejvic));
        // TLS on the control and data connections when the server offers it; plain FTP
        // otherwise, as the servers of the suite have always spoken it. An offered TLS
        // must verify (libcurl's default: the certificate chain and the host name).
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(m_curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        const QByteArray autority = m_server.certifikatyAutorit.toLocal8Bit();
        if (!autority.isEmpty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, autority.constData());
        CilStahovani c;
        c.zarizeni = cil;
        c.nejvic = meze.nejvic;
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &ZapisDoZarizeni);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, static_cast<void*>(&c));

        const CURLcode kod = curl_easy_perform(m_curl);
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
        if (c.prilisVelky || kod == CURLE_FILESIZE_EXCEEDED) {
            *chyba = QStringLiteral("Soubor %1 je větší než povolených %2 bajtů.")
                         .arg(soubor)
                         .arg(meze.nejvic);
            return false;
        }
        if (kod != CURLE_OK) {
            *chyba = QString::fromUtf8(chybaCurl[0] ? chybaCurl : curl_easy_strerror(kod));
            return false;
        }
        return true;
    }

private:
    ServerAktualizaci m_server;
    CURL* m_curl = nullptr;
};

} // namespace

QString SlozkaSeSeparatorem(QString d) {
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString PorovnejVerzi(const ServerAktualizaci& server, const PorovnaniVerze& p, QString* chyba) {
    QString mojeChyba;
    QString& ch = chyba ? *chyba : mojeChyba;
    ch.clear();
    const QString cil =
        SlozkaSeSeparatorem(p.cilovyAdresar.isEmpty() ? QDir::currentPath() : p.cilovyAdresar);
    SpojeniFtp ftp(server);

    QBuffer obsahVerze;
    obsahVerze.open(QIODevice::WriteOnly);
    if (!ftp.stahni(AdresarAktualizaci(), p.souborVerze, &obsahVerze,
                    {server.nejvetsiSouborVerze, server.casKontroly, 1L}, &ch))
        return QStringLiteral("E");
    // The version file is kept under its own name, as the suite's other modules do; a
    // failure to keep it does not spoil the comparison.
    if (QSaveFile f(cil + p.souborVerze); f.open(QIODevice::WriteOnly)) {
        f.write(obsahVerze.data());
        f.commit();
    }

    const QString vzdalene = RazitkoZeSouboruVerze(ZCp1250(obsahVerze.data()));
    const QString mistni = MistniRazitko(
        p.mistniSoubor.isEmpty() ? QCoreApplication::applicationFilePath() : p.mistniSoubor);
    const QString log =
        p.logVerze.isEmpty() ? AdresarProgramu() + QStringLiteral("verze.log") : p.logVerze;
    if (QSaveFile f(log); f.open(QIODevice::WriteOnly)) {
        f.write(DoCp1250Ztratove(QStringLiteral("Verze programu: ") + mistni +
                                 QStringLiteral("\r\nVerze internet: ") + vzdalene +
                                 QStringLiteral("\r\n")));
        f.commit();
    }

    if (!JeNovejsiVerze(vzdalene, mistni))
        return QStringLiteral("N");
    if (p.souborSetup.isEmpty())
        return QStringLiteral("A");
    // Written aside and renamed only when complete, so a cut-off download never leaves a
    // truncated setup program to be started.
    QSaveFile setup(cil + p.souborSetup);
    if (!setup.open(QIODevice::WriteOnly)) {
        ch = setup.errorString();
        return QStringLiteral("E");
    }
    if (!ftp.stahni(AdresarAktualizaci(), p.souborSetup, &setup,
                    {server.nejvetsiSetup, server.casSetupu, server.rychlostSetupu}, &ch)) {
        setup.cancelWriting();
        return QStringLiteral("E");
    }
    if (!setup.commit()) {
        ch = setup.errorString();
        return QStringLiteral("E");
    }
    // The setup program is started from here; on this platform it needs the right to run.
    QFile::setPermissions(cil + p.souborSetup, QFile::permissions(cil + p.souborSetup) |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return QStringLiteral("A");
}
