/*
 * Converts between line lists and Windows-1250 text files. Writing encodes each line, adds CR LF
 * and saves the whole file at once; reading splits on LF and strips the CRs.
 */
#include "radkycp1250.h"

#include "kodovani.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

bool ZapisRadkyCp1250(const QString& cesta, const QStringList& radky, QString* chyba) {
    QByteArray obsah;
    for (const QString& r : radky)
        obsah += DoCp1250Ztratove(r) + QByteArrayLiteral("\r\n");
    QSaveFile f(cesta);
    if (f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size() && f.commit())
        return true;
    if (chyba)
        *chyba = QStringLiteral("Nelze zapsat soubor ") + QDir::toNativeSeparators(cesta) +
                 QStringLiteral(": ") + f.errorString();
    return false;
}

QStringList CtiRadkyCp1250(const QString& cesta) {
    QFile f(cesta);
    // A missing or unreadable file gives an empty list, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList radky;
    for (QByteArray r : f.readAll().split('\n')) {
        // Every trailing CR goes, so files with LF-only endings read the same as CR LF ones.
        while (r.endsWith('\r'))
            r.chop(1);
        radky << ZCp1250(r);
    }
    // The line feed after the last line opens no line of its own.
    if (!radky.isEmpty() && radky.last().isEmpty())
        radky.removeLast();
    return radky;
}
