/*
 * Shows the pallets of one lot in a grid, lets the user edit how many packages and how much loose
 * quantity are taken from each, and answers the withdrawals. ModelVyberuPalet keeps a text copy of
 * every record of a work table in m_radky and rebuilds it with obnov. Edits go straight into the
 * table record through setData. TFsklpalety::Vyber fills that table, runs the recalculation, which
 * refreshes the model, and shows the dialog modally. Only a recalculation with no overdrawn pallet
 * can accept it; the withdrawals are then read from the table before it is closed and the model
 * emptied.
 */
#include "tfsklpalety.h"

#include "dotaz.h"
#include "kurzor.h"
#include "mrizka.h"
#include "polepracovnich.h"
#include "stavprogramu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A field of the work table and the header text of its column; the order of the array below is the
// order of the grid's columns.
struct Sloupec {
    const char* pole;
    const char* titulek;
};
// Thirteen columns. A field name missing from the work table is not an error: radek gives its
// cells an empty string.
const Sloupec sloupce[] = {
    {"CISLO", "Číslo"},           {"MISTO", "  Umístění"},   {"PUVPOCET", "Na paletě"},
    {"POCET", "Počet"},           {"VAHAO1", "Váha 1obalu"}, {"MJ", "mj"},
    {"CELKEM", "Celkem"},         {"ZBYTEK", "Zbytek"},      {"ZUSTATEK", "Součet"},
    {"PUVZUSTA", "Stav na skl."}, {"POZNAMKA", "poznamka"},  {"DATUMBAL", "Dat.balení"},
    {"PPOHYB", "Posl.pohyb"}};
// Derived from the array, so an entry added above widens the model without further changes.
constexpr int PocetSloupcu = static_cast<int>(std::size(sloupce));

// No bounds check: every caller passes a column between 0 and PocetSloupcu - 1.
QString jmeno(int c) {
    return QString::fromLatin1(sloupce[c].pole);
}
// Decides three things together: the editable flag, the light yellow background and whether
// setData accepts a value. The match with the PolePalet names must be exact.
bool upravitelny(int c) {
    return jmeno(c) == PolePalet::POCET || jmeno(c) == PolePalet::ZBYTEK;
}
} // namespace

ModelVyberuPalet::ModelVyberuPalet(QObject* rodic) : QAbstractTableModel(rodic) {}

// Formats the record the table's cursor stands on, so the caller must position the cursor first
// (obnov by walking, setData by NajedNaRadek). Numbers go through CisloCesky. A date shows as
// dd.MM.yyyy, but an invalid date and 1900-01-01 both show empty. Any other type is taken as text.
// m_t must be set.
QStringList ModelVyberuPalet::radek() const {
    QStringList r;
    for (int c = 0; c < PocetSloupcu; ++c) {
        // Negative when the table has no such field.
        const int i = m_t->indexPole(jmeno(c));
        if (i < 0) {
            r << QString();
            continue;
        }
        switch (m_t->pole()[i].typ) {
        case TypDbf::Cislo:
            r << CisloCesky(m_t->cislo(jmeno(c)));
            break;
        case TypDbf::Datum: {
            const QDate d = m_t->datum(jmeno(c));
            r << (d.isValid() && d != QDate(1900, 1, 1) ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                                        : QString());
            break;
        }
        default:
            r << m_t->text(jmeno(c));
        }
    }
    return r;
}

// The reset brackets the rebuild so attached views drop every old index. With no table, or a
// closed one, the model ends up empty; Vyber relies on this after closing. The walk leaves the
// cursor past the last record.
void ModelVyberuPalet::obnov() {
    beginResetModel();
    m_radky.clear();
    if (m_t && m_t->jeOtevrena())
        for (bool ok = m_t->prvni(); ok && !m_t->jeKonec(); ok = m_t->dalsi())
            m_radky << radek();
    endResetModel();
}

// A linear search over the column list; -1 when the field is not shown.
int ModelVyberuPalet::sloupec(const QString& pole) const {
    for (int c = 0; c < PocetSloupcu; ++c)
        if (jmeno(c) == pole)
            return c;
    return -1;
}

// A flat table: a valid parent index has no children.
int ModelVyberuPalet::rowCount(const QModelIndex& r) const {
    return r.isValid() ? 0 : static_cast<int>(m_radky.size());
}

int ModelVyberuPalet::columnCount(const QModelIndex& r) const {
    return r.isValid() ? 0 : PocetSloupcu;
}

