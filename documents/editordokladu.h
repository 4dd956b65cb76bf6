#pragma once
// The document editor in the lower pane of the main window: the header page "Směs" with
// the component lines, the page "Obaly nově", "Zapsat", "Zpět" and "Potvrzená SM".
#include "obalkarty.h"
#include "odberypalet.h"

#include <QDateTime>
#include <QWidget>

class EditorHlavicky;
class EditorRadku;
class PracovniTabulky;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class StrankaObalu;
class VyberCeniku;
class VyberKaret;
struct StavProgramu;

class EditorDokladu : public QWidget {
    Q_OBJECT
public:
    EditorDokladu(StavProgramu& stav, QWidget* rodic = nullptr);
    ~EditorDokladu() override;
    void nastavPracovniTabulky(PracovniTabulky* t);
    // Whether "Potvrzená SM" may be changed at all (smesi.ini, read at start).
    void nastavPotvrzovani(bool povoleno);

    // "Nový doklad": empty work tables with a fresh header record, then OtevriDoklad.
    bool NovyDoklad();
    // Opening the list's document for correction; the list row's slonaukzuz and nc are
    // passed in. False when the document could not be opened (the editor stays closed).
    bool OtevriOpravu(const QString& cislodokla, const QDateTime& slonaukzuz, const QString& nc);
    // "Zpět": leaves the editor; answers the document number to select in the list.
    QString Zpet();
    void NactiSkl();

    // The editor's mode: "N" a new document, "O" a correction, empty while it is closed.
    const QString& rezim() const { return RezimEditoru; }
    // The column layout of the stock-card picker, kept in the program directory's file.
    void nactiRozlozeniKaret(const QString& soubor);
    void ulozRozlozeniKaret(const QString& soubor) const;
    // The pallet picker, given by the main window: a card taken over with chosen pallets.
    void nastavVyberPalet(VyberPalet v);

    // Editor state.
    int StavZapisu = 0;
    QString PuvodniPartie;
    int PuvodniLomeni = 0;
    QDateTime OdeslanoUKZUZ;
    ObalKarty obalKarty;

    // "Potvrzená SM": the main window hides it where mixtures are not confirmed.
    QCheckBox* potvrzena() const { return m_potvrzena; }
    // The rules of a header or line field, run when it is left; tests call them as the focus
    // change does.
    bool kontrolaPole(QWidget* opousteny);

signals:
    // The editor closed; the main window returns to the list with this document selected.
    void zavreno(const QString& pamatovanyDoklad);
    // A posting went through under this number; the editor is closed already.
    void zapsano(const QString& cisloDokladu);

private:
    bool otevriOpravu(const QString& cislodokla, const QDateTime& slonaukzuz, const QString& nc);

    QString RezimEditoru;

    // Construction, part by part.
    void vytvorVybery(QHBoxLayout* horni);
    void vytvorTlacitka(QVBoxLayout* hlavni);
    // The rules of the field the focus left, header or line, unless it went to "Zpět".
    void fokusZmenen(QWidget* stary, QWidget* novy);

    void suiButton15Click(); // "Zapsat" of the document
    bool OtevriDoklad();
    bool nactiObalKarty(const QString& partiecela, qint64 lomeni);
    void vymazObalKarty();

    StavProgramu& m_stav;
    PracovniTabulky* m_tabulky = nullptr;
    bool m_potvrzovat = false;
    QTabWidget* m_stranky;
    EditorHlavicky* m_hlavicka;
    EditorRadku* m_radky;
    StrankaObalu* m_obaly;
    VyberCeniku* m_vyberCeniku;
    VyberKaret* m_vyberKaret;
    bool m_kontroluje = false;
    QPushButton* m_zapsat;
    QPushButton* m_zpet;
    QCheckBox* m_potvrzena;
};
