#pragma once
// The header of the document on the editor's page "Směs": its fields, the rules run when
// a field is left, and what the fields store in the header record.
#include <QGroupBox>
#include <QMap>

class PracovniTabulky;
class QDateTime;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
struct ObalKarty;
struct RadekCeniku;
struct StavProgramu;

class EditorHlavicky : public QGroupBox {
    Q_OBJECT
public:
    // The packaging of the mixture's card holds the ULČ date; the time the document was
    // sent to the authority is shown. Both are the editor's.
    EditorHlavicky(StavProgramu& stav, ObalKarty& obalKarty, const QDateTime& odeslanoUKZUZ,
                   QWidget* rodic = nullptr);
    void nastavPracovniTabulky(PracovniTabulky* t) { m_tabulky = t; }

    // The header record (and the card's ULČ date) shown again.
    void zobraz();
    // The mixed lot locked: a correction whose posting keeps the lot.
    void zamkniPartii(bool ano);
    // The ULČ is typed unless the posting generates it.
    void ukazUlc(bool ano);
    // The rules of the header's fields, run when a field is left; true for other widgets.
    bool kontrolaPole(QWidget* opousteny);
    // A row of the price list taken as the mixture's variety.
    void prevezmiCenik(const RadekCeniku& c);
    void fokusNaDatum();
    void fokusNaPartii();
    void fokusNaOdrudu();

    // "zadávat procenta" and "Celkem", which the component lines follow.
    QCheckBox* procenta() const { return m_procenta; }
    QLineEdit* celkem() const { return m_celkem; }

signals:
    // "<" beside the variety: the price-list picker is wanted.
    void vyberOdrudy();
    // The mixing date was refused; its page is brought up.
    void datumOdmitnuto();
    void procentaZmenena(bool ano);

private:
    QLineEdit* novePole(const QString& jmeno, int delka, bool jenCteni);
    void vytvorPole(QGridLayout* g);
    void vytvorCenyAMnozstvi(QGridLayout* g, int radek);
    void ulozPole(const QString& jmeno, const QString& text);
    bool DBEdit11Exit();
    bool DBEdit7Exit();
    bool DBEdit1Exit();
    bool DBDateEdit1Exit();
    bool DateEdit1ulcExit();
    void suiButton2Click(); // "z ceníku"
    void suiCheckBoxProcentaClick();

    StavProgramu& m_stav;
    ObalKarty& m_obalKarty;
    const QDateTime& m_odeslanoUKZUZ;
    PracovniTabulky* m_tabulky = nullptr;
    QMap<QString, QLineEdit*> m_pole;
    QDateEdit* m_datum;
    QComboBox* m_cinnost;
    QComboBox* m_jazyk;
    QLabel* m_labelUlc;
    QLabel* m_labelDatumUlc;
    QPushButton* m_odruda;
    QCheckBox* m_procenta;
    QLineEdit* m_celkem;
    QLabel* m_celkemMj;
    bool m_plni = false;
};
