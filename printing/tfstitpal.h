#pragma once
// Pallet labels: the dialog "Tisk štítku na paletu" over a copy of the lot's stock card,
// its one-sheet landscape label with the lot's bar code, and the export of a lot's pallets
// to the suite's pallet-label program.
#include "dbf.h"
#include "desetinne.h"
#include "sestava.h"
#include "stavprogramu.h"

#include <QDialog>
#include <QHash>
#include <QImage>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What one pallet label prints.
struct DataStitkuPalety {
    QString nazDru;
    QString nazOdru;
    QString partiecela;
    QString radekVahy; // "40  x  25 kg  =  1000 kg"
    QString sidlo;     // the free description line
};

// The label: A4 landscape, five centred lines, the lot's bar code in the page footer.
class TTiskStitP {
public:
    explicit TTiskStitP(DataStitkuPalety data);
    TTiskStitP(const TTiskStitP&) = delete;
    TTiskStitP& operator=(const TTiskStitP&) = delete;

    Sestava& sestava() { return m_sestava; }
    const QImage& carovyKod() const { return m_kod; }

private:
    DataStitkuPalety m_data;
    Sestava m_sestava;
    QImage m_kod;
};

class TFstitpal : public QDialog {
    Q_OBJECT
public:
    // karta: the lot's stock card (no row: an empty record); its copy is the dialog's
    // work table at cesta, created anew.
    TFstitpal(const Vysledek& karta, const QString& cesta, QWidget* rodic = nullptr);
    ~TFstitpal() override;

    // Whether the work table was made; otherwise chyba() says why.
    bool pripraven() const { return m_tabulka.jeOtevrena(); }
    QString chyba() const { return m_chyba; }

    QLineEdit* pole(const QString& jmeno) const { return m_pole.value(jmeno); }
    // The data of the last "Tisk".
    const DataStitkuPalety& posledniTisk() const { return m_posledni; }

    // Writes a saved text into the field (the "T" buttons).
    void nastavPole(const QString& jmeno, const QString& text);

private:
    QLineEdit* novePole(const QString& jmeno, int sirka);
    QPushButton* tlacitkoTextu(const QString& jmenoPole);
    void postavPole(QGridLayout* mrizka);
    void prepoctiCelkem();
    void suiButtonTiskClick();
    void vyberText(const QString& jmenoPole);

    TabulkaDbf m_tabulka;
    QString m_chyba;
    QHash<QString, QLineEdit*> m_pole; // by the field's name: naz_dru, naz_odru, partiecela,
                                       // poceto1, vahao1, sidlo
    QLabel* m_mj1 = nullptr;
    QLabel* m_mj2 = nullptr;
    QLabel* m_celkem = nullptr;
    QSpinBox* m_kopii = nullptr;
    Desetinne m_soucet;
    DataStitkuPalety m_posledni;
};

// "Tisk štítku na paletu" for the lot of the selected document: the card read, the dialog
// shown until "Zpět".
void TiskStitkuPalety(StavProgramu& stav, const QString& partiecela, const QString& lomeni,
                      QWidget* rodic);

// "Tisk štítků": every pallet of the lot into "KOTR.DBF" in the data directory, then
// "kotr.exe /TS", waited for. druh: the header's species code.
void TiskStitkuPalet(StavProgramu& stav, const QString& druh, const QString& partiecela,
                     qint64 lomeni, const QString& stredisko, QWidget* rodic);
