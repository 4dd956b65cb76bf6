#pragma once
// The register of printed tags "Seznam vytištěných návěsek": the runs of official tags
// that the tags module printed for a lot. The marked runs become the compact text of a
// packaging line's tags ("1234500-4599,1234601").
#include "navesky.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>

class ModelVysledku;
class QPushButton;
class QTableView;
class UlozeneVlastnosti;
struct StavProgramu;

// The button "N": checks that the tags module is installed ("Není nainstalován modul
// Návěsky." otherwise), shows the register for the lot modally and answers the chosen text
// (empty when nothing was taken over or the module is missing).
QString NabidniNavesky(StavProgramu& stav, const QString& partiecela, QWidget* rodic = nullptr);

class TFnavesky : public QDialog {
    Q_OBJECT
    // The window's place and size, stored in smesi.ini section "TFnavesky".
    Q_PROPERTY(int Left READ vlevo WRITE nastavVlevo)
    Q_PROPERTY(int Top READ nahore WRITE nastavNahore)
    Q_PROPERTY(int Width READ sirka WRITE nastavSirku)
    Q_PROPERTY(int Height READ vyska WRITE nastavVysku)
public:
    TFnavesky(StavProgramu& stav, const QString& partiecela, QWidget* rodic = nullptr);
    ~TFnavesky() override;

    // The text taken over; empty until "Převzít" succeeds.
    QString VybraneNavesky;

    // Runs the procedure for the lot and reads its result into the list ("a1.txt" keeps
    // the call). Done once when the window is first shown; false after a database error,
    // which has been shown.
    bool nacti();

    int vlevo() const { return pos().x(); }
    int nahore() const { return pos().y(); }
    int sirka() const { return width(); }
    int vyska() const { return height(); }
    void nastavVlevo(int x) { move(x, pos().y()); }
    void nastavNahore(int y) { move(pos().x(), y); }
    void nastavSirku(int w) { resize(qMax(200, w), height()); }
    void nastavVysku(int h) { resize(width(), qMax(120, h)); }

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void suiButtonPrevzitClick();

    StavProgramu& m_stav;
    QString m_partiecela;
    ModelVysledku* m_model;
    QTableView* m_grid;
    QPushButton* m_prevzit;
    QPushButton* m_zpet;
    std::unique_ptr<UlozeneVlastnosti> m_ulozene;
    bool m_nacteno = false;
};
