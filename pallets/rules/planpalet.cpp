/*
 * A pallet plan for a lot, kept in a PlanPalet value. ZacatekPlanu fills in the lot's data. A
 * Zmena… function runs each time the user changes one field and recomputes the fields that depend
 * on it: P gives N, and N gives L. The Vaha… functions and Celkem weigh the plan, and
 * CelkemSouhlasi compares the weight with the lot's quantity. SkriptPalet turns an agreed plan
 * into one SQL transaction that inserts each pallet.
 */
#include "planpalet.h"

#include "hodnoty.h"

#include <algorithm>

PlanPalet ZacatekPlanu(qint64 poceto1, Desetinne vahao1, Desetinne mnozstvi,
                       const QString& mjHlavicky, const QString& zakl_mj) {
    PlanPalet p;
    p.obaluCelkem = poceto1;
    p.mj =
        mjHlavicky.trimmed() == QLatin1String("VJ") ? QStringLiteral("VJ") : QStringLiteral("kg");
    p.vaha = vahao1;
    p.mnozstvi = mnozstvi;
    // Pallets are always kept in kilograms, whatever unit the suite counts its stock in.
    if (p.mj == QLatin1String("kg") && zakl_mj.trimmed() != QLatin1String("kg")) {
        const Desetinne tisic = Desetinne::zCeleho(1000);
        p.vaha = p.vaha * tisic;
        p.mnozstvi = p.mnozstvi * tisic;
    }
    // Every odd pallet starts with the standard weight of one package.
    p.W.fill(p.vaha);
    return p;
}

qint64 PodilKSude(qint64 a, qint64 b) {
    if (b <= 0)
        return 0;
    const qint64 q = a / b;
    const qint64 r = a % b;
    // A half goes to the even result. For example, 7/2 gives q 3, r 1 and 2r == b with q odd, so
    // 4; 5/2 stays 2; 8/3 gives 2r = 4 > 3, so 3. A b of 0 or less returns 0.
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        return q + 1;
    return q;
}

void ZmenaNaPalete(PlanPalet& p, qint64 P) {
    // A negative P counts as 0, and P = 0 leaves N and L as they were. For example, 250 packages
    // at P 40 give 6.25, so N becomes 6 pallets.
    p.P = std::max<qint64>(0, P);
    if (p.P != 0) {
        // The spin field holds at most 99 pallets; the last one then takes the rest.
        ZmenaPoctuPalet(p, std::min<qint64>(MaxPalet, PodilKSude(p.obaluCelkem, p.P)));
    }
}

void ZmenaPoctuPalet(PlanPalet& p, qint64 N) {
    p.N = std::clamp<qint64>(N, 0, MaxPalet);
    if (p.N == 1)
        p.P = 0; // a single pallet takes everything
    // Without standard pallets there is no last one to take what is left.
    p.L = p.N == 0 ? 0 : p.obaluCelkem - (p.N - 1) * p.P;
}

void ZmenaPosledni(PlanPalet& p, qint64 L) {
    // L is taken as the user typed it, with no recalculation of the other fields.
    p.L = L;
}

void ZmenaOdlisnych(PlanPalet& p, int M) {
    M = std::clamp(M, 0, MaxOdlisnych);
    // Lowering M clears only the count in slot M. Going to 0 clears every count. The package
    // weights in W stay as they were.
    if (M == 0)
        p.O.fill(0);
    else if (M < p.M)
        p.O[static_cast<size_t>(M)] = 0;
    p.M = M;
}

void ZmenaOdlisne(PlanPalet& p, int j, qint64 O, Desetinne W) {
    // An index outside 0..4 is ignored.
    if (j < 0 || j >= MaxOdlisnych)
        return;
    p.O[static_cast<size_t>(j)] = O;
    p.W[static_cast<size_t>(j)] = W;
}

Desetinne VahaStandardni(const PlanPalet& p) {
    return Desetinne::zCeleho(p.P) * p.vaha;
}

Desetinne VahaPosledni(const PlanPalet& p) {
    return Desetinne::zCeleho(p.L) * p.vaha;
}

Desetinne VahaOdlisne(const PlanPalet& p, int j) {
    if (j < 0 || j >= MaxOdlisnych)
        return {};
    return Desetinne::zCeleho(p.O[static_cast<size_t>(j)]) * p.W[static_cast<size_t>(j)];
}

Desetinne Celkem(const PlanPalet& p) {
    Desetinne c;
    // All five slots are summed, whatever M is. The last pallet counts L packages and the other
    // N-1 pallets count P each. For example, N 6, P 40, L 50 and a weight of 25 give 1250 + 5·1000
    // = 6250.
    for (int j = 0; j < MaxOdlisnych; ++j)
        c += VahaOdlisne(p, j);
    if (p.N > 0)
        c += VahaPosledni(p) + Desetinne::zCeleho(p.N - 1) * VahaStandardni(p);
    return c;
}

