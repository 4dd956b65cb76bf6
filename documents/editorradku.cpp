/*
 * Edits the component lines of a mixture document: a grid of the lines, a grid of the pallets they
 * draw from, and a line editor that stays hidden until "Přidat" or "Opravit" opens the current
 * record of the lines table. Everything works on the shared work tables (lines, header, pallets),
 * and the card picker must be set before otevri. While a line is open, leaving "Partie" resolves
 * it: a three-character code from the works list, a lot without a plant straight from the picker,
 * anything else by choosing in the filtered picker. "Zapsat" checks the numbers, checks the card's
 * balance for a nine-character lot and saves. It then recomputes the header's totals and price and
 * checks that the percentages add up. m_novyRadek tells a new record from an edited one, so that a
 * refused save can restart the right kind.
 */
#include "editorradku.h"

#include "cp1250pole.h"
#include "dbf.h"
#include "dotaz.h"
#include "hlavickadokladu.h"
#include "hodnoty.h"
#include "modeltabulky.h"
#include "mrizka.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "radky.h"
#include "seznamprac.h"
#include "stavprogramu.h"
#include "vyberkaret.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Fields of a lot line taken from a stock card.
const QStringList poleKarty = {PoleSmesi::PARTIE,     PoleSmesi::PODNIK,   PoleSmesi::LOMENI,
                               PoleSmesi::PARTIECELA, PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA,
                               PoleSmesi::DRUH,       PoleSmesi::ODRUDA,   PoleSmesi::NAZ_DRU,
                               PoleSmesi::NAZ_ODRU,   PoleSmesi::STUPEN,   PoleSmesi::ULC,
                               PoleSmesi::MJ,         PoleSmesi::NC,       PoleSmesi::PC};
// Fields copied from a row of the works list; the lot, its full form, the plant and the fraction
// of a work are set separately in vyplnPraci.
const QStringList polePrace = {PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA, PoleSmesi::MJ,
                               PoleSmesi::NC,       PoleSmesi::PC,         PoleSmesi::DRUH,
                               PoleSmesi::ODRUDA,   PoleSmesi::NAZ_DRU,    PoleSmesi::NAZ_ODRU,
                               PoleSmesi::STUPEN};

// Writes a value given as text into the current record according to the field's DBF type. A number
// is parsed, and text that does not parse gives zero. A date is read from its first ten characters
// as yyyy-MM-dd. Anything else is stored as text. A name the table has no field for is skipped
// silently.
void nastavPole(TabulkaDbf& t, const QString& jmeno, const QString& hodnota) {
    const int i = t.indexPole(jmeno);
    if (i < 0)
        return;
    switch (t.pole()[i].typ) {
    case TypDbf::Cislo:
        t.nastavCislo(jmeno, Desetinne::zTextuNeboNula(hodnota));
        break;
    case TypDbf::Datum:
        t.nastavDatum(jmeno, QDate::fromString(hodnota.left(10), QStringLiteral("yyyy-MM-dd")));
        break;
    default:
        t.nastavText(jmeno, hodnota, true);
    }
}

QTableView* grid(QWidget* rodic, const QString& jmeno, QAbstractItemModel* m) {
    QTableView* g = NovaMrizka(rodic, jmeno);
    g->setModel(m);
    return g;
}
} // namespace

void NastavJenCteni(QLineEdit* e, bool ano) {
    e->setReadOnly(ano);
    // Shown for information: the mouse may still select and copy it, Tab passes it by.
    e->setFocusPolicy(ano ? Qt::ClickFocus : Qt::StrongFocus);
}

