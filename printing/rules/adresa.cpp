#include "adresa.h"

bool PouzitelnaAdresa(const QString& text) {
    if (!text.contains(QLatin1Char('@')))
        return false;
    if (text.indexOf(QLatin1Char('.')) < 1) // also when there is no "." at all
        return false;
    // The pieces are cut from the left at each "@" until nothing is left: "a@" is one
    // piece, "a@b@" two, "a@b@c" three.
    int kusu = 0;
    QString zbytek = text;
    while (!zbytek.isEmpty()) {
        const qsizetype z = zbytek.indexOf(QLatin1Char('@'));
        zbytek = z < 0 ? QString() : zbytek.mid(z + 1);
        ++kusu;
    }
    return kusu == 2;
}
