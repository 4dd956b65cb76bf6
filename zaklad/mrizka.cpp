/*
 * Builds the program's read-only grids. NovaMrizka creates a Mrizka, a QTableView that calls
 * RozsirSloupce whenever its model resets, gains rows, changes data or changes layout, and gives
 * it the DelegatVyberu painter. KlavesyVyberu adds a key filter that turns unmodified Enter and
 * Esc into a picker's take-over and back callbacks. RozsirSloupce only grows columns, and does
 * nothing while the model is empty.
 */
#include "mrizka.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
class DelegatVyberu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& volby,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(volby);
        initStyleOption(&o, index);
        // With whole-row selection, every cell of the selected row arrives here. The current cell
        // turns green with white text, the rest yellow with black. The selected flag is cleared so
        // the style paints these colours instead of its own highlight.
        if (o.state & QStyle::State_Selected) {
            // The row's own colour (red, pink, green) gives way to the selection colours.
            auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
            const bool aktualni = view && view->currentIndex() == index;
            o.state &= ~QStyle::State_Selected;
            o.backgroundBrush = aktualni ? QColor(0, 150, 0) : QColor(255, 255, 0);
            o.palette.setColor(QPalette::Text, aktualni ? Qt::white : Qt::black);
        }
        const QWidget* w = o.widget;
        QStyle* styl = w ? w->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }
};

class Mrizka : public QTableView {
public:
    using QTableView::QTableView;
    void setModel(QAbstractItemModel* m) override {
        // Drops every connection from the old model to this grid, so an old model no longer widens
        // it.
        if (model())
            disconnect(model(), nullptr, this, nullptr);
        QTableView::setModel(m);
        if (!m)
            return;
        // A new document's grid is sized while it is empty; its first rows must not come
        // out cut ("260…") until it is opened again.
        auto rozsir = [this] { RozsirSloupce(this); };
        // Each of these signals can bring new content, and widening never shrinks a column, so
        // repeated calls only grow what is too narrow.
        connect(m, &QAbstractItemModel::modelReset, this, rozsir);
        connect(m, &QAbstractItemModel::rowsInserted, this, rozsir);
        connect(m, &QAbstractItemModel::dataChanged, this, rozsir);
        connect(m, &QAbstractItemModel::layoutChanged, this, rozsir);
    }
};

class KlavesyGridu : public QObject {
public:
    KlavesyGridu(QTableView* g, std::function<void()> prevzit, std::function<void()> zpet)
        : QObject(g), m_prevzit(std::move(prevzit)), m_zpet(std::move(zpet)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Any modifier but the keypad lets the key through; Shift+Enter, for example, is not taken
        // over.
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Without a callback, the key is not consumed and reaches the grid as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_prevzit) {
            m_prevzit();
            return true;
        }
        if (k->key() == Qt::Key_Escape && m_zpet) {
            m_zpet();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_prevzit, m_zpet;
};
} // namespace

QTableView* NovaMrizka(QWidget* rodic, const QString& jmeno) {
    auto* g = new Mrizka(rodic);
    g->setObjectName(jmeno);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    // Tab goes on to the next field; inside the grid the arrows move.
    g->setTabKeyNavigation(false);
    g->setItemDelegate(new DelegatVyberu(g));
    // Rows are fixed at the font height plus 6 pixels.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setSectionsMovable(true);
    g->horizontalHeader()->setHighlightSections(false);
    // sizeHintForColumn, which RozsirSloupce uses, then measures about 100 rows instead of every
    // row of a long list.
    g->horizontalHeader()->setResizeContentsPrecision(100);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return g;
}

void KlavesyVyberu(QTableView* grid, std::function<void()> prevzit, std::function<void()> zpet) {
    grid->installEventFilter(new KlavesyGridu(grid, std::move(prevzit), std::move(zpet)));
}

void RozsirSloupce(QTableView* grid) {
    QHeaderView* h = grid->horizontalHeader();
    const QAbstractItemModel* m = grid->model();
    // Nothing to measure on an empty model; the columns keep their widths until rows arrive.
    if (!m || m->rowCount() == 0)
        return;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        // The cast reaches the public sizeHintForColumn, since QTableView's override is protected.
        // The larger of content and header wins: a 60-pixel column whose cells need 85 and header
        // 70 grows to 85.
        const int potreba = qMax(static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c),
                                 h->sectionSizeHint(c));
        if (h->sectionSize(c) < potreba)
            h->resizeSection(c, potreba);
    }
}
