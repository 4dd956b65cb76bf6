/*
 * Builds and runs the works picker. SqlSeznamPraci gives the query over price-list rows that carry
 * a work code. NajdiPraci looks a code up in that query's result. SeznamPrac shows the same result
 * as a grid that sorts on a header click. The chosen row is mapped back through the proxy, so
 * vybranyRadek indexes the Vysledek the caller passed in, not the sorted view.
 */
#include "seznamprac.h"

#include "hledat.h"
#include "modelvysledku.h"
#include "mrizka.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// The work code column prace is returned under the name PARTIE, which is the name NajdiPraci and
// the dialog's grid look up. Rows with an empty code are left out.
QString SqlSeznamPraci() {
    return QStringList{
        QStringLiteral(
            "select prace as PARTIE, NOMENKLA, NAZEVOSIVA, MJ, DAN, NC, PC, DRUH, ODRUDA, "
            "STUPEN, NAZ_DRU, NAZ_ODRU"),
        QStringLiteral(" from cenik"), QStringLiteral("  where prace != ''"),
        QStringLiteral(" order by partie")}
        .join(QLatin1Char('\n'));
}

// A linear scan that ignores case, so "abc" finds "ABC". With duplicate codes the first row in the
// result's order wins.
int NajdiPraci(const Vysledek& prace, const QString& kod) {
    const int c = prace.index(QStringLiteral("PARTIE"));
    for (int r = 0; r < prace.pocetRadku(); ++r)
        if (prace.text(r, c).compare(kod, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

SeznamPrac::SeznamPrac(const Vysledek& prace, QWidget* hlavniOkno) : QDialog(hlavniOkno) {
    setObjectName(QStringLiteral("SeznamPrac"));
    setWindowTitle(QStringLiteral("Seznam prací"));
    auto* l = new QVBoxLayout(this);
    m_model = new ModelVysledku(this);
    m_model->nastav(prace,
                    {QStringLiteral("PARTIE"), QStringLiteral("NAZEVOSIVA"), QStringLiteral("MJ"),
                     QStringLiteral("DAN"), QStringLiteral("PC")},
                    {QStringLiteral("Partie"), QStringLiteral("Popis"), QStringLiteral("MJ"),
                     QStringLiteral("dph"), QStringLiteral("PC")});
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGridPrace"));
    m_grid->setModel(m_proxy);
    m_grid->resizeColumnsToContents();
    l->addWidget(m_grid);
    auto* b = new QDialogButtonBox(this);
    QPushButton* ok = b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Zpět"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    l->addWidget(b);
    // Maps the grid's current cell back through the proxy, so the row refers to the unsorted
    // result even after a header click has resorted it. With no current cell the dialog still
    // accepts, with -1.
    auto prevzit = [this] {
        const QModelIndex i = m_grid->currentIndex();
        m_vybrany = i.isValid() ? m_proxy->mapToSource(i).row() : -1;
        accept();
    };
    connect(b, &QDialogButtonBox::accepted, this, prevzit);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, prevzit);
    KlavesyVyberu(m_grid, prevzit, [this] { reject(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_proxy->sort(c, Qt::AscendingOrder);
        HledejVPohledu(m_grid, c);
    });
    if (m_proxy->rowCount() > 0)
        m_grid->setCurrentIndex(m_proxy->index(0, 0));
    // At the right edge of the main window, from 30 below its top.
    if (hlavniOkno) {
        const QRect g = hlavniOkno->geometry();
        const int sirka = 460;
        // The terms reduce to the main window's height less 50: a height of 700 gives 650, and the
        // result never drops below 200.
        int vyska = qMax(200, g.height() + g.top() - 50 - (g.top() + 30) + 30);
        // Never taller than the screen the main window is on.
        if (QScreen* obrazovka = hlavniOkno->screen())
            vyska = qMin(vyska, obrazovka->availableGeometry().height() - 60);
        // The left edge is 460 px left of the main window's right edge, so the dialog's right side
        // lines up with it.
        setGeometry(g.right() - sirka, g.top() + 30, sirka, vyska);
    }
}
