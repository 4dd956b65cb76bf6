/*
 * NabidniNavesky first checks that the tags module exists in the database the connection really
 * uses, then shows TFnavesky modally and returns its VybraneNavesky. When the dialog is first
 * shown, it runs the list call for the lot and reads the table _nnavesky_partie into a
 * ModelNavesek, applying default column widths and then any saved layout. "Převzít" sorts the
 * marked rows into list order, turns them into BehNavesek runs, and joins and trims them into one
 * text. done saves the grid layout and the window geometry on every close, whether by accept or
 * reject.
 */
#include "tfnavesky.h"

#include "dotaz.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "kurzor.h"
#include "modelvysledku.h"
#include "nastavenismesi.h"
#include "rozlozeni.h"
#include "stavprogramu.h"
#include "ulozeni.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Read only when the file exists; done writes it on every close.
const QLatin1String SouborRozlozeni("nnaves.slo");
// A relative path, so it lands in the current directory and is overwritten on each load.
const QLatin1String SouborVolani("a1.txt");

// One result column and its starting width in pixels.
struct Sloupec {
    const char* pole;
    int sirka;
};
// The order here is the grid's column order; each name serves as both field and title in nacti.
const Sloupec sloupce[] = {{"odcis", 95},     {"docis", 95},     {"pocet", 35},
                           {"druh1", 150},    {"odruda", 100},   {"generace1", 30},
                           {"hmotnost1", 55}, {"hmotnost2", 40}, {"vzorkovani", 60},
                           {"moridlo1", 250}, {"moridlo2", 250}};

// Only the weight is right-aligned; the tag numbers read better from the left.
class ModelNavesek : public ModelVysledku {
public:
    using ModelVysledku::ModelVysledku;
    // Every role except alignment falls through to the base model unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole)
            return QVariant(
                (pole(index.column()).compare(QLatin1String("hmotnost1"), Qt::CaseInsensitive) == 0
                     ? Qt::AlignRight
                     : Qt::AlignLeft) |
                Qt::AlignVCenter);
        return ModelVysledku::data(index, role);
    }
};

} // namespace

