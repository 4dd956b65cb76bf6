#pragma once
// The printed mixture document ("Míchací protokol", report kind 17): the mixture lot and
// every component lot with quantity, share, purchase price and value, the total value,
// and the pallets each lot was taken from where the cost centre keeps pallets.
#include "desetinne.h"
#include "pasmaprotokolu.h"
#include "radkytisku.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

class TfTsmesi : public SestavaDokladu {
public:
    // data: the rows of DotazTiskuSM.
    TfTsmesi(StavProgramu& stav, Vysledek data);

    Desetinne CelkemKc() const { return m_celkemKc; }
    bool JmenoOsiva() const { return m_jmenoOsiva; }

private:
    void vytvorRozvrzeni();
    void zacatekBehu();
    bool titulPredTiskem(Pasmo& p);
    bool detailPredTiskem(Pasmo& p);
    bool souhrnPredTiskem(Pasmo& p);
    // The pallets of every row, read at the first row that needs them in each run.
    bool nactiPalety();

    Desetinne m_celkemKc;
    bool m_jmenoOsiva = false;
    bool m_paletyNacteny = false;
    QHash<qint64, QStringList> m_paletyRadku; // `id` of the row → its pallet entries
    PosunPodLogem m_podLogem;
};

// Prints the document with that number through the preview dialog (kind 17) and returns
// when the preview has been closed and its PDF filed.
void TiskSM(StavProgramu& stav, const QString& cislodokla, QWidget* rodic);
