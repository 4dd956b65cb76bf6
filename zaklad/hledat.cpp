/*
 * A search dialog over one column of an item model. For the chosen column it loads every row's
 * display text into m_hodnoty, so a value's index is its data row. It narrows that list with
 * ZuzenyVyber into m_vyber, whose entries are data rows in list order, and shows their texts
 * through a string-list model. Changing the column reloads the values; editing the text narrows
 * the list again and chooses an entry with VychoziVolba. "převzít" maps the choice back to a data
 * row in m_vysledek and accepts. HledejVPohledu wraps the whole run around a view and moves the
 * view to the result.
 */
#include "hledat.h"

#include "dotaz.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Judges the column by its first row only: binary when either its edit or its display data is a
// QByteArray. An empty model reports no column as binary.
bool JeBinarni(const QAbstractItemModel* m, int sloupec) {
    if (m->rowCount() == 0)
        return false;
    const QModelIndex i = m->index(0, sloupec);
    return i.data(Qt::EditRole).typeId() == QMetaType::QByteArray ||
           i.data(Qt::DisplayRole).typeId() == QMetaType::QByteArray;
}

// Up and Down in "Co hledat" walk the value list, so the user need not leave the field.
class SipkyDoSeznamu : public QObject {
public:
    SipkyDoSeznamu(QListView* seznam, QObject* rodic) : QObject(rodic), m_seznam(seznam) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The keys are forwarded only while the list is shown; with "zobrazit výběr" off they stay
        // with the edit. Forwarded keys are consumed, so the edit's own cursor does not move.
        if (e->type() == QEvent::KeyPress && m_seznam->isVisible()) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                k == Qt::Key_PageDown) {
                QApplication::sendEvent(m_seznam, e);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QListView* m_seznam;
};

} // namespace

TFhledat::TFhledat(const QAbstractItemModel* data, int sloupec, const QList<int>& sloupce,
                   int aktualniRadek, QWidget* rodic)
    : QDialog(rodic), m_data(data), m_sloupce(sloupce), m_puvodniRadek(aktualniRadek) {
    setObjectName(QStringLiteral("TFhledat"));
    setWindowTitle(QStringLiteral("Hledat"));
    setModal(true);
    resize(500, 400);
    setMinimumWidth(500);
    // With no columns given, every model column is offered, in model order.
    if (m_sloupce.isEmpty())
        for (int c = 0; c < m_data->columnCount(); ++c)
            m_sloupce.append(c);

    m_prohledavat = new QComboBox(this);
    m_prohledavat->setObjectName(QStringLiteral("ComboProhledavat"));
    // Each entry keeps its model column as item data, which sloupec() reads back; the entry
    // position and the column can differ. For example, with sloupce {3, 1}, entry 0 searches
    // column 3.
    for (int c : m_sloupce)
        m_prohledavat->addItem(m_data->headerData(c, Qt::Horizontal).toString(), c);
    m_coHledat = new QLineEdit(this);
    m_coHledat->setObjectName(QStringLiteral("EditCoHledat"));
    m_zobrazitVyber = new QCheckBox(QStringLiteral("zobrazit výběr"), this);
    m_zobrazitVyber->setObjectName(QStringLiteral("CheckZobrazitVyber"));
    m_zobrazitVyber->setChecked(true);
    m_seznamModel = new QStringListModel(this);
    m_seznam = new QListView(this);
    m_seznam->setObjectName(QStringLiteral("ListVyber"));
    m_seznam->setModel(m_seznamModel);
    m_seznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_seznam->setUniformItemSizes(true);
    auto* prevzitTl = new QPushButton(QStringLiteral("převzít"), this);
    prevzitTl->setObjectName(QStringLiteral("ButtonPrevzit"));
    prevzitTl->setDefault(true);
    auto* stornoTl = new QPushButton(QStringLiteral("storno"), this);
    stornoTl->setObjectName(QStringLiteral("ButtonStorno"));

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Prohledávat"), m_prohledavat);
    formular->addRow(QStringLiteral("Co hledat"), m_coHledat);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(m_zobrazitVyber);
    tlacitka->addStretch();
    tlacitka->addWidget(prevzitTl);
    tlacitka->addWidget(stornoTl);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addWidget(m_seznam, 1);
    hlavni->addLayout(tlacitka);
    // Enter moves to the next field throughout the program: from "Co hledat" it lands on
    // the value list, whose Enter takes the chosen value.
    setTabOrder(m_prohledavat, m_coHledat);
    setTabOrder(m_coHledat, m_seznam);
    setTabOrder(m_seznam, prevzitTl);
    setTabOrder(prevzitTl, stornoTl);
    setTabOrder(stornoTl, m_zobrazitVyber);
    // The filter is parented to the dialog and holds the list without owning it.
    m_coHledat->installEventFilter(new SipkyDoSeznamu(m_seznam, this));

    connect(m_prohledavat, &QComboBox::currentIndexChanged, this, &TFhledat::nactiSloupec);
    // textEdited fires only on the user's edits, not on setText, so only typing narrows the list.
    connect(m_coHledat, &QLineEdit::textEdited, this, &TFhledat::zuzit);
    connect(m_zobrazitVyber, &QCheckBox::toggled, m_seznam, &QWidget::setVisible);
    connect(m_seznam, &QAbstractItemView::doubleClicked, this, &TFhledat::prevzitZeSeznamu);
    connect(prevzitTl, &QPushButton::clicked, this, &TFhledat::prevzit);
    connect(stornoTl, &QPushButton::clicked, this, &QDialog::reject);

    // A preset column that is not offered (hidden or binary) gives -1, and the first entry is
    // used.
    const int i = static_cast<int>(m_sloupce.indexOf(sloupec));
    m_prohledavat->setCurrentIndex(i < 0 ? 0 : i);
    // setCurrentIndex emits nothing when the index stays 0, so the values are loaded explicitly
    // here.
    nactiSloupec(); // also when the index did not change
    m_coHledat->setFocus();
}

