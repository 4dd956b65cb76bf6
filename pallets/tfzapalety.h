#pragma once
// "Založení palet ": the plan of a lot's pallets, built field by field, and their creation
// in one script.
#include "planpalet.h"

#include <QDialog>
#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct StavProgramu;

class TFzapalety : public QDialog {
    Q_OBJECT
public:
    // The lot of a posted document's header; its quantity and unit as the header has them.
    TFzapalety(StavProgramu& stav, const PartiePalet& partie, Desetinne mnozstvi,
               const QString& mjHlavicky, QWidget* rodic = nullptr);

    // Reads the lot's card; on failure the user has been told and the dialog is not shown.
    bool NactiKartu();

    const PlanPalet& plan() const { return m_plan; }

private:
    // The fields built row by row down the grid, in the order the Tab key walks them.
    void postavKartu(QGridLayout* g, int& r);
    void postavPocty(QGridLayout* g, int& r);
    void postavOdlisne(QGridLayout* g, int& r);
    void propoj();
    void suiButtonEClick();
    void suiButtonZalozitClick();
    // The recalculation after a field changed, and the fields shown from the plan.
    void zmenaP();
    void zmenaN();
    void zmenaL();
    void zmenaM();
    void zmenaO(int j);
    void zobraz();

    StavProgramu& m_stav;
    PartiePalet m_partie;
    Desetinne m_mnozstviHlavicky;
    QString m_mjHlavicky;
    PlanPalet m_plan;
    bool m_zobrazuje = false;

    QLineEdit* m_druh;
    QLineEdit* m_odruda;
    QPushButton* m_e;
    QLineEdit* m_partieText;
    QLineEdit* m_stupen;
    QLineEdit* m_obaluCelkem;
    QLineEdit* m_mnozstvi;
    QSpinBox* m_P;
    QLabel* m_vahaP;
    QSpinBox* m_N;
    QSpinBox* m_L;
    QLabel* m_vahaL;
    QSpinBox* m_M;
    QLineEdit* m_celkem;
    std::array<QWidget*, MaxOdlisnych> m_radkyO{};
    std::array<QSpinBox*, MaxOdlisnych> m_O{};
    std::array<QLineEdit*, MaxOdlisnych> m_W{};
    std::array<QLabel*, MaxOdlisnych> m_vahaO{};
    QPushButton* m_zalozit;
    QPushButton* m_zpet;
};
