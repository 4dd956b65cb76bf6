#pragma once
// "Generace Kalkulace": one packaging line of the selected mixture handed to the suite's
// calculation module, whose new calculation number is written back to the line.
#include "kalkulace.h"

#include <QDialog>

class ModelTabulky;
class PracovniTabulky;
class QPushButton;
class QTableView;
class TabulkaDbf;
struct StavProgramu;

// The whole command: refuses while the module runs ("Ukončete modul KA."), fills
// "smesiob.dbf" with the document's packaging lines, lets the user pick one, runs the
// module and waits for it, then records the number it handed back. Two statements.
void GeneraceKalkulace(StavProgramu& stav, PracovniTabulky& pracovni, const DokladKalkulace& doklad,
                       QWidget* rodic = nullptr);

// Whether a calculation module other than this program runs now.
bool BeziKalkulace();

// The dialog "Vyber obal pro generaci Kalkulace" over the work table.
class TFsmesKA : public QDialog {
    Q_OBJECT
public:
    TFsmesKA(TabulkaDbf& obaly, QWidget* rodic = nullptr);
    // The line chosen with "Vytvoř kalkulaci" (from 0); -1 after "Zpět".
    int vybranyRadek() const { return m_vybrany; }

private:
    void suiButtonVytvorClick();

    ModelTabulky* m_model;
    QTableView* m_grid;
    QPushButton* m_vytvor;
    QPushButton* m_zpet;
    int m_vybrany = -1;
};