// With no entries, currentData is invalid and this gives 0.
int TFhledat::sloupec() const {
    return m_prohledavat->currentData().toInt();
}

QList<int> TFhledat::SloupceProHledani(const QAbstractItemView* pohled) {
    QList<int> r;
    const QAbstractItemModel* m = pohled->model();
    if (!m)
        return r;
    const auto* tabulka = qobject_cast<const QTableView*>(pohled);
    const QHeaderView* zahlavi = tabulka ? tabulka->horizontalHeader() : nullptr;
    for (int v = 0; v < m->columnCount(); ++v) {
        // For a table, visual position v maps to its logical column, so moved columns are offered
        // in the order the user sees. Other views use model order and skip the hidden check.
        const int c = zahlavi ? zahlavi->logicalIndex(v) : v;
        if (zahlavi && zahlavi->isSectionHidden(c))
            continue;
        if (!JeBinarni(m, c))
            r.append(c);
    }
    return r;
}

void TFhledat::nactiSloupec() {
    const int c = sloupec();
    m_hodnoty.clear();
    // m_hodnoty is rebuilt whole for each column change, one text per data row.
    m_hodnoty.reserve(m_data->rowCount());
    for (int r = 0; r < m_data->rowCount(); ++r)
        m_hodnoty.append(m_data->index(r, c).data(Qt::DisplayRole).toString());
    zuzit();
    // Before anything is typed the list stands on the row the data stands on.
    if (m_coHledat->text().isEmpty() && m_puvodniRadek >= 0)
        if (const qsizetype i = m_vyber.indexOf(m_puvodniRadek); i >= 0)
            m_seznam->setCurrentIndex(m_seznamModel->index(static_cast<int>(i)));
}

void TFhledat::zuzit() {
    const QString text = m_coHledat->text();
    m_vyber = ZuzenyVyber(m_hodnoty, text);
    QStringList zobrazene;
    zobrazene.reserve(m_vyber.size());
    for (int r : m_vyber)
        zobrazene.append(m_hodnoty.at(r));
    m_seznamModel->setStringList(zobrazene);
    // -1 only when nothing matches; the list then keeps no current entry from here.
    const int volba = VychoziVolba(m_hodnoty, m_vyber, text);
    if (volba >= 0) {
        const QModelIndex i = m_seznamModel->index(volba);
        m_seznam->setCurrentIndex(i);
        m_seznam->scrollTo(i);
    }
}

void TFhledat::prevzitZeSeznamu() {
    if (m_zobrazitVyber->isChecked())
        prevzit();
}

void TFhledat::prevzit() {
    int radek = -1;
    if (m_zobrazitVyber->isChecked()) {
        // The list row is mapped through m_vyber to the data row; no current entry or one outside
        // m_vyber leaves -1.
        const int i = m_seznam->currentIndex().row();
        if (i >= 0 && i < m_vyber.size())
            radek = m_vyber.at(i);
    } else {
        // With the list hidden, only a whole value equal to the text (ignoring case) is found; a
        // part of a value is not enough.
        radek = PrvniShodny(m_hodnoty, m_coHledat->text());
    }
    // On no match the dialog stays open after the warning, so the user can refine the text.
    if (radek < 0) {
        QApplication::beep();
        dotaz(QStringLiteral("Record not found"), {QStringLiteral("OK")}, Ikona::Varovani, this);
        return;
    }
    // m_vysledek is set only here, so after "storno" vybranyRadek() stays empty.
    m_vysledek = radek;
    accept();
}

bool HledejVPohledu(QAbstractItemView* pohled, int sloupec, PriznakHledani* priznak) {
    if (!pohled || !pohled->model())
        return false;
    // The guard exists only when a marker is given. It lives until the function returns, so the
    // marker is still held while the view's current index moves below.
    std::optional<DrzHledani> drz;
    if (priznak)
        drz.emplace(*priznak);
    const QModelIndex puvodni = pohled->currentIndex();
    // With no current index, row() is -1 and the list is not positioned on any row.
    TFhledat d(pohled->model(), sloupec, TFhledat::SloupceProHledani(pohled), puvodni.row(),
               pohled->window());
    if (d.exec() != QDialog::Accepted || !d.vybranyRadek())
        return false;
    // The searched column is used, so the current cell lands on the column the user searched, not
    // on the preset one.
    const QModelIndex cil = pohled->model()->index(*d.vybranyRadek(), d.sloupec());
    pohled->setCurrentIndex(cil);
    pohled->scrollTo(cil);
    return true;
}
