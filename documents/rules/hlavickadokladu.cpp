/*
 * Implements the header field rules. Each Kontrola function returns an empty Odmitnuti when the
 * value passes and the message to show otherwise. Companion functions turn the accepted text into
 * the value that is stored.
 */
#include "hlavickadokladu.h"

#include "prazdnedatum.h"
#include "radky.h"

Odmitnuti KontrolaPartieSmesi(const QString& partie) {
    if (partie.size() != 9)
        return QStringLiteral("Špatně zadaná partie.");
    return {};
}

bool JePartieBezPodniku(const QString& partie) {
    return partie.startsWith(QLatin1String("55"));
}

PartieSmesi RozlozPartiiSmesi(const QString& partie, const QString& podnikStrediska) {
    // A "55" lot keeps its typed text as the full lot and gets four blanks as its enterprise. Any
    // other lot is completed by PartieCela using the cost centre's enterprise.
    if (JePartieBezPodniku(partie))
        return {partie, QStringLiteral("    "), false};
    return {PartieCela(partie, podnikStrediska), podnikStrediska, true};
}

Odmitnuti KontrolaPodniku(const QString& podnik) {
    if (podnik.size() != 4)
        return QStringLiteral("Špatně zadaný žadatel.");
    return {};
}

Odmitnuti KontrolaLomeni(const QString& text) {
    const QString t = text.trimmed();
    bool ok = true;
    // Blank text is sub-lot 0. "12" passes, while "60" and "x" are refused; negative numbers pass
    // this check.
    const int lomeni = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok)
        return QStringLiteral("Lomení musí být celé číslo.");
    if (lomeni >= 60)
        return QStringLiteral("Nelze zadat lomení větší než 60.");
    return {};
}

int LomeniZTextu(const QString& text) {
    return text.trimmed().toInt();
}

bool DatumMichaniVRozsahu(const QDate& d, const QDate& dnes) {
    // Both bounds are inclusive, and an invalid date is refused.
    return d.isValid() && d >= QDate(1990, 1, 1) && d <= dnes.addYears(1);
}

Odmitnuti KontrolaDatumuMichani(const QDate& d, const QDate& dnes) {
    if (DatumMichaniVRozsahu(d, dnes))
        return {};
    return QStringLiteral("Datum míchání %1 není přípustné.\rZadejte datum od 01.01.1990 do %2.")
        .arg(d.toString(QStringLiteral("dd.MM.yyyy")),
             dnes.addYears(1).toString(QStringLiteral("dd.MM.yyyy")));
}

QString SqlUzavreneObdobi() {
    return QStringLiteral("select uzavreneuo from kavlin");
}

Odmitnuti KontrolaUzavrenehoObdobi(const QDate& datum, const QString& uzavreneuo) {
    // "yyyyMM" texts compare as the months they name.
    if (!uzavreneuo.isEmpty() && uzavreneuo >= datum.toString(QStringLiteral("yyyyMM")))
        return QStringLiteral("Datum je v již uzavřeném ÚO!");
    return {};
}

namespace {
QDate zTextuUlc(const QString& text) {
    const QString t = text.trimmed();
    // An empty field yields PrazdneDatum, which counts as valid. Other text must parse as
    // d.M.yyyy, so a single-digit day or month is accepted.
    return t.isEmpty() ? PrazdneDatum() : QDate::fromString(t, QStringLiteral("d.M.yyyy"));
}
} // namespace

Odmitnuti KontrolaDatumuUlc(const QString& text) {
    if (!zTextuUlc(text).isValid())
        return QStringLiteral("Chybně zadané datum ULČ: ") + text.trimmed();
    return {};
}

QDate DatumUlc(const QString& text) {
    return DatumNeboPrazdne(zTextuUlc(text));
}

QString TextDatumu(const QDate& d) {
    return d.isValid() && d != PrazdneDatum() ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                              : QString();
}
