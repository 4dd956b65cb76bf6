// The rules of the header's fields, run when a field is left, and the focus changes that run them.
#include "dotaz.h"
#include "editordokladu.h"
#include "editorradku.h"
#include "hlavickadokladu.h"
#include "hodiny.h"
#include "hodnoty.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "prazdnedatum.h"
#include "radky.h"
#include "stavprogramu.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

// Leaving the Partie field. A read-only field passes unchecked, which is how zamkniPartii also
// switches this rule off. An accepted lot is stored, then RozlozPartiiSmesi splits it against the
// program's own podnik into the podnik and the whole lot (partiecela), and both are shown and
// stored. When the split finds no podnik of its own, lomeni is cleared and stored as "0", and
// podnik and lomeni are both locked; otherwise both are opened for typing.
bool EditorDokladu::DBEdit11Exit() {
    QLineEdit* e = m_pole[PoleSmesi::PARTIE];
    if (e->isReadOnly())
        return true;
    const QString partie = e->text();
    if (const Odmitnuti o = KontrolaPartieSmesi(partie)) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PARTIE, partie);
    QLineEdit* podnik = m_pole[PoleSmesi::PODNIK];
    QLineEdit* lomeni = m_pole[PoleSmesi::LOMENI];
    const PartieSmesi p = RozlozPartiiSmesi(partie, m_stav.podnik);
    podnik->setText(p.podnik);
    ulozPole(PoleSmesi::PODNIK, p.podnik);
    m_pole[PoleSmesi::PARTIECELA]->setText(p.partiecela);
    ulozPole(PoleSmesi::PARTIECELA, p.partiecela);
    if (!p.sPodnikem) {
        lomeni->clear();
        ulozPole(PoleSmesi::LOMENI, QStringLiteral("0"));
    }
    for (QLineEdit* x : {podnik, lomeni}) {
        x->setReadOnly(!p.sPodnikem);
        x->setEnabled(p.sPodnikem);
    }
    // The focus moves only once the event loop runs again, after the focus change that ran this
    // check is over; a setFocus made inside that change would be overridden by it.
    if (p.sPodnikem)
        QTimer::singleShot(0, podnik, [podnik] { podnik->setFocus(); });
    return true;
}

// After an accepted podnik, partiecela is rebuilt from the partie field's current text and the new
// podnik, so the whole lot always follows both of its parts.
bool EditorDokladu::DBEdit7Exit() {
    QLineEdit* e = m_pole[PoleSmesi::PODNIK];
    if (e->isReadOnly())
        return true;
    if (const Odmitnuti o = KontrolaPodniku(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PODNIK, e->text());
    const QString cela = PartieCela(m_pole[PoleSmesi::PARTIE]->text(), e->text());
    m_pole[PoleSmesi::PARTIECELA]->setText(cela);
    ulozPole(PoleSmesi::PARTIECELA, cela);
    return true;
}

bool EditorDokladu::DBEdit1Exit() {
    QLineEdit* e = m_pole[PoleSmesi::LOMENI];
    if (e->isReadOnly())
        return true;
    if (const Odmitnuti o = KontrolaLomeni(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // The record gets the number LomeniZTextu reads from the text, written back as digits, not the
    // text as it was typed.
    ulozPole(PoleSmesi::LOMENI, QString::number(LomeniZTextu(e->text())));
    return true;
}

// The range check against today's date comes first. Only a date that passes it is normalised by
// DatumNeboPrazdne and written into an open header record, and that happens before the
// closed-period check. So a date refused there stays in the record. Each refusal turns to the
// first page, where the date field is.
bool EditorDokladu::DBDateEdit1Exit() {
    if (const Odmitnuti o = KontrolaDatumuMichani(m_datum->date(), Hodiny::dnes())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        m_stranky->setCurrentIndex(0);
        return false;
    }
    const QDate d = DatumNeboPrazdne(m_datum->date());
    if (m_tabulky && m_tabulky->hlavicka().jeOtevrena())
        m_tabulky->hlavicka().nastavDatum(PoleSmesi::DATUM, d);
    Vysledek v;
    // If the query for the closed period fails, the date is accepted without that check and no
    // message is shown.
    if (m_stav.relace.spojeni().proved(SqlUzavreneObdobi(), &v)) {
        if (const Odmitnuti o =
                KontrolaUzavrenehoObdobi(d, v.text(0, QStringLiteral("uzavreneuo")))) {
            dotaz(*o, {QStringLiteral("Zpět")}, Ikona::Stop);
            m_stranky->setCurrentIndex(0);
            return false;
        }
    }
    return true;
}

bool EditorDokladu::DateEdit1ulcExit() {
    QLineEdit* e = m_pole[QStringLiteral("DATUMROZHO")];
    if (e->isReadOnly() || e->isHidden())
        return true;
    if (const Odmitnuti o = KontrolaDatumuUlc(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // The posting writes this value to the card, so the field shows exactly what it holds.
    obalKarty.datumrozho = DatumUlc(e->text());
    e->setText(TextDatumu(obalKarty.datumrozho));
    return true;
}

// "z ceníku": takes pc from the price-list row whose nomenklatura is the header's. The first
// result row is read, and a header record that is only being browsed is put into editing first.
void EditorDokladu::suiButton2Click() {
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    if (!s.proved(QStringLiteral("select pc from cenik where nomenkla=") +
                      SqlText(m_tabulky->hlavicka().text(PoleSmesi::NOMENKLA)),
                  &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
    h.nastavCislo(PoleSmesi::PC, v.cislo(0, QStringLiteral("pc")));
    zobrazHlavicku();
}

void EditorDokladu::suiCheckBoxProcentaClick() {
    const bool ano = m_procenta->isChecked();
    m_radky->nastavProcenta(ano);
    m_celkem->setEnabled(ano);
    m_celkemMj->setText(ano ? m_tabulky->hlavicka().text(PoleSmesi::MJ) : QString());
    if (ano)
        m_celkem->setFocus();
}

// Picks the rule by the identity of the field that was left. A child of the date edit, such as its
// inner line edit, counts as the date. Any other field goes to the lines. While no work tables are
// set, or the editor is closed, every field passes.
bool EditorDokladu::kontrolaPole(QWidget* w) {
    if (!m_tabulky || RezimEditoru.isEmpty())
        return true;
    if (w == m_pole.value(PoleSmesi::PARTIE))
        return DBEdit11Exit();
    if (w == m_pole.value(PoleSmesi::PODNIK))
        return DBEdit7Exit();
    if (w == m_pole.value(PoleSmesi::LOMENI))
        return DBEdit1Exit();
    if (w == m_datum || (w && w->parentWidget() == m_datum))
        return DBDateEdit1Exit();
    if (w == m_pole.value(QStringLiteral("DATUMROZHO")))
        return DateEdit1ulcExit();
    return m_radky->kontrolaPole(w);
}

// m_kontroluje stops a second check from starting: a refusal's dialog moves the focus itself while
// the first check is still running. A refused field gets its focus back through the event loop,
// after this focus change has ended.
void EditorDokladu::fokusZmenen(QWidget* stary, QWidget* novy) {
    if (m_kontroluje || !stary || !isAncestorOf(stary))
        return;
    // The checks give way to "Zpět" of the document, and the line's own field to the
    // buttons that open its pickers or leave the line.
    if (novy == m_zpet)
        return;
    if (m_radky->bezKontroly(stary, novy))
        return;
    m_kontroluje = true;
    const bool ok = kontrolaPole(stary);
    m_kontroluje = false;
    if (!ok)
        QTimer::singleShot(0, stary, [stary] { stary->setFocus(); });
}