// The percent box and the "Celkem" field belong to the header editor; the lines only read them.
// The line editor goes into the vertical layout first, so it sits above the grids that
// vytvorRadkyAPalety appends below it.
EditorRadku::EditorRadku(StavProgramu& stav, QCheckBox* procenta, QLineEdit* celkem, QWidget* rodic)
    : QWidget(rodic), m_stav(stav), m_procenta(procenta), m_celkem(celkem) {
    setObjectName(QStringLiteral("EditorRadku"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    vytvorRadek();
    l->addWidget(m_radekEditor);
    vytvorRadkyAPalety();
}

// "Převzít" in the picker takes its card into the open line; its "zpět" closes the picker and puts
// the focus back on "Partie".
void EditorRadku::nastavVyberKaret(VyberKaret* v) {
    m_vyberKaret = v;
    connect(m_vyberKaret, &VyberKaret::prevzit, this, &EditorRadku::suiButton19Click);
    connect(m_vyberKaret, &VyberKaret::zpet, this, [this] { suiButton20Click(true); });
}

// Each field is registered in m_radekPole under its column name, and zobrazRadek matches the
// fields to the table's columns by that key. Only "Partie", "Množství" and "%" are typed; the rest
// come from the card or the works list.
void EditorRadku::vytvorRadek() {
    m_radekEditor = new QGroupBox(QStringLiteral("Řádek dokladu"), this);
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
    // Nine characters is the longest lot the editor handles; EditPARTIEExit and suiButton13Click
    // tell works (three characters) from card lots (nine) by length.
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
    // The full lot and the nomenclature are sized for a dashed code rather than for the lot's nine
    // digits.
    for (const char* j : {"PARTIECELA", "NOMENKLA"})
        m_radekPole.value(QString::fromLatin1(j))
            ->setMinimumWidth(
                partie->fontMetrics().horizontalAdvance(QStringLiteral("00-0000-00000-00")) + 12);
    // The editor is hidden until a line is opened, and "%" stays disabled until otevriRadek
    // enables it according to the percent box.
    m_radekEditor->hide();
    m_radekPole[PoleSmesi::PR]->setEnabled(false);
    // Leaving "Partie" by Tab or Enter runs its lookup (the picker, the works list); the two
    // buttons that open them by hand are for the mouse.
    for (const char* b : {"suiButton12", "suiButton24"})
        m_tlacitka[QString::fromLatin1(b)]->setFocusPolicy(Qt::ClickFocus);
    connect(m_tlacitka[QStringLiteral("suiButton12")], &QPushButton::clicked, this,
            &EditorRadku::suiButton12Click);
    connect(m_tlacitka[QStringLiteral("suiButton24")], &QPushButton::clicked, this,
            &EditorRadku::suiButton24Click);
    connect(m_tlacitka[QStringLiteral("suiButton13")], &QPushButton::clicked, this,
            &EditorRadku::suiButton13Click);
    connect(m_tlacitka[QStringLiteral("suiButton14")], &QPushButton::clicked, this,
            &EditorRadku::suiButton14Click);
}

// The pallets panel sits to the right of the lines grid. Double-clicking a line opens it just as
// "Opravit" does.
void EditorRadku::vytvorRadkyAPalety() {
    m_modelRadky = new ModelTabulky(
        {PoleSmesi::PARTIE, PoleSmesi::LOMENI, PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA,
         PoleSmesi::MNOZSTVI, PoleSmesi::MJ, PoleSmesi::PR, PoleSmesi::NC, PoleSmesi::ULC,
         PoleSmesi::PC, PoleSmesi::SMES, PoleSmesi::DRUH, PoleSmesi::ODRUDA, PoleSmesi::STUPEN,
         PoleSmesi::NAZ_DRU, PoleSmesi::NAZ_ODRU},
        {QStringLiteral("Partie"), QStringLiteral("Lo"), QStringLiteral("nomenklatura"),
         QStringLiteral("název osiva"), QStringLiteral("Množství"), QStringLiteral("MJ"),
         QStringLiteral("%")},
        this);
    m_gridRadky = grid(this, QStringLiteral("suiDBGridRadky"), m_modelRadky);
    auto* radky = new QHBoxLayout;
    radky->addWidget(m_gridRadky, 1);
    m_panelPalet = new QGroupBox(QStringLiteral("Palety"), this);
    m_panelPalet->setObjectName(QStringLiteral("PanelPalety"));
    auto* lp = new QVBoxLayout(m_panelPalet);
    m_modelPalety = new ModelTabulky({PolePalet::CISLO, PolePalet::PARTIECELA, PolePalet::POCET,
                                      PolePalet::ZBYTEK, PolePalet::ZUSTATEK},
                                     {QStringLiteral("číslo"), QStringLiteral("Partie"),
                                      QStringLiteral("Počet o"), QStringLiteral("Zbytek"),
                                      QStringLiteral("Celkem")},
                                     this);
    m_gridPalety = grid(m_panelPalet, QStringLiteral("suiDBGridPalety"), m_modelPalety);
    lp->addWidget(m_gridPalety);
    m_panelPalet->setMinimumWidth(330);
    radky->addWidget(m_panelPalet);
    // This is the QVBoxLayout the constructor installed, so the static_cast holds.
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->addLayout(radky, 1);
    auto* tlRadky = new QHBoxLayout;
    for (const auto& [jmeno, titulek] :
         {std::pair{"suiButton21", "Přidat"}, std::pair{"suiButton22", "Opravit"},
          std::pair{"suiButton23", "Zrušit"}}) {
        auto* b = new QPushButton(QString::fromUtf8(titulek), this);
        b->setObjectName(QString::fromLatin1(jmeno));
        m_tlacitka.insert(b->objectName(), b);
        tlRadky->addWidget(b);
    }
    tlRadky->addStretch(1);
    l->addLayout(tlRadky);
    connect(m_tlacitka[QStringLiteral("suiButton21")], &QPushButton::clicked, this,
            &EditorRadku::suiButton21Click);
    connect(m_tlacitka[QStringLiteral("suiButton22")], &QPushButton::clicked, this,
            &EditorRadku::suiButton22Click);
    connect(m_tlacitka[QStringLiteral("suiButton23")], &QPushButton::clicked, this,
            &EditorRadku::suiButton23Click);
    connect(m_gridRadky, &QTableView::doubleClicked, this, &EditorRadku::suiButton22Click);
}

// The works list is loaded again each time the page opens. The pallets panel is shown only when
// the centre keeps pallets. The models are bound to the current work tables here.
void EditorRadku::otevri() {
    nactiPrace();
    m_panelPalet->setVisible(m_stav.PaletyStrediska);
    m_radekEditor->hide();
    m_vyberKaret->hide();
    m_modelRadky->nastavTabulku(&m_tabulky->radky());
    m_modelPalety->nastavTabulku(&m_tabulky->palety());
    m_modelRadky->obnov();
    m_modelPalety->obnov();
    for (QTableView* g : {m_gridRadky, m_gridPalety})
        g->resizeColumnsToContents();
}

// A line left open is cancelled, not saved. The models are detached so that they no longer refer
// to the tables.
void EditorRadku::zavri() {
    if (m_radekEditor->isVisible())
        suiButton14Click();
    zavriVyberKaret();
    m_modelRadky->nastavTabulku(nullptr);
    m_modelPalety->nastavTabulku(nullptr);
    m_modelRadky->obnov();
    m_modelPalety->obnov();
}

// Follows the header's percent box; "%" can be typed only while a line is open, and otevriRadek
// applies the box again when a line opens.
void EditorRadku::nastavProcenta(bool ano) {
    m_radekPole[PoleSmesi::PR]->setEnabled(ano && m_radekEditor->isVisible());
}

// Only "Partie" can refuse to be left (through a refused work). Leaving "%" always succeeds, but
// it first recomputes the quantity.
bool EditorRadku::kontrolaPole(QWidget* w) {
    if (w == m_radekPole.value(PoleSmesi::PARTIE))
        return EditPARTIEExit();
    if (w == m_radekPole.value(PoleSmesi::PR))
        EditPRExit();
    return true;
}

// Going from "Partie" to "<", "Pr" or "Zpět" skips the lookup, so the lot can be chosen by hand or
// the line cancelled without the lookup running first.
bool EditorRadku::bezKontroly(QWidget* stary, QWidget* novy) const {
    return stary == m_radekPole.value(PoleSmesi::PARTIE) &&
           (novy == m_tlacitka.value(QStringLiteral("suiButton12")) ||
            novy == m_tlacitka.value(QStringLiteral("suiButton24")) ||
            novy == m_tlacitka.value(QStringLiteral("suiButton14")));
}

// If the query fails, m_prace keeps the list it had.
void EditorRadku::nactiPrace() {
    Vysledek v;
    if (m_stav.relace.spojeni().proved(SqlSeznamPraci(), &v))
        m_prace = std::move(v);
}

// ---------------------------------------------------------------- lines

void EditorRadku::suiButton21Click() {
    // "Přidat" appends a record and fills it from the header: document number, date and the
    // program's centre, with SMES "0". m_novyRadek lets a refused save in suiButton13Click start a
    // fresh record again.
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

// Ignored while a line is open, since a double-click on the disabled grid would otherwise come
// here too. The table moves to the grid's current row and puts that record into edit.
void EditorRadku::suiButton22Click() {
    if (m_radekEditor->isVisible())
        return;
    TabulkaDbf& t = m_tabulky->radky();
    if (!NajedNaRadek(t, m_gridRadky->currentIndex().row()) || !t.uprav())
        return;
    m_novyRadek = false;
    otevriRadek();
}

// The grid and the line buttons are disabled while the line is open, so the table's current record
// cannot move under the editor.
void EditorRadku::otevriRadek() {
    m_panelPalet->hide();
    m_radekEditor->show();
    m_gridRadky->setEnabled(false);
    for (const char* b : {"suiButton21", "suiButton22", "suiButton23"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(false);
    emit radekOtevren(true);
    m_radekPole[PoleSmesi::PR]->setEnabled(m_procenta->isChecked());
    zobrazRadek();
    // On a small screen the page scrolls to the whole line once it is laid out.
    QScrollArea* sa = nullptr;
    // The nearest enclosing scroll area, if there is one, searched up through the parents.
    for (QWidget* w = parentWidget(); w && !sa; w = w->parentWidget())
        sa = qobject_cast<QScrollArea*>(w);
    if (sa)
        QTimer::singleShot(0, sa, [sa, r = m_radekEditor] {
            if (!r->isVisible() || !sa->widget())
                return;
            // Down only: the left edge with the captions stays where it is.
            const int y = r->mapTo(sa->widget(), QPoint(0, 0)).y();
            QScrollBar* s = sa->verticalScrollBar();
            // dole is the scroll value at which the editor's bottom meets the viewport's bottom.
            // With y 800, height 200 and viewport 600, dole is 400, and a bar at 100 goes to
            // min(800, 400) = 400. With height 900, dole is 1100 and the bar stops at 800, keeping
            // the editor's top in view.
            const int dole = y + r->height() - sa->viewport()->height();
            if (s->value() < dole)
                s->setValue(qMin(y, dole));
        });
    if (m_procenta->isChecked())
        m_radekPole[PoleSmesi::PR]->setFocus();
    else
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

// Numeric fields are shown in Czech format through CisloCesky. Fields with no column in the table
// are left as they are.
void EditorRadku::zobrazRadek() {
    TabulkaDbf& t = m_tabulky->radky();
    for (auto it = m_radekPole.cbegin(); it != m_radekPole.cend(); ++it) {
        const int i = t.indexPole(it.key());
        if (i < 0)
            continue;
        it.value()->setText(t.pole()[i].typ == TypDbf::Cislo ? CisloCesky(t.cislo(it.key()))
                                                             : t.text(it.key()));
    }
}

// r is a row of m_prace. Where SM_vyrobky is set, a work whose NC is zero is refused and the focus
// goes back to "Partie". Otherwise the code becomes both the lot and the full lot, the plant is
// cleared and the fraction set to 0. The quantity is taken from the header's total and the
// percentage is zeroed.
bool EditorRadku::vyplnPraci(int r) {
    TabulkaDbf& t = m_tabulky->radky();
    if (m_stav.SM_vyrobky && m_prace.cislo(r, QStringLiteral("NC")).jeNula()) {
        dotaz(QStringLiteral("Tato práce má nulovou NC!"), {QStringLiteral("Zpět")}, Ikona::Stop);
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
        return false;
    }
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

// A trimmed lot of three characters is looked up in the works list, and if it is not found the
// works dialog opens. A lot without a plant is filtered in the picker: if any card shows, it is
// taken with its balance; otherwise the whole picker opens. Any other text leaves the picker open,
// filtered by it, for choosing. The only refusal comes from vyplnPraci.
bool EditorRadku::EditPARTIEExit() {
    const QString text = m_radekPole[PoleSmesi::PARTIE]->text().trimmed();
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
    // The lot is unchanged and the line already has its full lot, so a repeated lookup would
    // overwrite the quantity typed for it.
    if (text == t.text(PoleSmesi::PARTIE).trimmed() &&
        !t.text(PoleSmesi::PARTIECELA).trimmed().isEmpty())
        return true;
    if (text.size() == 3) {
        const int r = NajdiPraci(m_prace, text);
        if (r < 0) {
            suiButton24Click();
            return true;
        }
        return vyplnPraci(r);
    }
    if (JePartieBezPodniku(text)) {
        m_vyberKaret->filtrujPartii(text);
        if (m_vyberKaret->pocetZobrazenych() > 0) {
            prevezmiKartu(true);
            // The filter is cleared after the takeover so that the picker next opens with all
            // cards.
            m_vyberKaret->filtrujPartii(QString());
            return true;
        }
        m_vyberKaret->filtrujPartii(QString());
        suiButton12Click();
        return true;
    }
    m_vyberKaret->filtrujPartii(text);
    m_vyberKaret->show();
    m_vyberKaret->grid()->setFocus();
    return true;
}

// An empty "%" counts as 0. The quantity is then derived from the header's "Celkem" through
// MnozstviZProcenta, with untyped or unparsable text counting as zero.
void EditorRadku::EditPRExit() {
    QLineEdit* e = m_radekPole[PoleSmesi::PR];
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    const Desetinne m = MnozstviZProcenta(Desetinne::zTextuNeboNula(m_celkem->text()),
                                          Desetinne::zTextuNeboNula(e->text()));
    m_radekPole[PoleSmesi::MNOZSTVI]->setText(CisloCesky(m));
}

// On a choice, "Partie" shows the work's code and the line is filled from it. If the dialog is
// cancelled or nothing is chosen, the focus returns to "Partie".
void EditorRadku::suiButton24Click() {
    SeznamPrac d(m_prace, window());
    if (d.exec() == QDialog::Accepted && d.vybranyRadek() >= 0) {
        m_radekPole[PoleSmesi::PARTIE]->setText(
            m_prace.text(d.vybranyRadek(), QStringLiteral("PARTIE")));
        vyplnPraci(d.vybranyRadek());
        return;
    }
    m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

void EditorRadku::suiButton12Click() {
    if (m_vyberKaret->iNeuznane()->isChecked())
        m_vyberKaret->iNeuznane()->setChecked(false); // reloads the cards
    // Opened unfiltered, whatever an earlier lookup left as its filter.
    m_vyberKaret->filtrujPartii(QString());
    m_vyberKaret->show();
    m_vyberKaret->grid()->setFocus();
}

void EditorRadku::zavriVyberKaret() {
    m_vyberKaret->hide();
    m_vyberKaret->filtrujPartii(QString());
}

// Closes the picker and clears its filter; the picker's own "zpět" passes true, so the focus
// returns to "Partie".
void EditorRadku::suiButton20Click(bool presunoutFokus) {
    zavriVyberKaret();
    if (presunoutFokus)
        m_radekPole[PoleSmesi::PARTIE]->setFocus();
}

// Copies the picker's card into the line. With zustatekJakoMnozstvi set and a typed quantity of
// zero, the card's ZUSTATEK becomes the quantity: typed "0" and a balance of 120 give 120.
// Otherwise the typed quantity is kept. The focus then moves to "%" or "Množství", whichever the
// percent box makes the input.
void EditorRadku::prevezmiKartu(bool zustatekJakoMnozstvi) {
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

// Reads the card of the lot, fraction and centre, and lets KontrolaZustatku compare the quantity
// with the card's balance and with what the original lines took of the same lot. A failed query or
// a refusal shows its message and returns false.
bool EditorRadku::kartaUvolni(const QString& partiecela, qint64 lomeni, Desetinne mnozstvi) {
    Vysledek karta;
    Spojeni& s = m_stav.relace.spojeni();
    if (!s.proved(SqlKartaRadku(partiecela, lomeni, m_stav.stredisko).join(QLatin1Char('\n')),
                  &karta)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    if (const Odmitnuti o =
            KontrolaZustatku(mnozstvi, karta.cislo(0, QStringLiteral("zustatek")),
                             PuvodneVzato(m_tabulky->puvodniRadky(), partiecela, lomeni))) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    return true;
}

void EditorRadku::suiButton19Click() {
    if (!m_vyberKaret->maKartu() || !m_radekEditor->isVisible())
        return;
    // Selected pallets go through prevezmiSPaletami, which writes their withdrawals and saves the
    // line.
    if (m_vyberKaret->vybranychPalet() > 0) {
        prevezmiSPaletami();
        return;
    }
    // If the card has pallets but none is selected, the user is asked first. The answer is
    // numbered from 1 by button, so only "Pokračovat" goes on.
    if (m_vyberKaret->pocetPalet() >= 1 &&
        dotaz(QStringLiteral("Není vybrána žádná paleta!\rPokračovat bez výběru?"),
              {QStringLiteral("Pokračovat"), QStringLiteral("Zpět")}, Ikona::Stop) != 1)
        return;
    prevezmiKartu(true);
}

void EditorRadku::suiButton13Click() {
    TabulkaDbf& t = m_tabulky->radky();
    // The typed values go into the line first.
    const QString textMnozstvi = m_radekPole[PoleSmesi::MNOZSTVI]->text();
    const QString textPr = m_radekPole[PoleSmesi::PR]->text();
    // Refused numbers send the focus to the field at fault: if the quantity parses, the fault lies
    // in "%".
    if (const Odmitnuti o = KontrolaCiselRadku(textMnozstvi, textPr)) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        m_radekPole[Desetinne::zTextu(textMnozstvi) ? PoleSmesi::PR : PoleSmesi::MNOZSTVI]
            ->setFocus();
        return;
    }
    // Dereferencing is sound because KontrolaCiselRadku has just accepted the quantity text.
    const Desetinne mnozstvi = *Desetinne::zTextu(textMnozstvi);
    t.nastavCislo(PoleSmesi::MNOZSTVI, mnozstvi);
    t.nastavCislo(PoleSmesi::PR, Desetinne::zTextuNeboNula(textPr));
    const QString partie = t.text(PoleSmesi::PARTIE);
    // A three-character lot is a work, whose percentage is forced to zero whatever was typed.
    if (partie.size() == 3)
        t.nastavCislo(PoleSmesi::PR, Desetinne());
    // A nine-character lot comes from a stock card, and its balance is checked against the new
    // quantity before anything is saved.
    if (partie.size() == 9) {
        const QString partiecela = t.text(PoleSmesi::PARTIECELA);
        const qint64 lomeni = t.cele(PoleSmesi::LOMENI);
        if (!kartaUvolni(partiecela, lomeni, mnozstvi)) {
            // The line's changes are cancelled (a new line disappears); the editor stays
            // open with what was typed so the quantity can be mended.
            t.zrus();
            // A new line gets a fresh record through "Přidat"; an edited line is found again on
            // the grid's row and put back into edit.
            if (m_novyRadek)
                suiButton21Click();
            else if (NajedNaRadek(t, m_gridRadky->currentIndex().row()))
                t.uprav();
            m_radekPole[PoleSmesi::MNOZSTVI]->setFocus();
            return;
        }
    }
    if (!t.uloz()) {
        dotaz(t.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    m_novyRadek = false;
    // The row count before refreshing, used as the row to return to when the grid has no current
    // index.
    const int kde = m_modelRadky->rowCount();
    SouctyDoHlavicky(m_tabulky->radky(), m_tabulky->hlavicka());
    m_modelRadky->obnov();
    // The header's percentage total is checked after the save. On refusal the saved line is
    // reopened for edit, and the editor stays open.
    if (const Odmitnuti o = KontrolaSouctuProcent(m_tabulky->hlavicka().cislo(PoleSmesi::PR))) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        // Still open on the saved line, for correction.
        const int r =
            m_gridRadky->currentIndex().isValid() ? m_gridRadky->currentIndex().row() : kde;
        // Clamped to the last row, in case the remembered row lies past the end.
        m_gridRadky->setCurrentIndex(m_modelRadky->index(qMin(r, m_modelRadky->rowCount() - 1), 0));
        if (NajedNaRadek(t, m_gridRadky->currentIndex().row()))
            t.uprav();
        return;
    }
    // The price is recomputed and the header notified before the editor closes.
    spoctiKC();
    suiButton14Click();
}

// Cancels any pending change of the current line record when the lines table is open. This is also
// the path "Zapsat" closes through. m_tabulky is checked because zavri may call this when no work
// tables are set.
void EditorRadku::suiButton14Click() {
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
    emit radekOtevren(false);
    if (vRadku)
        m_tlacitka[QStringLiteral("suiButton21")]->setFocus();
    if (m_tabulky) {
        m_modelRadky->obnov();
        emit hlavickaZmenena();
    }
}

// On "Zrušit" (answer 1), the line is deleted, and where the centre keeps pallets, so are the
// pallet withdrawals of the same full lot and fraction. The filter on pallets is removed first so
// that every withdrawal is visited.
void EditorRadku::suiButton23Click() {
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
            // After each deletion the scan restarts from the first pallet rather than relying on
            // where the cursor stands after smaz.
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
    SouctyDoHlavicky(t, m_tabulky->hlavicka());
    CenaDoHlavicky(t, m_tabulky->hlavicka(), m_stav.SM_vyrobky);
    m_modelRadky->obnov();
    m_modelPalety->obnov();
    emit hlavickaZmenena();
}

// The header's price is rebuilt from the lines; SM_vyrobky is passed on to CenaDoHlavicky.
void EditorRadku::spoctiKC() {
    CenaDoHlavicky(m_tabulky->radky(), m_tabulky->hlavicka(), m_stav.SM_vyrobky);
    emit hlavickaZmenena();
}
