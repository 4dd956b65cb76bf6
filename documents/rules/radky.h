#pragma once
// The rules of component lines as plain functions: the full lot number, the totals of the
// lines and the mixture's price.
#include "desetinne.h"
#include "odmitnuti.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TabulkaDbf;

// AABBBBBCC with podnik PPPP -> AA-PPPP-BBBBB-CC.
QString PartieCela(const QString& partie, const QString& podnik);

struct RadekSmesi {
    QString partie;
    Desetinne mnozstvi;
    Desetinne pr;
    Desetinne nc;
};
// Lines of lots have a 9-character partie, works a 3-character code.
inline bool JeLot(const RadekSmesi& r) {
    return r.partie.size() == 9;
}

struct SoucetSmesi {
    Desetinne mnozstvi;
    Desetinne pr;
};
// Quantity and percentages over the lot lines (works never count).
SoucetSmesi SoucetRadku(const QVector<RadekSmesi>& radky);
// The mixture's purchase price: the value of every counted line (lots, and works too when
// the mixtures are own products) rounded to 2 places, the sum divided by the header's
// quantity and rounded to 2 places; 0 when a counted line has no price or the quantity is 0.
Desetinne CenaSmesi(const QVector<RadekSmesi>& radky, bool SM_vyrobky, Desetinne mnozstviHlavicky);
Desetinne HodnotaRadku(const RadekSmesi& r);

// What a line may take from a card: its balance plus what the document as posted took
// from the same lot.
Desetinne UvolnitelneMnozstvi(Desetinne zustatek, Desetinne puvodneVzato);
// What the document as opened took from the card of a lot: its component lines of that lot
// among the lines read at the opening (the mixture's own line never counts). Nothing for a
// new document, whose table of those lines is not open.
Desetinne PuvodneVzato(TabulkaDbf& puvodniRadky, const QString& partiecela, qint64 lomeni);

// The quantity and percentage as typed into a line; an empty percentage is 0.
Odmitnuti KontrolaCiselRadku(const QString& mnozstvi, const QString& pr);
// A lot line takes no more than its card can give.
Odmitnuti KontrolaZustatku(Desetinne mnozstvi, Desetinne zustatek, Desetinne puvodneVzato);
// The lines' percentages together reach 100 at most.
Odmitnuti KontrolaSouctuProcent(Desetinne soucetPr);
// A line typed as a percentage of the planned total: its quantity, to the places of a
// quantity (0 when it cannot be computed).
Desetinne MnozstviZProcenta(Desetinne celkem, Desetinne pr);

// The header's quantity and percentage as the sums of the lines, and its price from them.
void SouctyDoHlavicky(TabulkaDbf& radky, TabulkaDbf& hlavicka);
void CenaDoHlavicky(TabulkaDbf& radky, TabulkaDbf& hlavicka, bool SM_vyrobky);

// The card of a lot line at the cost centre.
QStringList SqlKartaRadku(const QString& partiecela, qint64 lomeni, const QString& stredisko);

// All records of a work table in order (the lines of a document).
QVector<RadekSmesi> NactiRadky(TabulkaDbf& t);
