#include "casceniku.h"
#include "spojeni.h"
#include "vysledek.h"

QDateTime NovyCasCeniku(const QDateTime& drzeny, const QDateTime& zjisteny) {
    if (!zjisteny.isValid() || !drzeny.isValid() || zjisteny > drzeny)
        return zjisteny;
    return drzeny;
}

void ObnovCasCeniku(Spojeni& s, QDateTime& cas) {
    Vysledek v;
    if (s.proved(QStringLiteral("SHOW TABLE STATUS LIKE \"cenik\""), &v))
        cas = NovyCasCeniku(cas, v.datumCas(0, QStringLiteral("Update_time")));
}
