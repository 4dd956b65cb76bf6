// The component lines of the editor and the rules of its header fields.
#include "cp1250pole.h"
#include "dbf.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "hodiny.h"
#include "hodnoty.h"
#include "modeltabulky.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "prazdnedatum.h"
#include "radky.h"
#include "seznamprac.h"
#include "stavprogramu.h"
#include "vyberkaret.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {
// Fields of a lot line taken from a stock card.
const QStringList poleKarty = {PoleSmesi::PARTIE,     PoleSmesi::PODNIK,   PoleSmesi::LOMENI,
                               PoleSmesi::PARTIECELA, PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA,
                               PoleSmesi::DRUH,       PoleSmesi::ODRUDA,   PoleSmesi::NAZ_DRU,
                               PoleSmesi::NAZ_ODRU,   PoleSmesi::STUPEN,   PoleSmesi::ULC,
                               PoleSmesi::MJ,         PoleSmesi::NC,       PoleSmesi::PC};
// Fields copied from a row of the works list; unlike the card fields they leave out PARTIE,
// PODNIK, LOMENI, PARTIECELA and ULC, which vyplnPraci sets itself.
const QStringList polePrace = {PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA, PoleSmesi::MJ,
                               PoleSmesi::NC,       PoleSmesi::PC,         PoleSmesi::DRUH,
                               PoleSmesi::ODRUDA,   PoleSmesi::NAZ_DRU,    PoleSmesi::NAZ_ODRU,
                               PoleSmesi::STUPEN};

// Writes a text value into the current record by the column's type: numeric columns get a
// Desetinne from the text, date columns a date, every other type the text as it is.
void nastavPole(TabulkaDbf& t, const QString& jmeno, const QString& hodnota) {
    // Names the table lacks are skipped, so one field list can serve tables with different
    // columns.
    const int i = t.indexPole(jmeno);
    if (i < 0)
        return;
    switch (t.pole()[i].typ) {
    case TypDbf::Cislo:
        t.nastavCislo(jmeno, Desetinne::zTextuNeboNula(hodnota));
        break;
    case TypDbf::Datum:
        // Only the first ten characters are parsed, as yyyy-MM-dd, so a value with a time part
        // after the date still gives its date.
        t.nastavDatum(jmeno, QDate::fromString(hodnota.left(10), QStringLiteral("yyyy-MM-dd")));
        break;
    default:
        t.nastavText(jmeno, hodnota, true);
    }
}

} // namespace

