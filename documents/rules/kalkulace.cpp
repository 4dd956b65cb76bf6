/*
 * Supports running an external calculation program. It builds the program's arguments, reads back
 * the number the program writes, and makes the update that stores that number on a smesiobal row.
 * BeziciProcesy lists running processes from /proc, and JeProgram matches one by name or path, so
 * a caller can tell whether the program is running.
 */
#include "kalkulace.h"

#include "hodnoty.h"
#include "kodovani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList ArgumentyKalkulace(const DokladKalkulace& d, const ObalKalkulace& o) {
    return {QStringLiteral("/NKA"), d.stredisko,          d.partiecela, d.podnik,  d.lomeni,
            CisloCesky(o.mnozstvi), CisloCesky(o.vahao1), o.nomenkla,   o.navesky, d.cislodokla,
            CisloCesky(o.poceto)};
}

QString CisloKalkulace(const QByteArray& obsah) {
    return ZCp1250(obsah).trimmed();
}

QString PrikazCislaKalkulace(const QString& cislo, qint64 id) {
    return QStringLiteral("UPDATE smesiobal SET cislopv9=") + SqlText(cislo) +
           QStringLiteral(" where id = ") + SqlText(QString::number(id));
}

namespace {
QByteArray Obsah(const QString& soubor) {
    QFile f(soubor);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

QList<BeziciProces> BeziciProcesy() {
    QList<BeziciProces> procesy;
    const QDir proc(QStringLiteral("/proc"));
    // Only purely numeric entries under /proc are processes; the rest are skipped.
    for (const QString& polozka : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool cislo = false;
        const qint64 pid = polozka.toLongLong(&cislo);
        if (!cislo)
            continue;
        const QString adr = proc.filePath(polozka) + QLatin1Char('/');
        // "pid (name) state ...": the name may hold blanks and parentheses itself.
        const QByteArray stat = Obsah(adr + QStringLiteral("stat"));
        const qsizetype konec = stat.lastIndexOf(')');
        if (konec < 0)
            continue; // ended meanwhile
        // The state letter follows the last ")" and one blank, so it sits at konec + 2.
        if (stat.mid(konec + 2, 1) == "Z")
            continue; // ended, only not yet reaped by its parent
        BeziciProces p;
        p.pid = pid;
        p.jmeno = QString::fromUtf8(Obsah(adr + QStringLiteral("comm"))).trimmed();
        // An empty path never matches in JeProgram, because stejne rejects empty names.
        p.cesta = QFileInfo(adr + QStringLiteral("exe")).symLinkTarget();
        // cmdline separates arguments with NUL bytes, and empty pieces, such as the one after the
        // trailing NUL, are dropped.
        for (const QByteArray& a : Obsah(adr + QStringLiteral("cmdline")).split('\0'))
            if (!a.isEmpty())
                p.argumenty << QString::fromLocal8Bit(a);
        procesy << p;
    }
    return procesy;
}

bool JeProgram(const BeziciProces& p, const QString& jmeno, const QString& cesta) {
    auto stejne = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // A script started through its first line is named by the system after the script;
    // its executable is the interpreter.
    QStringList soubory{p.cesta};
    if (!p.argumenty.isEmpty())
        soubory << p.argumenty.first();
    if (stejne(p.jmeno, jmeno))
        return true;
    for (const QString& s : soubory)
        if (stejne(QFileInfo(s).fileName(), jmeno) ||
            (QFileInfo(s).isAbsolute() && stejne(s, cesta)))
            return true;
    return false;
}
