#pragma once
// The editor's page "Obaly nově": the packaging lines of the mixture (smesiob.dbf), their
// line editor "Řádek obaly", the sum against the mixture's quantity, and the package count
// of the mixture's stock card.
#include "desetinne.h"
#include "vypocetobalu.h"

#include <QMap>
#include <QWidget>
#include <optional>

class PracovniTabulky;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class VyberCeniku;
struct ObalKarty;
struct RadekCeniku;
struct StavProgramu;

class StrankaObalu : public QWidget {
    Q_OBJECT
public:
    StrankaObalu(StavProgramu& stav, QWidget* rodic = nullptr);
    ~StrankaObalu() override;

    // A document was opened: the lines of its packaging table and its card's packaging data.
    void otevri(PracovniTabulky* tabulky, ObalKarty* obalKarty);
    // The document is left: an open line is dropped, the page lets go of the tables.
    void zavri();
    // Reads the mixture's quantity, the lines and their sum again (not while a line is
    // edited: the line's record is in edit state then).
    void obnov();
    // Whether the line editor is open, and closing it as its "Zpět" does.
    bool upravuje() const;
    void zavriRadek();
    // The checks of the line's fields give way when the focus moves to this button (the
    // document's "Zpět").
    void nastavZpetDokladu(QWidget* zpet) { m_zpetDokladu = zpet; }

signals:
    // True while a line is edited: the document's "Zapsat" is disabled meanwhile; false when
    // the line editor closed (the editor enables "Zapsat" again when the document may be
    // written).
    void upravujeRadek(bool ano);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* noveTlacitko(QWidget* rodic, const char* jmeno, const QString& titulek);
    void postavSouhrn(QVBoxLayout* vlevo);
    void postavEditor(QVBoxLayout* vlevo);
    void propoj();
    void suiButton30Click(); // "Přidat"
    void suiButton27Click(); // "Opravit"
    void suiButton29Click(); // "Zrušit"
    void suiButton31Click(); // line "Zapsat"
    void suiButton32Click(); // line "Zpět"
    void suiButton33Click(); // "<" price-list picker in mode 3
    void suiButton3Click();  // "N" printed tags
    void prevzitZCeniku(const RadekCeniku& c);
    bool suiDBEdit20Exit(QLineEdit* opousteny);
    void EditVAHAOExit();
    bool kontrolaPole(QWidget* opousteny);
    void fokusZmenen(QWidget* stary, QWidget* novy);
    void otevriRadek(bool novy);
    void zobrazRadek();
    void zobrazSmes();
    void obnovGrid();
    void prepoctiSoucet();
    QLineEdit* novePole(QWidget* rodic, const QString& jmeno, bool jenCteni);

    StavProgramu& m_stav;
    PracovniTabulky* m_tabulky = nullptr;
    ObalKarty* m_obalKarty = nullptr;
    QWidget* m_zpetDokladu = nullptr;
    QLineEdit* m_smes;
    QLabel* m_smesMj;
    QLineEdit* m_soucet;
    QLabel* m_soucetMj;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    QGroupBox* m_editor;
    QLabel* m_celkemMj;
    QMap<QString, QLineEdit*> m_pole;
    QMap<QString, QPushButton*> m_tlacitka;
    VyberCeniku* m_vyberCeniku;
    int m_radek = -1;            // the grid row of the line being edited
    QWidget* m_navrat = nullptr; // a refused field getting its focus back
    bool m_kontroluje = false;
};