bool CelkemSouhlasi(const PlanPalet& p) {
    // The comparison is exact, with no tolerance for rounding.
    return Celkem(p) == p.mnozstvi;
}

QString SqlKartyPalet(const QString& partiecela, qint64 lomeni, const QString& stredisko) {
    return QStringList{
        QStringLiteral("select mnomenkla1,mo1,vahaobalu,ek1,vahao1,poceto1,navesky from skarta"),
        QStringLiteral(" where partiecela = ") + SqlText(partiecela),
        QStringLiteral(" and lomeni = ") + SqlText(QString::number(lomeni)),
        QStringLiteral(" and stredisko = ") + SqlText(stredisko)}
        .join(QLatin1Char('\n'));
}

QString OtazkaZalozeni(const PlanPalet& p) {
    QString t = QStringLiteral("Založit palety?");
    if (p.N > 0)
        t += QStringLiteral("\rStandardní: ") + QString::number(p.N);
    if (p.M > 0)
        t += QStringLiteral("\rOdlišné: ") + QString::number(p.M);
    return t;
}

int PocetPaletPlanu(const PlanPalet& p) {
    return static_cast<int>(p.N) + p.M;
}

namespace {
void pridejPaletu(QStringList& s, const PartiePalet& partie, qint64 pocet, Desetinne vaha,
                  const QString& mj, const QDate& dnes) {
    // Each pallet reads the highest cislo with a locking read into the session variable @poPal,
    // then inserts @poPal+1. The values below must follow the column list's order exactly.
    s << QStringLiteral("select @poPal := ifnull(max(cislo), 0) from sklpalety for update;")
      << QStringLiteral("insert into sklpalety")
      << QStringLiteral("(CISLO,PARTIECELA,LOMENI,STREDISKO,NAZ_DRU,NAZ_ODRU,STUPEN,")
      << QStringLiteral(" NAZEVOSIVA,POCET,VAHAO1,MJ,CELKEM,PUVPOCET,PUVZUSTA,ZUSTATEK,")
      << QStringLiteral(" DATUMBAL,PPOHYB)") << QStringLiteral(" values(")
      << QStringLiteral("@poPal+1,");
    // The seven lot texts, in the order of the column list from PARTIECELA to NAZEVOSIVA.
    for (const QString& t : {partie.partiecela, QString::number(partie.lomeni), partie.stredisko,
                             partie.naz_dru, partie.naz_odru, partie.stupen, partie.nazevosiva})
        s << SqlText(t) + QLatin1Char(',');
    s << SqlCislo(pocet) + QLatin1Char(',') << SqlCislo(vaha) + QLatin1Char(',')
      << SqlText(mj) + QLatin1Char(',');
    // The server fills these from the values before them in the same row.
    s << QStringLiteral("POCET*VAHAO1,") << QStringLiteral("POCET,") << QStringLiteral("CELKEM,")
      << QStringLiteral("CELKEM,");
    s << SqlDatum(dnes) + QLatin1Char(',') << SqlDatum(dnes) + QStringLiteral(");");
}
} // namespace

QStringList SkriptPalet(const PlanPalet& p, const PartiePalet& partie, const QDate& dnes) {
    QStringList s{QStringLiteral("BEGIN;")};
    // Standard pallets are numbered 1..N; pallet N gets L packages and the others get P. The odd
    // pallets follow, each with its own count and package weight.
    for (qint64 i = 1; i <= p.N; ++i)
        pridejPaletu(s, partie, i == p.N ? p.L : p.P, p.vaha, p.mj, dnes);
    for (int j = 0; j < p.M; ++j)
        pridejPaletu(s, partie, p.O[static_cast<size_t>(j)], p.W[static_cast<size_t>(j)], p.mj,
                     dnes);
    s << QStringLiteral("COMMIT;");
    return s;
}

QString TextVahy(Desetinne d) {
    // For example, 1234567.891 rounds to 1234567.89, giving 123456789 hundredths. The whole part
    // becomes "1 234 567" and the result "1 234 567,89".
    const Desetinne z = Zaokrouhli(d, 2);
    const std::int64_t setiny = z.desetitisiciny() / 100;
    const bool zaporne = setiny < 0;
    const std::int64_t a = zaporne ? -setiny : setiny;
    QString cele = QString::number(a / 100);
    // Spaces are inserted from the right in steps of three. "1234567" gets a space at 4, then at
    // 1.
    for (qsizetype i = cele.size() - 3; i > 0; i -= 3)
        cele.insert(i, QLatin1Char(' '));
    QString t = (zaporne ? QStringLiteral("-") : QString()) + cele;
    const std::int64_t zlomek = a % 100;
    if (zlomek != 0) {
        QString z2 = QStringLiteral("%1").arg(zlomek, 2, 10, QLatin1Char('0'));
        // A trailing zero is dropped: 2.5 shows "2,5", but 3.05 keeps "3,05". A whole number shows
        // no comma.
        if (z2.endsWith(QLatin1Char('0')))
            z2.chop(1);
        t += QLatin1Char(',') + z2;
    }
    return t;
}
