#pragma once
// The breakdown sheet (report kind 43): per component lot the whole packages and the
// kilograms over for the whole mixture, one mixer batch or the remainder, and where the
// lot is stored.
#include "desetinne.h"
#include "pasmaprotokolu.h"

#include <QString>

class QWidget;

class TfTsmesiP : public SestavaDokladu {
public:
    // data: the scratch table's rows, header first, each `nazevosiva` already the line to
    // print; souborObalu: the packaging file.
    TfTsmesiP(StavProgramu& stav, Vysledek data, QString souborObalu);

    bool NaKg() const { return m_naKg; }

private:
    void vytvorRozvrzeni();
    void zacatekBehu();
    bool titulPredTiskem(Pasmo& p);
    bool detailPredTiskem(Pasmo& p);

    QString m_souborObalu;
    bool m_naKg = false;
    PosunPodLogem m_podLogem;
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