// Builds the hidden line editor. Each field is stored in m_radekPole under its column name, so
// zobrazRadek can fill it straight from the record, and each button is stored in m_tlacitka under
// its object name.
void EditorDokladu::vytvorEditorRadku(QWidget* rodic) {
    m_radekEditor = new QGroupBox(QStringLiteral("Řádek dokladu"), rodic);
    m_radekEditor->setObjectName(QStringLiteral("suiGroupBoxRadek"));
    auto* g = new QGridLayout(m_radekEditor);
    auto pole = [&](const QString& jmeno, bool jenCteni) {
        auto* e = new QLineEdit(m_radekEditor);
        e->setObjectName(QStringLiteral("Edit") + jmeno);
        NastavJenCteni(e, jenCteni);
        m_radekPole.insert(jmeno, e);
        HlidejCp1250(e);
        return e;
    };
    auto tlacitko = [&](const QString& jmeno, const QString& titulek) {
        auto* b = new QPushButton(titulek, m_radekEditor);
        b->setObjectName(jmeno);
        m_tlacitka.insert(jmeno, b);
        return b;
    };
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Partie"), m_radekEditor), r, 0);
    QLineEdit* partie = pole(PoleSmesi::PARTIE, false);
    // Nine characters is the full card lot that suiButton13Click checks against the card balance;
    // the width fits nine digits plus a margin.
    partie->setMaxLength(9);
    partie->setMinimumWidth(partie->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) +
                            16);
    g->addWidget(partie, r, 1);
    g->addWidget(tlacitko(QStringLiteral("suiButton12"), QStringLiteral("<")), r, 2);
    g->addWidget(tlacitko(QStringLiteral("suiButton24"), QStringLiteral("Pr")), r, 3);
    g->addWidget(pole(PoleSmesi::PARTIECELA, true), r, 4);
    g->addWidget(new QLabel(QStringLiteral("lo"), m_radekEditor), r, 5);
    g->addWidget(pole(PoleSmesi::LOMENI, true), r++, 6);
    g->addWidget(new QLabel(QStringLiteral("Nomenklatura"), m_radekEditor), r, 0);
    g->addWidget(pole(PoleSmesi::NOMENKLA, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZEVOSIVA, true), r, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("stupeň"), m_radekEditor), r, 5);
    g->addWidget(pole(PoleSmesi::STUPEN, true), r++, 6);
    g->addWidget(new QLabel(QStringLiteral("Druh"), m_radekEditor), r, 0);
    g->addWidget(pole(PoleSmesi::NAZ_DRU, true), r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Odrůda"), m_radekEditor), r, 3);
    g->addWidget(pole(PoleSmesi::NAZ_ODRU, true), r++, 4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Množství"), m_radekEditor), r, 0);
    g->addWidget(pole(PoleSmesi::MNOZSTVI, false), r, 1);
    g->addWidget(pole(PoleSmesi::MJ, true), r, 2);
    g->addWidget(new QLabel(QStringLiteral("%"), m_radekEditor), r, 3);
    g->addWidget(pole(PoleSmesi::PR, false), r, 4);
    g->addWidget(new QLabel(QStringLiteral("NC"), m_radekEditor), r, 5);
    g->addWidget(pole(PoleSmesi::NC, true), r, 6);
    g->addWidget(new QLabel(QStringLiteral("PC"), m_radekEditor), r, 7);
    g->addWidget(pole(PoleSmesi::PC, true), r++, 8);
    auto* tl = new QHBoxLayout;
    tl->addStretch(1);
    tl->addWidget(tlacitko(QStringLiteral("suiButton13"), QStringLiteral("Zapsat")));
    tl->addWidget(tlacitko(QStringLiteral("suiButton14"), QStringLiteral("Zpět")));
    g->addLayout(tl, r, 0, 1, 9);
    // The two wide read-only fields are sized to fit that sample pattern.
    for (const char* j : {"PARTIECELA", "NOMENKLA"})
        m_radekPole.value(QString::fromLatin1(j))
            ->setMinimumWidth(
                partie->fontMetrics().horizontalAdvance(QStringLiteral("00-0000-00000-00")) + 12);
    m_radekEditor->hide();
    // The percentage stays disabled until otevriRadek opens a line while "zadávat procenta" is
    // checked.
    m_radekPole[PoleSmesi::PR]->setEnabled(false);
    // Leaving "Partie" by Tab or Enter runs its lookup (the picker, the works list); the two
    // buttons that open them by hand are for the mouse.
    for (const char* b : {"suiButton12", "suiButton24"})
        m_tlacitka[QString::fromLatin1(b)]->setFocusPolicy(Qt::ClickFocus);
    // "<" and "Pr" open the pickers by hand; "Zapsat" and "Zpět" end the line.
    connect(m_tlacitka[QStringLiteral("suiButton12")], &QPushButton::clicked, this,
            &EditorDokladu::suiButton12Click);
    connect(m_tlacitka[QStringLiteral("suiButton24")], &QPushButton::clicked, this,
            &EditorDokladu::suiButton24Click);
    connect(m_tlacitka[QStringLiteral("suiButton13")], &QPushButton::clicked, this,
            &EditorDokladu::suiButton13Click);
    connect(m_tlacitka[QStringLiteral("suiButton14")], &QPushButton::clicked, this,
            &EditorDokladu::suiButton14Click);
}

// If the query fails, the works list read earlier stays in m_prace.
void EditorDokladu::nactiPrace() {
    Vysledek v;
    if (m_stav.relace.spojeni().proved(SqlSeznamPraci(), &v))
        m_prace = std::move(v);
}

// ---------------------------------------------------------------- lines

void EditorDokladu::suiButton21Click() {
    // A new record takes the document number and date from the header, the středisko from the
    // program state, and SMES "0", which puvodneVzato counts as a taking line. If pridej fails, no
    // line opens.
    TabulkaDbf& t = m_tabulky->radky();
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (!t.pridej())
        return;
    t.nastavText(PoleSmesi::CISLODOKLA, h.text(PoleSmesi::CISLODOKLA));
    t.nastavText(PoleSmesi::STREDISKO, m_stav.stredisko);
    t.nastavDatum(PoleSmesi::DATUM, h.datum(PoleSmesi::DATUM));
    t.nastavText(PoleSmesi::SMES, QStringLiteral("0"));
    m_novyRadek = true;
    otevriRadek();
}

void EditorDokladu::suiButton22Click() {
    // Ignored while a line is open, so only one record is in edit mode at a time.
    if (m_radekEditor->isVisible())
        return;
    TabulkaDbf& t = m_tabulky->radky();
    // The grid's current row must be found in the table and put into edit mode before the editor
    // opens.
    if (!NajedNaRadek(t, m_gridRadky->currentIndex().row()) || !t.uprav())
        return;
    m_novyRadek = false;
    otevriRadek();
}

// While a line is open, the grid, the three row buttons and the document's "Zapsat" stay disabled;
// suiButton14Click turns them back on.
void EditorDokladu::otevriRadek() {
    m_panelPalet->hide();
    m_radekEditor->show();
    m_gridRadky->setEnabled(false);
    for (const char* b : {"suiButton21", "suiButton22", "suiButton23"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(false);
    m_zapsat->setEnabled(false);
    m_radekPole[PoleSmesi::PR]->setEnabled(m_procenta->isChecked());
    zobrazRadek();
    // On a small screen the page scrolls to the whole line once it is laid out.
    if (auto* sa = qobject_cast<QScrollArea*>(m_stranky->widget(0)))
        QTimer::singleShot(0, sa, [sa, r = m_radekEditor] {
            // The line may have closed before this deferred call runs.
            if (!r->isVisible() || !sa->widget())
                return;
            // Down only: the left edge with the captions stays where it is.
            const int y = r->mapTo(sa->widget(), QPoint(0, 0)).y();
            QScrollBar* s = sa->verticalScrollBar();
            // dole is the scroll value at which the line's bottom meets the viewport's bottom.
            // Example: y 600, height 200, viewport 500 gives dole 300; from a value below 300 the
            // bar goes to qMin(600, 300) = 300. A line taller than the viewport has dole greater
            // than y, so its top is shown instead.
            const int dole = y + r->height() - sa->viewport()->height();
            if (s->value() < dole)
                s->setValue(qMin(y, dole));
        });
    // In percentage mode the share is typed first; otherwise the lot is.
    if (m_procenta->isChecked())
        m_radekPole[PoleSmesi::PR]->setFocus();
    else
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

void EditorDokladu::zobrazRadek() {
    TabulkaDbf& t = m_tabulky->radky();
    m_plni = true;
    for (auto it = m_radekPole.cbegin(); it != m_radekPole.cend(); ++it) {
        const int i = t.indexPole(it.key());
        if (i < 0)
            continue;
        // Numeric columns are shown in Czech number format, other columns as their raw text;
        // fields with no column in the table keep their text.
        it.value()->setText(t.pole()[i].typ == TypDbf::Cislo ? CisloCesky(t.cislo(it.key()))
                                                             : t.text(it.key()));
    }
    m_plni = false;
}

bool EditorDokladu::vyplnPraci(int r) {
    TabulkaDbf& t = m_tabulky->radky();
    // In SM_vyrobky mode a work with zero NC is refused, and the focus goes back to the lot.
    if (m_stav.SM_vyrobky && m_prace.cislo(r, QStringLiteral("NC")).jeNula()) {
        dotaz(QStringLiteral("Tato práce má nulovou NC!"), {QStringLiteral("Zpět")}, Ikona::Stop);
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
        return false;
    }
    // A work's code serves as both PARTIE and PARTIECELA, with no podnik and lomeni 0. The
    // quantity starts as the header's total and the percentage as zero.
    const QString kod = m_prace.text(r, QStringLiteral("PARTIE"));
    t.nastavText(PoleSmesi::PARTIE, kod, true);
    t.nastavText(PoleSmesi::PARTIECELA, kod, true);
    t.nastavText(PoleSmesi::PODNIK, QString());
    t.nastavCele(PoleSmesi::LOMENI, 0);
    for (const QString& p : polePrace)
        nastavPole(t, p, m_prace.text(r, p));
    t.nastavCislo(PoleSmesi::MNOZSTVI, m_tabulky->hlavicka().cislo(PoleSmesi::MNOZSTVI));
    t.nastavCislo(PoleSmesi::PR, Desetinne());
    zobrazRadek();
    m_radekPole[PoleSmesi::MNOZSTVI]->setFocus();
    return true;
}

bool EditorDokladu::EditPARTIEExit() {
    const QString text = m_radekPole[PoleSmesi::PARTIE]->text().trimmed();
    // An empty lot needs no lookup, so leaving it is always allowed.
    if (text.isEmpty()) {
        // Moving on in the line by the keyboard, an empty lot offers the whole picker, as
        // "<" does (the focus has already moved when this runs).
        if (QApplication::mouseButtons() == Qt::NoButton &&
            m_radekEditor->isAncestorOf(QApplication::focusWidget()))
            suiButton12Click();
        return true;
    }
    // The line's own lot, already taken from its card or works list (a line opened for
    // a new quantity): nothing to look up.
    TabulkaDbf& t = m_tabulky->radky();
    // The typed lot equals the record's own lot and PARTIECELA is already filled.
    if (text == t.text(PoleSmesi::PARTIE).trimmed() &&
        !t.text(PoleSmesi::PARTIECELA).trimmed().isEmpty())
        return true;
    // Three characters is a work code: it is looked up in the works list, and an unknown code
    // opens the whole list.
    if (text.size() == 3) {
        const int r = NajdiPraci(m_prace, text);
        if (r < 0) {
            suiButton24Click();
            return true;
        }
        return vyplnPraci(r);
    }
    // A lot starting with "55" is looked up in the picker. When at least one card is shown, that
    // card is taken over at once, with its balance as the quantity if none was typed; otherwise
    // the whole picker opens. The filter is cleared in both cases.
    if (text.startsWith(QLatin1String("55"))) {
        m_vyberKaret->filtrujPartii(text);
        if (m_vyberKaret->pocetZobrazenych() > 0) {
            prevezmiKartu(true);
            m_vyberKaret->filtrujPartii(QString());
            return true;
        }
        m_vyberKaret->filtrujPartii(QString());
        suiButton12Click();
        return true;
    }
    // Any other lot opens the picker filtered to it, for a choice by hand.
    m_vyberKaret->filtrujPartii(text);
    m_vyberKaret->show();
    m_vyberKaret->grid()->setFocus();
    return true;
}

// The quantity is derived from the share: Celkem × % / 100. Example: Celkem 250 and 40 give 100.
// An empty share becomes "0", and if soucinPodil gives no value the quantity shows zero.
void EditorDokladu::EditPRExit() {
    QLineEdit* e = m_radekPole[PoleSmesi::PR];
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    const Desetinne pr = Desetinne::zTextuNeboNula(e->text());
    const Desetinne celkem = Desetinne::zTextuNeboNula(m_celkem->text());
    const Desetinne m =
        Desetinne::soucinPodil(celkem, pr, Desetinne::zCeleho(100), Desetinne::Mista)
            .value_or(Desetinne());
    m_radekPole[PoleSmesi::MNOZSTVI]->setText(CisloCesky(m));
}

void EditorDokladu::suiButton24Click() {
    SeznamPrac d(m_prace, window());
    // A choice writes its code into the lot field as well as the record; a cancelled dialog
    // returns the focus to the lot.
    if (d.exec() == QDialog::Accepted && d.vybranyRadek() >= 0) {
        m_radekPole[PoleSmesi::PARTIE]->setText(
            m_prace.text(d.vybranyRadek(), QStringLiteral("PARTIE")));
        vyplnPraci(d.vybranyRadek());
        return;
    }
    m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

void EditorDokladu::suiButton12Click() {
    // Unchecking iNeuznane reloads the cards, so the full picker does not open with that box
    // checked.
    if (m_vyberKaret->iNeuznane()->isChecked())
        m_vyberKaret->iNeuznane()->setChecked(false); // reloads the cards
    m_vyberKaret->filtrujPartii(QString());
    m_vyberKaret->show();
    m_vyberKaret->grid()->setFocus();
}

// The filter is cleared on close, so the next opening starts unfiltered unless a filter is set
// again.
void EditorDokladu::zavriVyberKaret() {
    m_vyberKaret->hide();
    m_vyberKaret->filtrujPartii(QString());
}

void EditorDokladu::suiButton20Click(bool presunoutFokus) {
    zavriVyberKaret();
    if (presunoutFokus)
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

// The card's fields go into the record. With zustatekJakoMnozstvi set and a zero or unreadable
// typed quantity, the card's ZUSTATEK becomes the quantity; otherwise the typed quantity is kept.
// Example: an empty quantity field and a balance of 12,5 give 12,5. Nothing happens when
// lzePrevzit is false.
void EditorDokladu::prevezmiKartu(bool zustatekJakoMnozstvi) {
    if (!m_vyberKaret->lzePrevzit())
        return;
    TabulkaDbf& t = m_tabulky->radky();
    for (const QString& p : poleKarty)
        nastavPole(t, p, m_vyberKaret->karta(p));
    if (zustatekJakoMnozstvi &&
        Desetinne::zTextuNeboNula(m_radekPole[PoleSmesi::MNOZSTVI]->text()).jeNula())
        t.nastavCislo(PoleSmesi::MNOZSTVI,
                      Desetinne::zTextuNeboNula(m_vyberKaret->karta(QStringLiteral("ZUSTATEK"))));
    else
        t.nastavCislo(PoleSmesi::MNOZSTVI,
                      Desetinne::zTextuNeboNula(m_radekPole[PoleSmesi::MNOZSTVI]->text()));
    zobrazRadek();
    zavriVyberKaret();
    m_radekPole[m_procenta->isChecked() ? PoleSmesi::PR : PoleSmesi::MNOZSTVI]->setFocus();
}

// Převzít works only with a card chosen and a line open. Chosen pallets go through
// prevezmiSPaletami; a card that has pallets but none chosen asks first, and only answer 1
// continues.
void EditorDokladu::suiButton19Click() {
    if (!m_vyberKaret->maKartu() || !m_radekEditor->isVisible())
        return;
    if (m_vyberKaret->vybranychPalet() > 0) {
        prevezmiSPaletami();
        return;
    }
    if (m_vyberKaret->pocetPalet() >= 1 &&
        dotaz(QStringLiteral("Není vybrána žádná paleta!\rPokračovat bez výběru?"),
              {QStringLiteral("Pokračovat"), QStringLiteral("Zpět")}, Ikona::Stop) != 1)
        return;
    prevezmiKartu(true);
}

// Sums MNOZSTVI over the document's saved lines with the same PARTIECELA and lomeni, skipping rows
// whose SMES is "1". The result is zero when that table is not open.
Desetinne EditorDokladu::puvodneVzato(const QString& partiecela, qint64 lomeni) {
    TabulkaDbf& p = m_tabulky->puvodniRadky();
    Desetinne vzato;
    if (!p.jeOtevrena())
        return vzato;
    for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi())
        if (p.text(PoleSmesi::SMES) != QLatin1String("1") &&
            p.text(PoleSmesi::PARTIECELA) == partiecela && p.cele(PoleSmesi::LOMENI) == lomeni)
            vzato += p.cislo(PoleSmesi::MNOZSTVI);
    return vzato;
}

// Saves the open line after checking that the quantity and share are numbers and that a card lot
// does not take more than the card can give. It then recomputes the header, refuses a share total
// above 100 %, updates the price and closes the line.
void EditorDokladu::suiButton13Click() {
    TabulkaDbf& t = m_tabulky->radky();
    // The typed values go into the line first.
    const auto mnozstvi = Desetinne::zTextu(m_radekPole[PoleSmesi::MNOZSTVI]->text());
    const auto pr = Desetinne::zTextu(m_radekPole[PoleSmesi::PR]->text().isEmpty()
                                          ? QStringLiteral("0")
                                          : m_radekPole[PoleSmesi::PR]->text());
    // zTextu gives no value for text that is not a number; the focus goes to the quantity if it
    // failed, otherwise to the share.
    if (!mnozstvi || !pr) {
        dotaz(QStringLiteral("Množství a procento musí být čísla."), {QStringLiteral("OK")},
              Ikona::Stop);
        m_radekPole[mnozstvi ? PoleSmesi::PR : PoleSmesi::MNOZSTVI]->setFocus();
        return;
    }
    t.nastavCislo(PoleSmesi::MNOZSTVI, *mnozstvi);
    t.nastavCislo(PoleSmesi::PR, *pr);
    const QString partie = t.text(PoleSmesi::PARTIE);
    // A work line (three-character lot) never keeps a share.
    if (partie.size() == 3)
        t.nastavCislo(PoleSmesi::PR, Desetinne());
    // A nine-character card lot is checked against the card's balance for this lot, lomeni and
    // středisko. A failed query stops the save and shows the database error.
    if (partie.size() == 9) {
        const QString partiecela = t.text(PoleSmesi::PARTIECELA);
        const qint64 lomeni = t.cele(PoleSmesi::LOMENI);
        Vysledek karta;
        Spojeni& s = m_stav.relace.spojeni();
        if (!s.proved(SqlKartaRadku(partiecela, lomeni, m_stav.stredisko).join(QLatin1Char('\n')),
                      &karta)) {
            dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
            return;
        }
        // The quantity that may be given is derived from the card's balance and from what the
        // document's saved lines already took of the same card.
        const Desetinne volne = UvolnitelneMnozstvi(karta.cislo(0, QStringLiteral("zustatek")),
                                                    puvodneVzato(partiecela, lomeni));
        if (*mnozstvi > volne) {
            dotaz(QStringLiteral("Nelze vydat! Na kartě je menší zůstatek."),
                  {QStringLiteral("OK")}, Ikona::Stop);
            // The line's changes are cancelled (a new line disappears); the editor stays
            // open with what was typed so the quantity can be mended.
            t.zrus();
            // A new line is added again through "Přidat"; an edited line is found again at the
            // grid's current row and put back into edit mode.
            if (m_novyRadek)
                suiButton21Click();
            else if (NajedNaRadek(t, m_gridRadky->currentIndex().row()))
                t.uprav();
            m_radekPole[PoleSmesi::MNOZSTVI]->setFocus();
            return;
        }
    }
    // A failed save leaves the line open and shows the table's error.
    if (!t.uloz()) {
        dotaz(t.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    m_novyRadek = false;
    // The row count before the refresh, used below as the saved line's row when the grid has no
    // current index; qMin keeps the row inside the refreshed model.
    const int kde = m_modelRadky->rowCount();
    prepoctiHlavicku();
    m_modelRadky->obnov();
    // The header's share is the sum of the lines just recomputed; above 100 the saved line is put
    // back into edit mode.
    if (m_tabulky->hlavicka().cislo(PoleSmesi::PR) > Desetinne::zCeleho(100)) {
        dotaz(QStringLiteral("Překročen součet procent!"), {QStringLiteral("OK")}, Ikona::Stop);
        // Still open on the saved line, for correction.
        const int r =
            m_gridRadky->currentIndex().isValid() ? m_gridRadky->currentIndex().row() : kde;
        m_gridRadky->setCurrentIndex(m_modelRadky->index(qMin(r, m_modelRadky->rowCount() - 1), 0));
        if (NajedNaRadek(t, m_gridRadky->currentIndex().row()))
            t.uprav();
        return;
    }
    spoctiKC();
    suiButton14Click();
}

// Any record still in edit mode is cancelled, and all that otevriRadek disabled is enabled again.
// The document's "Zapsat" returns only while StavZapisu is below 9, and the pallet panel only when
// the středisko keeps pallets.
void EditorDokladu::suiButton14Click() {
    if (m_tabulky && m_tabulky->radky().jeOtevrena())
        m_tabulky->radky().zrus();
    m_novyRadek = false;
    zavriVyberKaret();
    // The focus was in the line: it waits on "Přidat" for the next one.
    const bool vRadku = m_radekEditor->isAncestorOf(QApplication::focusWidget());
    m_radekEditor->hide();
    m_panelPalet->setVisible(m_stav.PaletyStrediska);
    m_gridRadky->setEnabled(true);
    for (const char* b : {"suiButton21", "suiButton22", "suiButton23"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(true);
    m_zapsat->setEnabled(StavZapisu < 9);
    if (vRadku)
        m_tlacitka[QStringLiteral("suiButton21")]->setFocus();
    if (m_tabulky) {
        m_modelRadky->obnov();
        zobrazHlavicku();
    }
}

// Deletes the grid's current line after confirmation (answer 1). With pallets kept, that line's
// pallet rows with the same PARTIECELA and lomeni are deleted first.
void EditorDokladu::suiButton23Click() {
    TabulkaDbf& t = m_tabulky->radky();
    if (!NajedNaRadek(t, m_gridRadky->currentIndex().row()))
        return;
    if (dotaz(QStringLiteral("Opravdu zrušit řádek ?"),
              {QStringLiteral("Zrušit"), QStringLiteral("Zpět")}, Ikona::Zadna) == 1) {
        if (m_stav.PaletyStrediska) {
            TabulkaDbf& p = m_tabulky->palety();
            const QString partiecela = t.text(PoleSmesi::PARTIECELA);
            const qint64 lomeni = t.cele(PoleSmesi::LOMENI);
            p.zrusFiltr();
            // After each deletion the scan starts again from the first record, so it does not
            // depend on where smaz leaves the cursor.
            for (bool ok = p.prvni(); ok && !p.jeKonec();) {
                if (p.text(PolePalet::PARTIECELA) == partiecela &&
                    p.cele(PolePalet::LOMENI) == lomeni) {
                    p.smaz();
                    ok = p.prvni();
                } else {
                    ok = p.dalsi();
                }
            }
        }
        t.smaz();
    }
    // The totals and the price follow the lines that are left.
    prepoctiHlavicku();
    spoctiKC();
    m_modelRadky->obnov();
    m_modelPalety->obnov();
    zobrazHlavicku();
}

// Sums the lines into the header's quantity and share; a header that is only being browsed is put
// into edit mode first.
void EditorDokladu::prepoctiHlavicku() {
    const SoucetSmesi s = SoucetRadku(NactiRadky(m_tabulky->radky()));
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
    h.nastavCislo(PoleSmesi::MNOZSTVI, s.mnozstvi);
    h.nastavCislo(PoleSmesi::PR, s.pr);
}

// The header's NC is the lines' price for the header's total quantity, computed with the
// SM_vyrobky setting.
void EditorDokladu::spoctiKC() {
    TabulkaDbf& h = m_tabulky->hlavicka();
    const Desetinne nc =
        CenaSmesi(NactiRadky(m_tabulky->radky()), m_stav.SM_vyrobky, h.cislo(PoleSmesi::MNOZSTVI));
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
    h.nastavCislo(PoleSmesi::NC, nc);
    zobrazHlavicku();
}

// ---------------------------------------------------------------- header rules

bool EditorDokladu::DBEdit11Exit() {
    // The header lot must have exactly nine characters. A lot not starting with "55" takes the
    // program's podnik, leaves podnik and lomeni editable, and builds PARTIECELA from both. A "55"
    // lot is its own PARTIECELA, with four blanks for podnik and lomeni 0, and both fields are
    // locked.
    QLineEdit* e = m_pole[PoleSmesi::PARTIE];
    if (e->isReadOnly())
        return true;
    const QString partie = e->text();
    if (partie.size() != 9) {
        dotaz(QStringLiteral("Špatně zadaná partie."), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PARTIE, partie);
    QLineEdit* podnik = m_pole[PoleSmesi::PODNIK];
    QLineEdit* lomeni = m_pole[PoleSmesi::LOMENI];
    if (!partie.startsWith(QLatin1String("55"))) {
        podnik->setText(m_stav.podnik);
        ulozPole(PoleSmesi::PODNIK, m_stav.podnik);
        for (QLineEdit* x : {podnik, lomeni}) {
            x->setReadOnly(false);
            x->setEnabled(true);
        }
        const QString cela = PartieCela(partie, m_stav.podnik);
        m_pole[PoleSmesi::PARTIECELA]->setText(cela);
        ulozPole(PoleSmesi::PARTIECELA, cela);
        // Deferred, so the move to podnik happens after the current focus change has finished.
        QTimer::singleShot(0, podnik, [podnik] { podnik->setFocus(); });
    } else {
        m_pole[PoleSmesi::PARTIECELA]->setText(partie);
        ulozPole(PoleSmesi::PARTIECELA, partie);
        podnik->setText(QStringLiteral("    "));
        ulozPole(PoleSmesi::PODNIK, QStringLiteral("    "));
        lomeni->clear();
        ulozPole(PoleSmesi::LOMENI, QStringLiteral("0"));
        for (QLineEdit* x : {podnik, lomeni}) {
            x->setReadOnly(true);
            x->setEnabled(false);
        }
    }
    return true;
}

// The podnik must have exactly four characters; PARTIECELA is rebuilt from the lot and the new
// podnik.
bool EditorDokladu::DBEdit7Exit() {
    QLineEdit* e = m_pole[PoleSmesi::PODNIK];
    if (e->isReadOnly())
        return true;
    if (e->text().size() != 4) {
        dotaz(QStringLiteral("Špatně zadaný žadatel."), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PODNIK, e->text());
    const QString cela = PartieCela(m_pole[PoleSmesi::PARTIE]->text(), e->text());
    m_pole[PoleSmesi::PARTIECELA]->setText(cela);
    ulozPole(PoleSmesi::PARTIECELA, cela);
    return true;
}

// An empty field counts as 0, and text that is not an integer is refused. Values from 60 up are
// refused: 59 passes, 60 does not.
bool EditorDokladu::DBEdit1Exit() {
    QLineEdit* e = m_pole[PoleSmesi::LOMENI];
    if (e->isReadOnly())
        return true;
    bool ok = false;
    const int lomeni = e->text().trimmed().isEmpty() ? 0 : e->text().trimmed().toInt(&ok);
    if (!e->text().trimmed().isEmpty() && !ok) {
        dotaz(QStringLiteral("Lomení musí být celé číslo."), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    if (lomeni >= 60) {
        dotaz(QStringLiteral("Nelze zadat lomení větší než 60."), {QStringLiteral("OK")},
              Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::LOMENI, QString::number(lomeni));
    return true;
}

// The date must lie in the range allowed relative to today. It is then written to the header, and
// a month at or before the closed one in kavlin is refused, since both are compared as six-digit
// year-month strings.
bool EditorDokladu::DBDateEdit1Exit() {
    QDate d = m_datum->date();
    const QDate dnes = Hodiny::dnes();
    if (!DatumMichaniVRozsahu(d, dnes)) {
        dotaz(ZpravaDatumMimoRozsah(d, dnes), {QStringLiteral("OK")}, Ikona::Stop);
        m_stranky->setCurrentIndex(0);
        return false;
    }
    d = DatumNeboPrazdne(d);
    if (m_tabulky && m_tabulky->hlavicka().jeOtevrena())
        m_tabulky->hlavicka().nastavDatum(PoleSmesi::DATUM, d);
    Vysledek v;
    if (m_stav.relace.spojeni().proved(QStringLiteral("select uzavreneuo from kavlin"), &v)) {
        const QString uzavreno = v.text(0, QStringLiteral("uzavreneuo"));
        if (!uzavreno.isEmpty() && uzavreno >= d.toString(QStringLiteral("yyyyMM"))) {
            dotaz(QStringLiteral("Datum je v již uzavřeném ÚO!"), {QStringLiteral("Zpět")},
                  Ikona::Stop);
            m_stranky->setCurrentIndex(0);
            return false;
        }
    }
    return true;
}

// A date typed as d.M.yyyy is shown back zero-padded as dd.MM.yyyy, and an empty field stays
// empty; an unreadable date is refused.
bool EditorDokladu::DateEdit1ulcExit() {
    QLineEdit* e = m_pole[QStringLiteral("DATUMROZHO")];
    if (e->isReadOnly() || e->isHidden())
        return true;
    const QString text = e->text().trimmed();
    QDate d(1900, 1, 1); // an empty field is the empty date
    if (!text.isEmpty()) {
        d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) {
            dotaz(QStringLiteral("Chybně zadané datum ULČ: ") + text, {QStringLiteral("OK")},
                  Ikona::Stop);
            return false;
        }
    }
    d = DatumNeboPrazdne(d);
    // The posting writes this value to the card, so the field shows exactly what it holds.
    obalKarty.datumrozho = d;
    e->setText(d == QDate(1900, 1, 1) ? QString() : d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

// Fills the header's PC from the price list for its nomenclature; a failed query shows the
// database error and changes nothing.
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

// The share of a line can be typed only while a line is open; Celkem is enabled, and the unit
// shown beside it, only in percentage mode.
void EditorDokladu::suiCheckBoxProcentaClick() {
    const bool ano = m_procenta->isChecked();
    m_radekPole[PoleSmesi::PR]->setEnabled(ano && m_radekEditor->isVisible());
    m_celkem->setEnabled(ano);
    m_celkemMj->setText(ano ? m_tabulky->hlavicka().text(PoleSmesi::MJ) : QString());
    if (ano)
        m_celkem->setFocus();
}

// Dispatches the field being left to its rule. Nothing is checked without tables or while
// RezimEditoru is empty.
bool EditorDokladu::kontrolaPole(QWidget* w) {
    if (!m_tabulky || RezimEditoru.isEmpty())
        return true;
    if (w == m_pole.value(PoleSmesi::PARTIE))
        return DBEdit11Exit();
    if (w == m_pole.value(PoleSmesi::PODNIK))
        return DBEdit7Exit();
    if (w == m_pole.value(PoleSmesi::LOMENI))
        return DBEdit1Exit();
    // A date edit's own inner widget counts as the date field.
    if (w == m_datum || (w && w->parentWidget() == m_datum))
        return DBDateEdit1Exit();
    if (w == m_pole.value(QStringLiteral("DATUMROZHO")))
        return DateEdit1ulcExit();
    if (w == m_radekPole.value(PoleSmesi::PARTIE))
        return EditPARTIEExit();
    if (w == m_radekPole.value(PoleSmesi::PR)) {
        EditPRExit();
        return true;
    }
    return true;
}

// Runs the rule of the field being left. m_kontroluje blocks nested runs while a rule's message
// box moves the focus.
void EditorDokladu::fokusZmenen(QWidget* stary, QWidget* novy) {
    if (m_kontroluje || !stary || !isAncestorOf(stary))
        return;
    // The checks give way to "Zpět" of the document, and the line's own field to the
    // buttons that open its pickers or leave the line.
    if (novy == m_zpet)
        return;
    if (stary == m_radekPole.value(PoleSmesi::PARTIE) &&
        (novy == m_tlacitka.value(QStringLiteral("suiButton12")) ||
         novy == m_tlacitka.value(QStringLiteral("suiButton24")) ||
         novy == m_tlacitka.value(QStringLiteral("suiButton14"))))
        return;
    // If the rule fails, the focus is sent back to the field after the current focus change has
    // finished.
    m_kontroluje = true;
    const bool ok = kontrolaPole(stary);
    m_kontroluje = false;
    if (!ok)
        QTimer::singleShot(0, stary, [stary] { stary->setFocus(); });
}