// Display and edit text come from the snapshot, so painting never moves the table's cursor. Only
// the alignment role looks at the table's field types, to right-align numeric columns.
QVariant ModelVyberuPalet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_radky.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_radky[index.row()][index.column()];
    if (role == Qt::TextAlignmentRole && m_t) {
        const int i = m_t->indexPole(jmeno(index.column()));
        if (i >= 0 && m_t->pole()[i].typ == TypDbf::Cislo)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::BackgroundRole && upravitelny(index.column()))
        return QColor(255, 255, 220);
    return {};
}

// Positions the table on the row, opens the record for editing, sets the field and saves. Any
// failing step cancels the edit with zrus and returns false, so the view keeps the old value. On
// success the whole row is re-read and announced, not only the edited cell.
bool ModelVyberuPalet::setData(const QModelIndex& index, const QVariant& hodnota, int role) {
    if (role != Qt::EditRole || !index.isValid() || !upravitelny(index.column()) || !m_t ||
        !NajedNaRadek(*m_t, index.row()))
        return false;
    const QString text = hodnota.toString().trimmed();
    const QString pole = jmeno(index.column());
    bool ok = false;
    // Packages are a whole number. Empty text means 0, and "-3" parses but fails n >= 0. "abc"
    // fails to parse and ok stays false.
    if (pole == PolePalet::POCET) {
        const qint64 n = text.isEmpty() ? 0 : text.toLongLong(&ok);
        // The short-circuit order puts the record in edit mode only once the value has passed its
        // checks.
        ok = (ok || text.isEmpty()) && n >= 0 && m_t->uprav() && m_t->nastavCele(pole, n);
    } else {
        // The loose quantity is a decimal. Empty text takes a default Desetinne, and a negative
        // value is refused.
        const std::optional<Desetinne> d =
            text.isEmpty() ? std::optional<Desetinne>(Desetinne()) : Desetinne::zTextu(text);
        ok = d && !d->jeZaporne() && m_t->uprav() && m_t->nastavCislo(pole, *d);
    }
    // A value that is not a count or a quantity is not taken; the cell shows what it was.
    if (!ok || !m_t->uloz()) {
        m_t->zrus();
        return false;
    }
    // NajedNaRadek left the cursor on this row, so radek reads exactly the edited record.
    m_radky[index.row()] = radek();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), PocetSloupcu - 1));
    return true;
}

// Only the POCET and ZBYTEK columns gain ItemIsEditable, which together with the edit triggers
// opens an editor there.
Qt::ItemFlags ModelVyberuPalet::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && upravitelny(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Only the horizontal header gets text; rows have none.
QVariant ModelVyberuPalet::headerData(int sekce, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || sekce < 0 || sekce >= PocetSloupcu)
        return {};
    return QString::fromUtf8(sloupce[sekce].titulek);
}

