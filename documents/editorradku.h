#pragma once
// The component lines of the document editor: the rows with the pallets they took,
// "Přidat", "Opravit" and "Zrušit", and the line being edited with its lookups (the
// stock-card picker, the works list) and its own "Zapsat" and "Zpět".
#include "desetinne.h"
#include "modelvysledku.h"
#include "odberypalet.h"

#include <QMap>
#include <QWidget>

class ModelTabulky;
class PracovniTabulky;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class VyberKaret;
struct StavProgramu;

// A field shown for information only: read-only and out of the Tab order.
void NastavJenCteni(QLineEdit* e, bool ano);

class EditorRadku : public QWidget {
    Q_OBJECT
public:
    // "zadávat procenta" and "Celkem" are fields of the header that the lines follow.
    EditorRadku(StavProgramu& stav, QCheckBox* procenta, QLineEdit* celkem,
                QWidget* rodic = nullptr);
    void nastavPracovniTabulky(PracovniTabulky* t) { m_tabulky = t; }
    // The stock-card picker is the document editor's side panel beside its pages, made after
    // them so that the Tab order runs through the pages first; the lines take cards from it.
    void nastavVyberKaret(VyberKaret* v);
    // The pallet picker, given by the main window: a card taken over with chosen pallets.
    void nastavVyberPalet(VyberPalet v) { m_vyberPalet = std::move(v); }

    // A document opened: its rows and pallets shown, the works list read, the line closed.
    void otevri();
    // The document left: an open line is dropped, the picker closed, the rows emptied.
    void zavri();
    // "zadávat procenta" switched: the percentage of an open line may be typed.
    void nastavProcenta(bool ano);
    // The rules of the line's fields, run when a field is left; true for other widgets.
    bool kontrolaPole(QWidget* opousteny);
    // The lot of the line gives way to the buttons that open its pickers or leave the line.
    bool bezKontroly(QWidget* stary, QWidget* novy) const;

signals:
    // The header's totals or price follow the lines and are shown again.
    void hlavickaZmenena();
    // A line was opened or closed; while one is open the document is not posted.
    void radekOtevren(bool otevren);

private:
    void vytvorRadek();
    void vytvorRadkyAPalety();
    void suiButton21Click();  // "Přidat"
    void suiButton22Click();  // "Opravit"
    void suiButton23Click();  // "Zrušit"
    void suiButton13Click();  // line "Zapsat"
    void suiButton14Click();  // line "Zpět"
    void suiButton12Click();  // "<" stock-card picker
    void suiButton24Click();  // "Pr" works list
    void suiButton19Click();  // picker "Převzít"
    void prevezmiSPaletami(); // "Převzít" with chosen pallets
    // Whether the card may give the quantity (what this document took of it counts as
    // given back); a refusal or an error is shown.
    bool kartaUvolni(const QString& partiecela, qint64 lomeni, Desetinne mnozstvi);
    void suiButton20Click(bool presunoutFokus); // picker "Zpět"
    bool EditPARTIEExit();
    void EditPRExit();
    void otevriRadek();
    void zobrazRadek();
    void zavriVyberKaret();
    void prevezmiKartu(bool zustatekJakoMnozstvi);
    bool vyplnPraci(int radekPrace);
    void spoctiKC();
    void nactiPrace();

    StavProgramu& m_stav;
    VyberKaret* m_vyberKaret = nullptr;
    QCheckBox* m_procenta;
    QLineEdit* m_celkem;
    PracovniTabulky* m_tabulky = nullptr;
    QGroupBox* m_radekEditor;
    QMap<QString, QLineEdit*> m_radekPole;
    QMap<QString, QPushButton*> m_tlacitka;
    QTableView* m_gridRadky;
    ModelTabulky* m_modelRadky;
    QWidget* m_panelPalet;
    QTableView* m_gridPalety;
    ModelTabulky* m_modelPalety;
    Vysledek m_prace;
    VyberPalet m_vyberPalet;
    bool m_novyRadek = false;
};
