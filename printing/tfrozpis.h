#pragma once
// The dialog "Rozpis": the batch of the mixer for one mixture document, the whole batches
// and the remainder it gives, and the three variants of the breakdown sheet.
#include "desetinne.h"
#include "stavprogramu.h"

#include <QDialog>

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

class TFrozpis : public QDialog {
    Q_OBJECT
public:
    // mnozstvi and mj: the mixture's header row as stored.
    TFrozpis(StavProgramu& stav, const QString& cislodokla, const QString& nazevosiva,
             Desetinne mnozstvi, const QString& mj, QWidget* rodic = nullptr);

    Desetinne celkem() const { return m_celkem; }
    Desetinne davka() const;
    qint64 pocet() const { return m_pocet; }
    Desetinne zbytek() const { return m_zbytek; }
    // Prints the variant in Tag (1 "Celkem", 2 "Míchačka", 3 "Zbytek"); the dialog stays.
    void udelejRozpis();

private:
    QHBoxLayout* postavTlacitka();
    void EditDavkaChange();
    void tiskni(int varianta);

    StavProgramu& m_stav;
    QString m_cislo;
    Desetinne m_celkem;
    qint64 m_pocet = 0;
    Desetinne m_zbytek;
    int m_tag = 1;
    QDoubleSpinBox* m_davka = nullptr;
    QLabel* m_pocetText = nullptr;
    QLabel* m_zbytekText = nullptr;
};

// The dialog's boxes: ",### ##0.##" (thousands grouped, up to two decimals) and ",##0",
// nothing for 0.
QString TextMnozstviRozpisu(Desetinne hodnota);
QString TextPoctuRozpisu(qint64 pocet);
