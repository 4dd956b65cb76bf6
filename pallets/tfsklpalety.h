#pragma once
// "Palety pro partii": the pallets chosen for a component line, with how much is taken from
// each. Created once when the program starts and shown again for every take-over.
#include "dbf.h"
#include "odberypalet.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct StavProgramu;

// The picker's grid over its work table: a snapshot of the records, taken anew after every
// change; only the packages and the loose quantity taken may be edited.
class ModelVyberuPalet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelVyberuPalet(QObject* rodic = nullptr);
    void nastavTabulku(TabulkaDbf* t) { m_t = t; }
    void obnov();
    // The column of a field (upper case), -1 when not shown.
    int sloupec(const QString& pole) const;

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& hodnota, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int sekce, Qt::Orientation o, int role) const override;

private:
    QStringList radek() const;
    TabulkaDbf* m_t = nullptr;
    QVector<QStringList> m_radky;
};

class TFsklpalety : public QDialog {
    Q_OBJECT
public:
    TFsklpalety(StavProgramu& stav, QWidget* rodic = nullptr);

    // Fills the picker's table at `cesta` with the given rows of the card's pallet list,
    // shows them for the line's quantity and answers the withdrawals taken, or nothing when
    // the user went back (or the table could not be made, which has been said).
    std::optional<QList<OdberPalety>> Vyber(const QString& cesta, const Vysledek& palety,
                                            const QList<int>& radky, const QString& partiecela,
                                            const QString& nazevosiva, Desetinne mnozstviRadku);

    // "Přepočítat množství"; false when a pallet would give more than it holds.
    bool suiButtonPrepocitatClick();

    TabulkaDbf& tabulka() { return m_tabulka; }

private:
    void suiButtonZapsatClick();

    StavProgramu& m_stav;
    TabulkaDbf m_tabulka;
    Desetinne m_mnozstviRadku;
    ModelVyberuPalet* m_model;
    QTableView* m_grid;
    QLabel* m_popis;
    QLineEdit* m_soucet;
    QLineEdit* m_obalu;
    QPushButton* m_prepocitat;
    QPushButton* m_zapsat;
    QPushButton* m_zpet;
};
