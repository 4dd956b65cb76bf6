/*
 * Checks a workstation number and builds per-station table names from it: a valid number, 1 to 10
 * ASCII letters or digits, goes between "tmp" and a purpose suffix, and TabulkaStanice passes that
 * name through SqlJmeno.
 */
#include "stanice.h"

#include "hodnoty.h"

bool PlatneCisloPC(const QString& cislo) {
    if (cislo.isEmpty() || cislo.size() > 10)
        return false;
    for (QChar c : cislo) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass, so a letter with diacritics such as "č", a space or
        // "_" fails.
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

QString ZpravaChybneCisloPC(const QString& cislo, const QString& zdroj) {
    return QStringLiteral("Číslo pracovní stanice \"%1\" (%2) nelze použít.\r"
                          "Smí mít 1 až 10 znaků, jen písmena bez diakritiky a číslice.\r"
                          "Program bude ukončen.")
        .arg(cislo, zdroj);
}

QString JmenoTabulkyStanice(const QString& cisloPC, const QString& ucel) {
    // Nothing is checked here: cisloPC "PC7" with ucel "sum" gives "tmpPC7sum".
    return QStringLiteral("tmp") + cisloPC + ucel;
}

QString TabulkaStanice(const QString& cisloPC, const QString& ucel) {
    return SqlJmeno(JmenoTabulkyStanice(cisloPC, ucel));
}
