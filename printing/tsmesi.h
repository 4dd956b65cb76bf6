#pragma once
// The printed mixture document ("Míchací protokol", report kind 17): the mixture lot and
// every component lot with quantity, share, purchase price and value, the total value,
// and the pallets each lot was taken from where the cost centre keeps pallets.
#include "desetinne.h"
#include "radkytisku.h"
#include "sestava.h"
#include "stavprogramu.h"
#include "vysledek.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

class TfTsmesi {
public:
    // data: the rows of DotazTiskuSM; the report keeps its own copy for every run.
    TfTsmesi(StavProgramu& stav, Vysledek data);
    TfTsmesi(const TfTsmesi&) = delete;
    TfTsmesi& operator=(const TfTsmesi&) = delete;

    Sestava& sestava() { return m_sestava; }
    Desetinne CelkemKc() const { return m_celkemKc; }
    bool JmenoOsiva() const { return m_jmenoOsiva; }

private:
    void vytvorRozvrzeni();
    void zacatekBehu();
    bool titulPredTiskem(Pasmo& p);
    bool detailPredTiskem(Pasmo& p);
    bool souhrnPredTiskem(Pasmo& p);
    QString pole(const QString& jmeno) const; // the current record's field text
    // The pallets of every row, read at the first row that needs them in each run.
    bool nactiPalety();

    StavProgramu& m_stav;
    Vysledek m_data;
    Sestava m_sestava;
    Desetinne m_celkemKc;
    bool m_jmenoOsiva = false;
    bool m_paletyNacteny = false;
    QHash<qint64, QStringList> m_paletyRadku; // `id` of the row → its pallet entries
};

// Prints the document with that number through the preview dialog (kind 17) and returns
// when the preview has been closed and its PDF filed.
void TiskSM(StavProgramu& stav, const QString& cislodokla, QWidget* rodic);
