#pragma once
// The record of the xdg-email stand-in: arguments ended by NUL, calls by a line feed after
// the last NUL (a body has line feeds of its own).
#include <QFile>
#include <QList>
#include <QStringList>

inline QList<QStringList> ZaznamyVolani(const QString& soubor) {
    QFile f(soubor);
    QList<QStringList> v;
    if (!f.open(QIODevice::ReadOnly))
        return v;
    QStringList volani;
    for (QByteArray kus : f.readAll().split('\0')) {
        while (kus.startsWith('\n')) {
            v << volani;
            volani.clear();
            kus.remove(0, 1);
        }
        if (!kus.isEmpty())
            volani << QString::fromUtf8(kus);
    }
    return v;
}