// The model is bound once to the dialog's own table; each Vyber call opens that table and closes
// it again.
TFsklpalety::TFsklpalety(StavProgramu& stav, QWidget* rodic) : QDialog(rodic), m_stav(stav) {
    setObjectName(QStringLiteral("TFsklpalety"));
    setWindowTitle(QStringLiteral("Palety pro partii"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    m_popis = new QLabel(this);
    m_popis->setObjectName(QStringLiteral("LabelPartie"));
    QFont f = m_popis->font();
    f.setBold(true);
    m_popis->setFont(f);
    l->addWidget(m_popis);
    m_model = new ModelVyberuPalet(this);
    m_model->nastavTabulku(&m_tabulka);
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGridPalety"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on an editable cell starts editing it.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setModel(m_model);
    l->addWidget(m_grid, 1);

    auto* souhrn = new QHBoxLayout;
    souhrn->addStretch(1);
    souhrn->addWidget(new QLabel(QStringLiteral("Obalů celkem"), this));
    m_obalu = new QLineEdit(this);
    m_obalu->setObjectName(QStringLiteral("EditObalu"));
    souhrn->addWidget(m_obalu);
    souhrn->addWidget(new QLabel(QStringLiteral("Součet"), this));
    m_soucet = new QLineEdit(this);
    m_soucet->setObjectName(QStringLiteral("EditSoucet"));
    QFont tucne = m_soucet->font();
    tucne.setBold(true);
    m_soucet->setFont(tucne);
    souhrn->addWidget(m_soucet);
    // The summary fields are outputs of the recalculation only, so they take no focus and cannot
    // be typed in.
    for (QLineEdit* e : {m_obalu, m_soucet}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    l->addLayout(souhrn);

    auto* tl = new QHBoxLayout;
    m_prepocitat = new QPushButton(QStringLiteral("Přepočítat množství"), this);
    m_prepocitat->setObjectName(QStringLiteral("suiButtonPrepocitat"));
    m_zapsat = new QPushButton(QStringLiteral("Zapsat"), this);
    m_zapsat->setObjectName(QStringLiteral("suiButtonZapsat"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    // Not auto-default, so Enter pressed in the grid does not click Zapsat or another button.
    for (QPushButton* b : {m_prepocitat, m_zapsat, m_zpet})
        b->setAutoDefault(false);
    tl->addWidget(m_prepocitat);
    tl->addStretch(1);
    tl->addWidget(m_zapsat);
    tl->addWidget(m_zpet);
    l->addLayout(tl);

    connect(m_prepocitat, &QPushButton::clicked, this, &TFsklpalety::suiButtonPrepocitatClick);
    connect(m_zapsat, &QPushButton::clicked, this, &TFsklpalety::suiButtonZapsatClick);
    // Going back leaves exec rejected, so Vyber answers nothing.
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QList<OdberPalety>>
TFsklpalety::Vyber(const QString& cesta, const Vysledek& palety, const QList<int>& radky,
                   const QString& partiecela, const QString& nazevosiva, Desetinne mnozstviRadku) {
    {
        // The wait cursor lives only for the preparation block and is gone before the dialog runs.
        KurzorCekani kurzor;
        QString chyba;
        if (!NaplnVyberPalet(m_stav.relace.spojeni(), cesta, m_tabulka, palety, radky, &chyba)) {
            m_tabulka.zavri();
            // The dialog is not visible yet, so the message is parented to its parent widget.
            dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, parentWidget());
            return std::nullopt;
        }
        // Set before the recalculation, which compares the pallet total with it.
        m_mnozstviRadku = mnozstviRadku;
        m_popis->setText(partiecela + QStringLiteral("    ") + nazevosiva + QStringLiteral("    ") +
                         CisloCesky(mnozstviRadku));
        // The recalculation fills the grid.
        suiButtonPrepocitatClick();
        m_grid->resizeColumnsToContents();
        // 23 pixels a record and 180 for the rest, but never taller than the screen: a lot
        // on many pallets scrolls in the grid instead.
        int vyska = 23 * m_model->rowCount() + 180;
        if (const QScreen* obrazovka = screen())
            vyska = qMin(vyska, obrazovka->availableGeometry().height() - 40);
        // Never narrower than the current width; otherwise the header's full length plus 60
        // pixels, so all columns show.
        resize(qMax(width(), m_grid->horizontalHeader()->length() + 60), vyska);
    }
    const bool prijato = exec() == QDialog::Accepted;
    std::optional<QList<OdberPalety>> odbery;
    if (prijato)
        odbery = OdberyVyberu(m_tabulka);
    m_tabulka.zavri();
    // The table is closed now, so this empties the grid until the next Vyber.
    m_model->obnov();
    return odbery;
}

// Runs PrepocitejVyber on the table and refreshes the grid from it. prekroceno is the row of a
// pallet that would give more than it holds, or negative when there is none. In that case the
// focus moves to that row's package cell, Zapsat is disabled and the summary fields keep their old
// text. Otherwise they show the packages and quantity.
bool TFsklpalety::suiButtonPrepocitatClick() {
    m_zapsat->setEnabled(true);
    // An edit still open in the grid counts: leaving its cell commits it.
    const QModelIndex aktualni = m_grid->currentIndex();
    m_grid->setCurrentIndex(QModelIndex());
    // Restoring the index puts the user back on the same cell.
    m_grid->setCurrentIndex(aktualni);
    const PrepocetVyberu p = PrepocitejVyber(m_tabulka);
    m_model->obnov();
    if (p.prekroceno >= 0) {
        m_grid->setCurrentIndex(m_model->index(p.prekroceno, m_model->sloupec(PolePalet::POCET)));
        dotaz(QStringLiteral("Tato paleta má nižší zůstatek!"), {QStringLiteral("OK")}, Ikona::Stop,
              this);
        m_zapsat->setEnabled(false);
        return false;
    }
    m_obalu->setText(QString::number(p.obalu));
    m_soucet->setText(CisloCesky(p.mnozstvi));
    // The line counts in tonnes where the suite does; the pallets always in kilograms.
    const bool souhlasi = MnozstviRadkuZOdberu(p.mnozstvi, m_stav.zakl_mj) == m_mnozstviRadku;
    QPalette pal = m_soucet->palette();
    // Green marks agreement with the line's quantity; black does not block writing.
    pal.setColor(QPalette::Text, souhlasi ? QColor(0, 128, 0) : QColor(Qt::black));
    m_soucet->setPalette(pal);
    return true;
}

// Accepts only when the recalculation finds no overdrawn pallet; otherwise the dialog stays open
// with Zapsat disabled.
void TFsklpalety::suiButtonZapsatClick() {
    // What is taken is what the counts say now, even when they were edited after the last
    // recalculation.
    if (suiButtonPrepocitatClick())
        accept();
}
