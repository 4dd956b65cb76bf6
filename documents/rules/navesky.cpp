/*
 * Turns the printed runs of tags into the short text stored on a packaging line, cuts it to the
 * column width, and builds the two statements for the tags module's procedure. SpojNavesky calls
 * ZaznamBehu for each run, and ZaznamBehu calls KratkyDocis to shorten the last number.
 */
#include "navesky.h"

#include "hodnoty.h"

#include <algorithm>

namespace {
bool jenCislice(const QString& s) {
    return !s.isEmpty() &&
           std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

QString KratkyDocis(const QString& odcis, const QString& docis) {
    // Position (length - a) counted from 1 in each text; a position before the start of
    // the shorter text has no character to agree with.
    auto shoda = [&](int a) {
        const qsizetype po = odcis.size() - a, pd = docis.size() - a;
        return po >= 1 && pd >= 1 && odcis.at(po - 1) == docis.at(pd - 1);
    };
    // Worked: with odcis "1234500" and docis "1234599", a = 3 compares the 4th-last characters,
    // '4' and '4', so the part is docis.right(4) = "4599". If nothing agrees up to a = 9, the loop
    // ends at 10 and 11 characters are kept.
    int a = 3;
    while (a < 10 && !shoda(a))
        ++a;
    const QString cast = docis.right(a + 1);
    if (!jenCislice(cast))
        return cast;
    // At most 11 digits: the number always fits.
    return QString::number(cast.toLongLong());
}

QString ZaznamBehu(const BehNavesek& beh) {
    const QString od = beh.odcis.trimmed();
    const QString doc = beh.docis.trimmed();
    // Both numbers are trimmed first, so a docis of blanks counts as none.
    if (beh.pocet == 1 || doc.isEmpty())
        return od;
    return od + QLatin1Char('-') + KratkyDocis(od, doc);
}

QString SpojNavesky(const QVector<BehNavesek>& behy) {
    QStringList z;
    for (const BehNavesek& b : behy)
        z << ZaznamBehu(b);
    return z.join(QLatin1Char(','));
}

TextNavesek OrizniNavesky(const QString& text) {
    if (text.size() <= DelkaNavesek)
        return {text, false};
    return {text.left(DelkaNavesek), true};
}

QString SqlProceduraNavesek(const QString& databaze) {
    return QStringLiteral("SHOW PROCEDURE STATUS where Name=\"nnavesky_seznam_partie\" and Db=") +
           SqlTextUvozovky(databaze);
}

QString SqlSeznamNavesek(const QString& partiecela) {
    return QStringLiteral("call nnavesky_seznam_partie(") + SqlTextUvozovky(partiecela) +
           QLatin1Char(')');
}
