#pragma once
// The sample labels: four to an A4 sheet, each with the supplier, the lot, the mixture's
// name and use, its weight, packages and tags, and room for the stamps. Printed from the
// label records of the work table "smestvz.dbf", a blank record for each place of a partly
// used sheet that is skipped.
#include "desetinne.h"
#include "sestava.h"
#include "stavprogramu.h"

#include <QList>
#include <QString>

class QWidget;
class TabulkaDbf;

struct ZaznamStitku {
    QString partiecela; // empty: a blank place
    QString nazevosiva;
    QString popis;
    QString cinnost;
    Desetinne mnozstvi;
    QString mj;
    QString stredisko;
};

// The label records of the work table, in its order.
QList<ZaznamStitku> NactiZaznamyStitku(TabulkaDbf& tabulka);

class TTiskForS2 {
public:
    // adresar: the program directory (smesi.ini, the packaging texts).
    TTiskForS2(const QString& adresar, QList<ZaznamStitku> zaznamy);
    TTiskForS2(const TTiskForS2&) = delete;
    TTiskForS2& operator=(const TTiskForS2&) = delete;

    Sestava& sestava() { return m_sestava; }

private:
    void vytvorRozvrzeni();
    bool detailPredTiskem(Pasmo& p);

    QString m_adresar;
    QList<ZaznamStitku> m_zaznamy;
    Sestava m_sestava;
    QString m_oddelovac;
};

// The whole print: the dialog, the packaging texts, the label records and the preview.
// id: the header row's `id` in smesi.
void TiskStitkuVzorku(StavProgramu& stav, const QString& cislodokla, qint64 id, QWidget* rodic);
