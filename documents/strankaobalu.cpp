/*
 * Edits the mixture's packaging lines held in the work tables' obaly table. The grid is rebuilt
 * from that table after each change. One line at a time opens in the editor group box, which
 * disables the grid and the Přidat/Opravit/Zrušit buttons and emits upravujeRadek. Přidat appends
 * a record and Opravit puts the current one in edit state. The line's Zapsat checks and stores the
 * record, and zavriRadek cancels whatever is pending before redrawing. Number checks run from the
 * application's focus-change signal, and a refused field gets its focus back through a zero-delay
 * timer.
 */
#include "strankaobalu.h"
#include "mrizka.h"

#include "cp1250pole.h"
#include "dbf.h"
#include "dotaz.h"
#include "obalkarty.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "stavprogramu.h"
#include "tfnavesky.h"
#include "vyberceniku.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Pairs a packaging-table field with its grid title; the array's order is the grid's column order.
struct SloupecObalu {
    const char* pole;
    const char* titulek;
};
// obnovGrid finds each field by name, so a field the table lacks leaves an empty cell instead of
// failing.
const SloupecObalu sloupce[] = {
    {"NOMENKLA", "Nomenklatura"}, {"NAZEVOSIVA", "  Obal"}, {"VAHAO1", "Váha v 1o."}, {"MJ", "MJ"},
    {"POCETO", "Počet o."},       {"MNOZSTVI", "Celkem"},   {"NAVESKY", "Návěsky"}};

// The line's fields that the price-list row fills.
const char* const poleZCeniku[] = {"DRUH", "ODRUDA", "STUPEN", "NAZ_DRU", "NAZ_ODRU"};

// An empty number field counts as 0; anything else must be a number.
std::optional<Desetinne> cisloPole(const QLineEdit* e) {
    if (e->text().trimmed().isEmpty())
        return Desetinne();
    return Desetinne::zTextu(e->text());
}
} // namespace

// Fields are registered in m_pole under their table field name. zobrazRadek and the focus checks
// reach fields only through this map, so the name must match the table's field. Read-only fields
// take no focus, so the focus checks never run for them.
QLineEdit* StrankaObalu::novePole(QWidget* rodic, const QString& jmeno, bool jenCteni) {
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QStringLiteral("EditObalu") + jmeno);
    e->setReadOnly(jenCteni);
    if (jenCteni) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    }
    m_pole.insert(jmeno, e);
    return e;
}

// The summary, grid, buttons and editor are all built before propoj, because propoj looks the
// buttons up by name in m_tlacitka.
StrankaObalu::StrankaObalu(StavProgramu& stav, QWidget* rodic) : QWidget(rodic), m_stav(stav) {
    setObjectName(QStringLiteral("StrankaObalu"));
    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    hlavni->addLayout(vlevo, 1);

    postavSouhrn(vlevo);

    m_model = new QStandardItemModel(0, static_cast<int>(std::size(sloupce)), this);
    for (int c = 0; c < static_cast<int>(std::size(sloupce)); ++c)
        m_model->setHorizontalHeaderItem(c,
                                         new QStandardItem(QString::fromUtf8(sloupce[c].titulek)));
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGridObaly"));
    m_grid->setModel(m_model);
    vlevo->addWidget(m_grid, 1);

    auto* tl = new QHBoxLayout;
    tl->addWidget(noveTlacitko(this, "suiButton30", QStringLiteral("Přidat")));
    tl->addWidget(noveTlacitko(this, "suiButton27", QStringLiteral("Opravit")));
    tl->addWidget(noveTlacitko(this, "suiButton29", QStringLiteral("Zrušit")));
    tl->addStretch(1);
    vlevo->addLayout(tl);

    postavEditor(vlevo);

    m_vyberCeniku = new VyberCeniku(m_stav, this);
    m_vyberCeniku->hide();
    hlavni->addWidget(m_vyberCeniku);

    propoj();
}

