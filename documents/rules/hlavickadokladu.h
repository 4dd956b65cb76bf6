#pragma once
// The rules of the document's header fields as plain functions, each checked when its field
// is left.
#include "odmitnuti.h"

#include <QDate>
#include <QString>

// The mixed lot is typed as 9 characters.
Odmitnuti KontrolaPartieSmesi(const QString& partie);
// A lot starting "55" stands by itself: no enterprise and no sub-lot, its short number is
// the full one.
bool JePartieBezPodniku(const QString& partie);
// What a taken lot puts into the header.
struct PartieSmesi {
    QString partiecela;
    QString podnik;
    bool sPodnikem = true; // enterprise and sub-lot may be typed
};
PartieSmesi RozlozPartiiSmesi(const QString& partie, const QString& podnikStrediska);

// The enterprise (applicant) is typed as 4 characters.
Odmitnuti KontrolaPodniku(const QString& podnik);

// An empty sub-lot is 0; sub-lots from 60 up are repacked lots and are not typed here.
Odmitnuti KontrolaLomeni(const QString& text);
int LomeniZTextu(const QString& text);

// The mixing date accepted: from 1990 to a year after today.
bool DatumMichaniVRozsahu(const QDate& d, const QDate& dnes);
Odmitnuti KontrolaDatumuMichani(const QDate& d, const QDate& dnes);
// The accounting period closed up to the month "yyyyMM" of kavlin.uzavreneuo (empty: none);
// the date is the one the header stores.
QString SqlUzavreneObdobi();
Odmitnuti KontrolaUzavrenehoObdobi(const QDate& datum, const QString& uzavreneuo);

// The ULČ date as typed ("d.M.yyyy"); an empty field is the empty date.
Odmitnuti KontrolaDatumuUlc(const QString& text);
QDate DatumUlc(const QString& text);

// A date as a field shows it: "dd.MM.yyyy", nothing for no date or the empty date.
QString TextDatumu(const QDate& d);
