#pragma once
// The breakdown sheet (report kind 43): per component lot the whole packages and the
// kilograms over for the whole mixture, one mixer batch or the remainder, and where the
// lot is stored.
#include "sestava.h"
#include "stavprogramu.h"
#include "vysledek.h"

#include <QString>

class QWidget;

class TfTsmesiP {
public:
    // data: the scratch table's rows, header first, each `nazevosiva` already the line to
    // print; souborObalu: the packaging file.
    TfTsmesiP(StavProgramu& stav, Vysledek data, QString souborObalu);
    TfTsmesiP(const TfTsmesiP&) = delete;
    TfTsmesiP& operator=(const TfTsmesiP&) = delete;

    Sestava& sestava() { return m_sestava; }
    bool NaKg() const { return m_naKg; }

private:
    void vytvorRozvrzeni();
    void zacatekBehu();
    bool titulPredTiskem(Pasmo& p);
    bool detailPredTiskem(Pasmo& p);
    QString pole(const QString& jmeno) const;
    QString hlavicka(const QString& jmeno) const { return m_data.text(0, jmeno); }

    StavProgramu& m_stav;
    Vysledek m_data;
    QString m_souborObalu;
    Sestava m_sestava;
    bool m_naKg = false;
    double m_posun = 0; // how far the title below its heading has moved for the logo
};

// What one variant is to print, in kilograms.
struct VariantaRozpisu {
    int varianta = 1; // 1 the whole mixture, 2 one batch, 3 the remainder
    Desetinne celkem;
    Desetinne davka;
    qint64 pocet = 0;
    Desetinne zbytek;
};

// The name of the breakdown's scratch table: per workstation and per running copy of the
// program, so that two copies started under one workstation number never drop or fill
// each other's table while both print.
QString TabulkaRozpisu(const QString& cisloPC);

// Builds the scratch table of that document for the variant, writes "tsmeso2.txt" and the
// script's copy "asm.txt" into the program directory, and prints the sheet through the
// preview dialog (kind 43); returns when the preview has been closed and its PDF filed.
// The scratch table is gone afterwards, whatever failed on the way. `smesi` is only read.
void udelejRozpis(StavProgramu& stav, const QString& cislodokla, const VariantaRozpisu& v,
                  QWidget* rodic);