// Buttons are kept by object name, so propoj and the enable/disable loops reach them as
// m_tlacitka[name].
QPushButton* StrankaObalu::noveTlacitko(QWidget* rodic, const char* jmeno, const QString& titulek) {
    auto* b = new QPushButton(titulek, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    m_tlacitka.insert(b->objectName(), b);
    return b;
}

void StrankaObalu::postavSouhrn(QVBoxLayout* vlevo) {
    auto* souhrn = new QHBoxLayout;
    souhrn->addWidget(new QLabel(QStringLiteral("Směs"), this));
    m_smes = new QLineEdit(this);
    m_smes->setObjectName(QStringLiteral("DBEditSmesMNOZSTVI"));
    m_smes->setReadOnly(true);
    m_smes->setFocusPolicy(Qt::NoFocus);
    m_smes->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    m_smes->setAlignment(Qt::AlignRight);
    souhrn->addWidget(m_smes);
    m_smesMj = new QLabel(this);
    souhrn->addWidget(m_smesMj);
    souhrn->addSpacing(20);
    souhrn->addWidget(new QLabel(QStringLiteral("Obaly"), this));
    // Read-only but reachable: leaving it recomputes the card's number of packages.
    m_soucet = new QLineEdit(this);
    m_soucet->setObjectName(QStringLiteral("EditVAHAO"));
    m_soucet->setReadOnly(true);
    m_soucet->setAlignment(Qt::AlignRight);
    souhrn->addWidget(m_soucet);
    m_soucetMj = new QLabel(this);
    souhrn->addWidget(m_soucetMj);
    souhrn->addStretch(1);
    vlevo->addLayout(souhrn);
}

// The line editor under the grid, hidden until a line is added or corrected.
void StrankaObalu::postavEditor(QVBoxLayout* vlevo) {
    m_editor = new QGroupBox(QStringLiteral("Řádek obaly"), this);
    m_editor->setObjectName(QStringLiteral("suiGroupBoxObaly"));
    auto* g = new QGridLayout(m_editor);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Nomenklatura"), m_editor), r, 0);
    g->addWidget(novePole(m_editor, PoleObalu::NOMENKLA, true), r, 1);
    g->addWidget(novePole(m_editor, PoleObalu::NAZEVOSIVA, true), r, 2, 1, 2);
    // The row counter advances only on the last widget of a row, so each r++ starts the next grid
    // row.
    g->addWidget(noveTlacitko(m_editor, "suiButton33", QStringLiteral("<")), r++, 4);
    g->addWidget(new QLabel(QStringLiteral("Váha v 1 obalu"), m_editor), r, 0);
    g->addWidget(novePole(m_editor, PoleObalu::VAHAO1KG, false), r, 1);
    g->addWidget(new QLabel(QStringLiteral("kg"), m_editor), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Počet obalů"), m_editor), r, 0);
    g->addWidget(novePole(m_editor, PoleObalu::POCETO, false), r, 1);
    g->addWidget(new QLabel(QStringLiteral("ks"), m_editor), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Celkem"), m_editor), r, 0);
    g->addWidget(novePole(m_editor, PoleObalu::MNOZSTVI, false), r, 1);
    m_celkemMj = new QLabel(m_editor);
    g->addWidget(m_celkemMj, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Návěsky"), m_editor), r, 0);
    QLineEdit* navesky = novePole(m_editor, PoleObalu::NAVESKY, false);
    navesky->setMaxLength(DelkaNavesek);
    // The tags field is made wide enough for fifty zeros in its own font.
    navesky->setMinimumWidth(navesky->fontMetrics().horizontalAdvance(QString(50, u'0')));
    HlidejCp1250(navesky);
    g->addWidget(navesky, r, 1, 1, 3);
    QPushButton* n = noveTlacitko(m_editor, "suiButton3", QStringLiteral("N"));
    n->setToolTip(QStringLiteral("Nabídne seznam Návěsky"));
    g->addWidget(n, r++, 4);
    auto* tle = new QHBoxLayout;
    tle->addStretch(1);
    tle->addWidget(noveTlacitko(m_editor, "suiButton31", QStringLiteral("Zapsat")));
    tle->addWidget(noveTlacitko(m_editor, "suiButton32", QStringLiteral("Zpět")));
    g->addLayout(tle, r, 0, 1, 5);
    g->setColumnStretch(3, 1);
    // NOMENKLA is read-only, yet it is sized for twelve digits plus a margin.
    m_pole[PoleObalu::NOMENKLA]->setMinimumWidth(
        navesky->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 12);
    for (const QString& j : {PoleObalu::VAHAO1KG, PoleObalu::POCETO, PoleObalu::MNOZSTVI})
        m_pole[j]->setAlignment(Qt::AlignRight);
    // A hidden editor is the page's only "not editing" flag; upravuje reads exactly this.
    m_editor->hide();
    vlevo->addWidget(m_editor);
}

void StrankaObalu::propoj() {
    auto spoj = [this](const char* jmeno, void (StrankaObalu::*f)()) {
        connect(m_tlacitka[QString::fromLatin1(jmeno)], &QPushButton::clicked, this, f);
    };
    spoj("suiButton30", &StrankaObalu::suiButton30Click);
    spoj("suiButton27", &StrankaObalu::suiButton27Click);
    spoj("suiButton29", &StrankaObalu::suiButton29Click);
    spoj("suiButton31", &StrankaObalu::suiButton31Click);
    spoj("suiButton32", &StrankaObalu::suiButton32Click);
    spoj("suiButton33", &StrankaObalu::suiButton33Click);
    spoj("suiButton3", &StrankaObalu::suiButton3Click);
    // A double-click on the grid does what Opravit does.
    connect(m_grid, &QTableView::doubleClicked, this, &StrankaObalu::suiButton27Click);
    connect(m_vyberCeniku, &VyberCeniku::prevzit, this, &StrankaObalu::prevzitZCeniku);
    // When the picker is left without a choice, the focus returns to the "<" button of the open
    // line.
    connect(m_vyberCeniku, &VyberCeniku::zpet, this,
            [this] { m_tlacitka[QStringLiteral("suiButton33")]->setFocus(); });
    // An application-wide signal; fokusZmenen itself filters out widgets outside this page.
    connect(qApp, &QApplication::focusChanged, this, &StrankaObalu::fokusZmenen);
}

StrankaObalu::~StrankaObalu() {
    // Deleting the focused field moves the focus; the page is half gone by then.
    disconnect(qApp, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- document

void StrankaObalu::otevri(PracovniTabulky* tabulky, ObalKarty* obalKarty) {
    // m_radek is reset to 0, so the first line is selected after a document opens.
    m_tabulky = tabulky;
    m_obalKarty = obalKarty;
    m_editor->hide();
    m_vyberCeniku->hide();
    m_grid->setEnabled(true);
    for (const char* b : {"suiButton30", "suiButton27", "suiButton29"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(true);
    m_radek = 0;
    obnov();
    m_grid->resizeColumnsToContents();
}

void StrankaObalu::zavri() {
    // The open line is cancelled while m_tabulky is still set, because zavriRadek needs it to drop
    // the pending record.
    if (upravuje())
        zavriRadek();
    m_vyberCeniku->hide();
    m_tabulky = nullptr;
    m_obalKarty = nullptr;
    m_model->setRowCount(0);
    m_smes->clear();
    m_soucet->clear();
}

void StrankaObalu::obnov() {
    if (!m_tabulky)
        return;
    zobrazSmes();
    // obnovGrid and prepoctiSoucet walk the table with prvni/dalsi, which would move it off the
    // record in edit state.
    if (upravuje())
        return;
    obnovGrid();
    prepoctiSoucet();
}

void StrankaObalu::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    obnov();
}

bool StrankaObalu::upravuje() const {
    return !m_editor->isHidden();
}

void StrankaObalu::zobrazSmes() {
    TabulkaDbf& h = m_tabulky->hlavicka();
    // Without a header record the previous texts stay as they were.
    if (!h.jeOtevrena() || !h.maZaznam())
        return;
    m_smes->setText(CisloCesky(h.cislo(PoleSmesi::MNOZSTVI)));
    const QString mj = h.text(PoleSmesi::MJ);
    for (QLabel* l : {m_smesMj, m_soucetMj, m_celkemMj})
        l->setText(mj);
}

void StrankaObalu::obnovGrid() {
    m_model->setRowCount(0);
    TabulkaDbf& t = m_tabulky->obaly();
    if (!t.jeOtevrena())
        return;
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi()) {
        QList<QStandardItem*> radek;
        for (const SloupecObalu& s : sloupce) {
            const QString jmeno = QString::fromLatin1(s.pole);
            const int i = t.indexPole(jmeno);
            auto* polozka = new QStandardItem;
            // Numeric fields get Czech number format and right alignment, text fields their text,
            // and a field missing from the table an empty item.
            if (i >= 0 && t.pole()[i].typ == TypDbf::Cislo) {
                polozka->setText(CisloCesky(t.cislo(jmeno)));
                polozka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (i >= 0) {
                polozka->setText(t.text(jmeno));
            }
            radek << polozka;
        }
        m_model->appendRow(radek);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qBound(0, m_radek, m_model->rowCount() - 1), 0));
}

void StrankaObalu::prepoctiSoucet() {
    TabulkaDbf& t = m_tabulky->obaly();
    // The lines' MNOZSTVI values are summed. The mixture's quantity counts as 0 when the header
    // has no record.
    Desetinne soucet;
    if (t.jeOtevrena())
        for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi())
            soucet += t.cislo(PoleObalu::MNOZSTVI);
    TabulkaDbf& h = m_tabulky->hlavicka();
    const Desetinne smes =
        h.jeOtevrena() && h.maZaznam() ? h.cislo(PoleSmesi::MNOZSTVI) : Desetinne();
    m_soucet->setText(CisloCesky(soucet));

    QPalette p = m_soucet->palette();
    // The sum's text colour comes from comparing the sum with the mixture's quantity through
    // BarvaSouctuObalu.
    p.setColor(QPalette::Text, BarvaSouctuObalu(soucet, smes));
    m_soucet->setPalette(p);
}

// ---------------------------------------------------------------- lines

void StrankaObalu::suiButton30Click() {
    if (!m_tabulky || upravuje())
        return;
    TabulkaDbf& t = m_tabulky->obaly();
    TabulkaDbf& h = m_tabulky->hlavicka();
    // If the append is refused, the editor stays closed and the table's message is shown.
    if (!t.pridej()) {
        dotaz(t.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    // A new line takes its document number and cost centre from the header row.
    t.nastavText(PoleObalu::CISLODOKLA, h.text(PoleSmesi::CISLODOKLA));
    t.nastavText(PoleObalu::STREDISKO, h.text(PoleSmesi::STREDISKO));
    // The card's tags prefill the line. The third argument true is the same form prevzitZCeniku
    // uses to cut over-long text.
    if (m_obalKarty && !m_obalKarty->navesky.isEmpty())
        t.nastavText(PoleObalu::NAVESKY, m_obalKarty->navesky, true);
    // The new record will be the grid's last row after the rebuild, whose index is the row count
    // before it.
    m_radek = m_model->rowCount();
    otevriRadek(true);
}

void StrankaObalu::suiButton27Click() {
    if (!m_tabulky || upravuje())
        return;
    TabulkaDbf& t = m_tabulky->obaly();
    const int r = m_grid->currentIndex().row();
    // Grid rows follow the table's record order, because obnovGrid fills them in that order, so
    // the grid row locates the record.
    if (!NajedNaRadek(t, r) || !t.uprav())
        return;
    m_radek = r;
    otevriRadek(false);
}

void StrankaObalu::otevriRadek(bool novy) {
    m_editor->show();
    m_grid->setEnabled(false);
    for (const char* b : {"suiButton30", "suiButton27", "suiButton29"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(false);
    // Emitted before the fields are filled, so the document's Zapsat is disabled for the whole
    // edit.
    emit upravujeRadek(true);
    zobrazRadek();
    // A new line starts with its packaging item.
    if (novy)
        m_tlacitka[QStringLiteral("suiButton33")]->setFocus();
    else
        m_pole[PoleObalu::VAHAO1KG]->setFocus();
}

void StrankaObalu::zobrazRadek() {
    TabulkaDbf& t = m_tabulky->obaly();
    for (auto it = m_pole.cbegin(); it != m_pole.cend(); ++it) {
        // Editor fields with no matching table field are left untouched.
        const int i = t.indexPole(it.key());
        if (i < 0)
            continue;
        // A field never written (a new line) shows empty rather than 0 to type over.
        if (t.pole()[i].typ == TypDbf::Cislo)
            it.value()->setText(t.jePrazdne(it.key()) ? QString() : CisloCesky(t.cislo(it.key())));
        else
            it.value()->setText(t.text(it.key()));
        // The cursor goes to the start, so long texts show their beginning.
        it.value()->setCursorPosition(0);
    }
}

void StrankaObalu::suiButton31Click() {
    // A refused field is getting its focus back; its message has been shown.
    if (!m_tabulky || !upravuje() || m_navrat)
        return;
    struct Cislo {
        QString pole;
        const char* zprava;
        std::optional<Desetinne> hodnota;
    };
    // Indices 0, 1 and 2 of this array are used below for weight, count and total.
    Cislo cisla[] = {{PoleObalu::VAHAO1KG, "Váha v 1 obalu musí být číslo.", {}},
                     {PoleObalu::POCETO, "Počet obalů musí být číslo.", {}},
                     {PoleObalu::MNOZSTVI, "Celkem musí být číslo.", {}}};
    // Fields are checked in order. The first non-number shows its message, takes the focus and
    // stops before anything is written.
    for (Cislo& c : cisla) {
        QLineEdit* e = m_pole[c.pole];
        c.hodnota = cisloPole(e);
        if (!c.hodnota) {
            dotaz(QString::fromUtf8(c.zprava), {QStringLiteral("OK")}, Ikona::Stop);
            e->setFocus();
            return;
        }
    }
    // Only vahao1 is taken from SpoctiObal, computed from the typed weight and count in
    // m_stav.zakl_mj; MNOZSTVI is stored as typed.
    const VypocetObalu v = SpoctiObal(*cisla[0].hodnota, *cisla[1].hodnota, m_stav.zakl_mj);
    TabulkaDbf& t = m_tabulky->obaly();
    // The && chain stops at the first field the table refuses. The record is saved only if every
    // field was set.
    const bool ok = t.nastavCislo(PoleObalu::VAHAO1KG, *cisla[0].hodnota) &&
                    t.nastavCislo(PoleObalu::VAHAO1, v.vahao1) &&
                    t.nastavCislo(PoleObalu::POCETO, *cisla[1].hodnota) &&
                    t.nastavCislo(PoleObalu::MNOZSTVI, *cisla[2].hodnota) &&
                    t.nastavText(PoleObalu::NAVESKY, m_pole[PoleObalu::NAVESKY]->text());
    // On any failure the editor stays open with its values, so the user can correct them.
    if (!ok || !t.uloz()) {
        dotaz(t.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    zavriRadek();
}

void StrankaObalu::suiButton32Click() {
    zavriRadek();
}

void StrankaObalu::zavriRadek() {
    // Read before the editor is hidden, so upravujeRadek(false) is emitted only if a line was
    // actually open.
    const bool bylOtevren = upravuje();
    // Drops the pending append or edit, so Zpět leaves the table as it was before the line was
    // opened.
    if (m_tabulky && m_tabulky->obaly().jeOtevrena())
        m_tabulky->obaly().zrus();
    m_vyberCeniku->hide();
    m_editor->hide();
    m_grid->setEnabled(true);
    for (const char* b : {"suiButton30", "suiButton27", "suiButton29"})
        m_tlacitka[QString::fromLatin1(b)]->setEnabled(true);
    if (bylOtevren)
        emit upravujeRadek(false);
    if (!m_tabulky)
        return;
    obnovGrid();
    prepoctiSoucet();
    m_grid->setFocus();
}

void StrankaObalu::suiButton29Click() {
    if (!m_tabulky || upravuje())
        return;
    TabulkaDbf& t = m_tabulky->obaly();
    const int r = m_grid->currentIndex().row();
    if (NajedNaRadek(t, r) &&
        dotaz(QStringLiteral("Opravdu zrušit řádek ?"),
              {QStringLiteral("Zrušit"), QStringLiteral("Zpět")}, Ikona::Zadna) == 1) {
        if (!t.smaz())
            dotaz(t.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
    }
    // Set whether or not the line was deleted, so the rebuild reselects the same row, clamped when
    // the last one went.
    m_radek = r;
    zavriRadek();
}

// ---------------------------------------------------------------- price list and tags

void StrankaObalu::suiButton33Click() {
    if (!upravuje())
        return;
    m_vyberCeniku->otevri(3);
}

void StrankaObalu::prevzitZCeniku(const RadekCeniku& c) {
    if (!m_tabulky || !upravuje())
        return;
    TabulkaDbf& t = m_tabulky->obaly();
    // Names longer than the work table's fields are cut, as the price list's own columns
    // are no wider than the line's.
    t.nastavText(PoleObalu::NOMENKLA, c.nomenkla, true);
    t.nastavText(PoleObalu::NAZEVOSIVA, c.nazevosiva, true);
    // The unit comes from the mixture's header, not from the price-list row.
    t.nastavText(PoleObalu::MJ, m_tabulky->hlavicka().text(PoleSmesi::MJ), true);
    const QString hodnoty[] = {c.druh, c.odruda, c.stupen, c.naz_dru, c.naz_odru};
    // The five fields of poleZCeniku are matched by position to hodnoty; both lists must keep the
    // same order.
    for (int i = 0; i < 5; ++i)
        t.nastavText(QString::fromLatin1(poleZCeniku[i]), hodnoty[i], true);
    // The shown texts are read back from the table, so they show any cutting it did.
    m_pole[PoleObalu::NOMENKLA]->setText(t.text(PoleObalu::NOMENKLA));
    m_pole[PoleObalu::NAZEVOSIVA]->setText(t.text(PoleObalu::NAZEVOSIVA));
    m_pole[PoleObalu::VAHAO1KG]->setFocus();
}

void StrankaObalu::suiButton3Click() {
    if (!m_tabulky || !upravuje())
        return;
    const QString text =
        NabidniNavesky(m_stav, m_tabulky->hlavicka().text(PoleSmesi::PARTIECELA), window());
    if (!text.isEmpty())
        m_pole[PoleObalu::NAVESKY]->setText(text);
    m_pole[PoleObalu::NAVESKY]->setFocus();
}

// ---------------------------------------------------------------- leaving fields

bool StrankaObalu::suiDBEdit20Exit(QLineEdit* opousteny) {
    // Leaving weight or count with valid numbers recomputes Celkem from both. Only the field being
    // left can be refused.
    QLineEdit* vaha = m_pole[PoleObalu::VAHAO1KG];
    QLineEdit* pocet = m_pole[PoleObalu::POCETO];
    const auto v = cisloPole(vaha);
    const auto p = cisloPole(pocet);
    if (opousteny == vaha && !v) {
        dotaz(QStringLiteral("Váha v 1 obalu musí být číslo."), {QStringLiteral("OK")},
              Ikona::Stop);
        return false;
    }
    if (opousteny == pocet && !p) {
        dotaz(QStringLiteral("Počet obalů musí být číslo."), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // The other field was checked when it was left.
    const VypocetObalu o =
        SpoctiObal(v.value_or(Desetinne()), p.value_or(Desetinne()), m_stav.zakl_mj);
    m_pole[PoleObalu::MNOZSTVI]->setText(CisloCesky(o.mnozstvi));
    return true;
}

// Recomputes the stock card's package count from the mixture's quantity and the card's weight per
// package. When PocetObaluKarty gives no value, poceto1 keeps its old one.
void StrankaObalu::EditVAHAOExit() {
    if (!m_tabulky || !m_obalKarty)
        return;
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (!h.jeOtevrena() || !h.maZaznam())
        return;
    if (const auto p = PocetObaluKarty(h.cislo(PoleSmesi::MNOZSTVI), m_obalKarty->vahao1))
        m_obalKarty->poceto1 = *p;
}

bool StrankaObalu::kontrolaPole(QWidget* w) {
    if (!m_tabulky)
        return true;
    // The sum field is handled even when no line is edited, as it belongs to the card, not the
    // line.
    if (w == m_soucet) {
        EditVAHAOExit();
        return true;
    }
    if (!upravuje())
        return true;
    if (w == m_pole[PoleObalu::VAHAO1KG] || w == m_pole[PoleObalu::POCETO])
        return suiDBEdit20Exit(static_cast<QLineEdit*>(w));
    // Celkem is only checked to be a number; nothing is computed from it here.
    if (w == m_pole[PoleObalu::MNOZSTVI] && !cisloPole(m_pole[PoleObalu::MNOZSTVI])) {
        dotaz(QStringLiteral("Celkem musí být číslo."), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    return true;
}

void StrankaObalu::fokusZmenen(QWidget* stary, QWidget* novy) {
    // m_kontroluje blocks re-entry, since the message boxes shown by kontrolaPole move the focus
    // and fire this signal again. Only widgets inside this page are checked.
    if (m_kontroluje || !stary || !isAncestorOf(stary))
        return;
    // The timer's move back to the refused field is not a leaving to check.
    if (novy && novy == m_navrat)
        return;
    // Leaving the line or the document needs no valid numbers.
    if (novy && (novy == m_zpetDokladu || novy == m_tlacitka[QStringLiteral("suiButton32")]))
        return;
    m_kontroluje = true;
    const bool ok = kontrolaPole(stary);
    m_kontroluje = false;
    if (ok)
        return;
    // While m_navrat is set, a click on the line's Zapsat is ignored. Without this, the click that
    // moved the focus and triggered the refusal would still try to write.
    m_navrat = stary;
    // The zero delay lets the current focus change finish before the focus is put back. Using
    // stary as context drops the call if that field is deleted first.
    QTimer::singleShot(0, stary, [this, stary] {
        stary->setFocus();
        m_navrat = nullptr;
    });
}