QString NabidniNavesky(StavProgramu& stav, const QString& partiecela, QWidget* rodic) {
    Spojeni& s = stav.relace.spojeni();
    // The name of the database the connection actually uses (the directory server may
    // have chosen it).
    Vysledek db, v;
    // Both statements must succeed; the second is built from the "db" value of the first row. A
    // failure in either shows s.chyba() and returns an empty text.
    if (!s.proved(QStringLiteral("select database() as db"), &db) ||
        !s.proved(SqlProceduraNavesek(db.text(0, QStringLiteral("db"))), &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return {};
    }
    // An empty answer to the procedure query counts as the module being absent.
    if (v.pocetRadku() == 0) {
        dotaz(QStringLiteral("Není nainstalován modul Návěsky."), {QStringLiteral("OK")},
              Ikona::Stop, rodic);
        return {};
    }
    // No data is loaded here; the dialog loads itself in showEvent.
    TFnavesky okno(stav, partiecela, rodic);
    okno.exec();
    // Still empty unless "Převzít" accepted the dialog.
    return okno.VybraneNavesky;
}

TFnavesky::TFnavesky(StavProgramu& stav, const QString& partiecela, QWidget* rodic)
    : QDialog(rodic), m_stav(stav), m_partiecela(partiecela) {
    setObjectName(QStringLiteral("TFnavesky"));
    setWindowTitle(QStringLiteral("Seznam vytištěných návěsek"));
    resize(1000, 420);
    auto* l = new QVBoxLayout(this);
    m_model = new ModelNavesek(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("suiDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click marks or unmarks a row; the keyboard moves without marking (Space marks).
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 px of padding.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->addWidget(m_grid, 1);
    auto* tl = new QHBoxLayout;
    m_prevzit = new QPushButton(QStringLiteral("Převzít"), this);
    m_prevzit->setObjectName(QStringLiteral("suiButtonPrevzit"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    // Enter in the list must not take over by accident.
    m_prevzit->setAutoDefault(false);
    m_zpet->setAutoDefault(false);
    tl->addStretch(1);
    tl->addWidget(m_prevzit);
    tl->addWidget(m_zpet);
    l->addLayout(tl);
    connect(m_prevzit, &QPushButton::clicked, this, &TFnavesky::suiButtonPrevzitClick);
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);

    // obnov applies the stored Left/Top/Width/Height before the first show; the setters clamp
    // width to at least 200 and height to at least 120.
    m_ulozene = std::make_unique<UlozeneVlastnosti>(NastaveniSmesi(m_stav.adresarProgramu).ini(),
                                                    QStringLiteral("TFnavesky"));
    for (const char* p : {"Left", "Top", "Width", "Height"})
        m_ulozene->pridej(this, p, QString::fromLatin1(p));
    m_ulozene->obnov();
}

TFnavesky::~TFnavesky() = default;

// showEvent runs on every show; m_nacteno limits loading to the first one.
void TFnavesky::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_nacteno)
        return;
    m_nacteno = true;
    VybraneNavesky.clear();
    setWindowTitle(QStringLiteral("Seznam vytištěných návěsek pro partii  ") + m_partiecela);
    nacti();
}

bool TFnavesky::nacti() {
    Spojeni& s = m_stav.relace.spojeni();
    Vysledek v;
    bool ok = false;
    {
        // The wait cursor lives only in this block, so it is gone before any error message
        // appears.
        KurzorCekani kurzor;
        const QString volani = SqlSeznamNavesek(m_partiecela);
        // Kept for tracing what the tags module was asked.
        QFile f(SouborVolani);
        // If a1.txt cannot be opened, the text is not written but the call still runs; the text is
        // written in lossy CP1250 with a CRLF ending.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(DoCp1250Ztratove(volani + QStringLiteral("\r\n")));
        f.close();
        // The first statement fills the table and the second reads it back; the select is skipped
        // when the call fails.
        ok = s.proved(volani) && s.proved(QStringLiteral("select * from _nnavesky_partie"), &v);
    }
    if (!ok) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
        return false;
    }
    QStringList pole;
    for (const Sloupec& c : sloupce)
        pole << QString::fromLatin1(c.pole);
    m_model->nastav(std::move(v), pole, pole);
    // sloupec gives a negative value for a column missing from the result, and that column is
    // skipped.
    for (const Sloupec& c : sloupce) {
        const int i = m_model->sloupec(QString::fromLatin1(c.pole));
        if (i >= 0)
            m_grid->horizontalHeader()->resizeSection(i, c.sirka);
    }
    // Applied after the default widths, so a saved layout overrides them.
    if (QFile::exists(SouborRozlozeni))
        PouzijRozlozeni(m_grid, m_model, NactiRozlozeni(SouborRozlozeni));
    return true;
}

void TFnavesky::suiButtonPrevzitClick() {
    // selectedRows lists only rows selected across all their columns, which SelectRows ensures.
    QModelIndexList oznacene = m_grid->selectionModel()->selectedRows();
    if (oznacene.isEmpty()) {
        dotaz(QStringLiteral("Nebyl vybrán žádný řádek."), {QStringLiteral("Zpět")}, Ikona::Stop,
              this);
        return;
    }
    // In the list's order, whatever order the rows were marked in.
    std::sort(oznacene.begin(), oznacene.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QVector<BehNavesek> behy;
    for (const QModelIndex& i : oznacene)
        behy.push_back({m_model->text(i.row(), QStringLiteral("odcis")),
                        m_model->text(i.row(), QStringLiteral("docis")),
                        m_model->vysledek().cele(i.row(), QStringLiteral("pocet"))});
    // The text is taken even when it was shortened; the user is only told.
    const TextNavesek t = OrizniNavesky(SpojNavesky(behy));
    if (t.zkraceno)
        dotaz(QStringLiteral("POZOR. Text je příliš dlouhý, byl zkrácen."), {QStringLiteral("OK")},
              Ikona::Informace, this);
    VybraneNavesky = t.text;
    accept();
}

// Both accept and reject end here, so the layout and geometry are saved either way.
void TFnavesky::done(int r) {
    UlozRozlozeni(m_grid, m_model, SouborRozlozeni);
    m_ulozene->uloz();
    QDialog::done(r);
}
