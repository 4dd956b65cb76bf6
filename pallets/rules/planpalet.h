#pragma once
// The plan of a lot's pallets and the script that creates them, as plain functions: N
// standard pallets of P packages (the last one L), and up to five odd pallets with their
// own count and weight of one package.
#include "desetinne.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int MaxPalet = 99;
inline constexpr int MaxOdlisnych = 5;

struct PlanPalet {
    // The lot: packages on its card, the weight of one and the quantity, already in
    // kilograms (or in sowing units).
    qint64 obaluCelkem = 0;
    Desetinne vaha;
    Desetinne mnozstvi;
    QString mj = QStringLiteral("kg");
    // The plan; every count starts at 0.
    qint64 P = 0; // packages on a standard pallet
    qint64 N = 0; // standard pallets
    qint64 L = 0; // packages on the last standard pallet
    int M = 0;    // odd pallets
    std::array<qint64, MaxOdlisnych> O{};
    std::array<Desetinne, MaxOdlisnych> W{};
};

// What the lot's header and card say, converted: the unit is "VJ" for a lot in sowing
// units and "kg" otherwise; kilograms come from tonnes where the suite counts in tonnes.
PlanPalet ZacatekPlanu(qint64 poceto1, Desetinne vahao1, Desetinne mnozstvi,
                       const QString& mjHlavicky, const QString& zakl_mj);

// a / b rounded to a whole number with a half going to the even one; b > 0.
qint64 PodilKSude(qint64 a, qint64 b);

// The recalculation, one function per field the user changed.
void ZmenaNaPalete(PlanPalet& p, qint64 P);
void ZmenaPoctuPalet(PlanPalet& p, qint64 N);
void ZmenaPosledni(PlanPalet& p, qint64 L);
void ZmenaOdlisnych(PlanPalet& p, int M);
void ZmenaOdlisne(PlanPalet& p, int j, qint64 O, Desetinne W); // j from 0

Desetinne VahaStandardni(const PlanPalet& p);
Desetinne VahaPosledni(const PlanPalet& p);
Desetinne VahaOdlisne(const PlanPalet& p, int j);
// The weight of the whole plan; a plan without standard pallets counts only its odd ones.
Desetinne Celkem(const PlanPalet& p);
bool CelkemSouhlasi(const PlanPalet& p);

// The lot the pallets are created for, with the names as the dialog shows them.
struct PartiePalet {
    QString partiecela;
    qint64 lomeni = 0;
    QString stredisko;
    QString naz_dru;
    QString naz_odru;
    QString stupen;
    QString nazevosiva;
};

// The card's statement (packages, weight of one package, …).
QString SqlKartyPalet(const QString& partiecela, qint64 lomeni, const QString& stredisko);
// "Založit palety?" with a line for the standard and one for the odd pallets.
QString OtazkaZalozeni(const PlanPalet& p);
// "BEGIN;", the pallets of the plan, "COMMIT;". Each pallet takes the next number after the
// highest one by a locking read, so a second workstation creating pallets meanwhile waits
// for this one's commit instead of taking the same numbers; an empty table starts at 1.
QStringList SkriptPalet(const PlanPalet& p, const PartiePalet& partie, const QDate& dnes);
// How many pallets the plan creates.
int PocetPaletPlanu(const PlanPalet& p);

// A weight as the weight fields show it ("### ##0.##": groups of thousands, at most two
// decimals, a decimal comma).
QString TextVahy(Desetinne d);
