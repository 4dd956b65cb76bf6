/*
 * Helpers for waiting, locating and starting programs, opening files, and a once-a-day check.
 * SpustProces finds the program through NajdiProgram: an absolute path is used as given, a name is
 * looked up in the working directory, then the program directory, then PATH. With cekat set, it
 * waits through CekejNaKonec, which keeps processing events while the process runs.
 */
#include "maleoperace.h"

#include "hodiny.h"
#include "ini.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

QString AdresarPdfVychozi() {
    QString d = qEnvironmentVariable("SMESI_PDF_DIR");
    if (d.isEmpty())
        d = QDir::homePath() + QStringLiteral("/vk/pdf/");
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

void Cekej(int milisekund) {
    QElapsedTimer t;
    t.start();
    // Each round processes events for up to 20 ms and then sleeps 5 ms, so the wait can overrun by
    // about that much. Zero or a negative time returns at once, with no events processed.
    while (t.elapsed() < milisekund) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool SpustProgram(const QString& soubor) {
    QFileInfo fi(soubor);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener, found in PATH, whatever the window system plugin offers.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return QProcess::startDetached(opener, {fi.exists() ? fi.absoluteFilePath() : soubor});
#endif
    // A name that is not an existing file is handed over as a URL.
    QUrl url = fi.exists() ? QUrl::fromLocalFile(fi.absoluteFilePath()) : QUrl(soubor);
    return QDesktopServices::openUrl(url);
}

QString NajdiProgram(const QString& jmeno) {
    if (jmeno.isEmpty())
        return {};
    QFileInfo fi(jmeno);
    if (fi.isAbsolute())
        return fi.isFile() ? jmeno : QString();
    for (const QString& adr : {QDir::currentPath() + QLatin1Char('/'), AdresarProgramu()}) {
        QFileInfo k(adr + jmeno);
        if (k.isFile())
            return k.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(jmeno);
}

bool SpustProces(const QString& prikazovyRadek, bool cekat) {
    // splitCommand honours quotes, so "a b" stays one part. Only blanks give no parts and false.
    QStringList casti = QProcess::splitCommand(prikazovyRadek);
    if (casti.isEmpty())
        return false;
    const QString program = casti.takeFirst();
    return SpustProces(program, casti, cekat);
}

bool SpustProces(const QString& jmeno, const QStringList& casti, bool cekat,
                 const QString& pracovniAdresar) {
    QString program = NajdiProgram(jmeno);
    if (program.isEmpty())
        return false;
    const QString adresar = pracovniAdresar.isEmpty() ? QDir::currentPath() : pracovniAdresar;
    if (!cekat)
        return QProcess::startDetached(program, casti, adresar);
    QProcess p;
    // The child's output goes to this program's own stdout and stderr.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setWorkingDirectory(adresar);
    p.start(program, casti);
    if (!p.waitForStarted())
        return false;
    CekejNaKonec(p);
    // True once the process has started and ended, whatever its exit code.
    return true;
}

void CekejNaKonec(QProcess& p, QEventLoop::ProcessEventsFlags udalosti) {
    // The events processed here may already collect the ended program, after which
    // waitForFinished answers false at once; the state is what says it has ended.
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(50))
        QCoreApplication::processEvents(udalosti);
}

bool DnesUzSpusteno(const QString& jmeno) {
    // The .ini lies in the working directory. The default "999" never equals a date, so the first
    // run answers false. The date is written before the compare on every call, so a second call on
    // the same day answers true.
    IniSoubor ini(QStringLiteral("./") + jmeno + QStringLiteral(".ini"));
    const QString dnes = Hodiny::dnes().toString(QStringLiteral("yyyy-MM-dd"));
    const QString posledni =
        ini.cti(QStringLiteral("Dnes"), QStringLiteral("Datum"), QStringLiteral("999"));
    ini.zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"), dnes);
    return posledni == dnes;
}
