/*
 * A read-only table model. m_sloupce maps each shown column to a field of the held Vysledek, and
 * m_titulky holds its header. nastav and vyprazdni replace the result inside a model reset, so
 * views re-read everything. data decodes the cell text on each request: nulls and the 1900-01-01
 * date show blank, dates become dd.MM.yyyy (with the time unless it is midnight), and numbers go
 * through CisloCesky. Alignment follows the field type, and the background comes from the optional
 * row-colour function.
 */
#include "modelvysledku.h"

#include <QDate>

void ModelVysledku::nastav(Vysledek v, const QStringList& sloupce, const QStringList& titulky) {
    beginResetModel();
    m_v = std::move(v);
    m_sloupce.clear();
    m_titulky.clear();
    if (sloupce.isEmpty()) {
        // With no list, every field is shown in result order, titled by its name in upper case.
        for (int i = 0; i < m_v.pocetPoli(); ++i) {
            m_sloupce << i;
            m_titulky << m_v.pole()[i].jmeno.toUpper();
        }
    } else {
        for (int i = 0; i < sloupce.size(); ++i) {
            // Titles pair with sloupce by position, so a skipped name does not shift them. With
            // sloupce {"a", "x", "b"} and "x" missing, the columns are a and b, titled titulky[0]
            // and titulky[2]. A missing or empty title falls back to the field name.
            int idx = m_v.index(sloupce[i]);
            if (idx < 0)
                continue;
            m_sloupce << idx;
            m_titulky << (i < titulky.size() && !titulky[i].isEmpty() ? titulky[i] : sloupce[i]);
        }
    }
    m_otevreno = true;
    endResetModel();
}

void ModelVysledku::vyprazdni() {
    beginResetModel();
    // The rows go, the fields stay: the column map keeps pointing at described fields, and
    // the grid keeps its columns (and the user's widths) for the layout saved at the end.
    Vysledek prazdny;
    for (const PolePopis& p : m_v.pole())
        prazdny.pridejPole(p);
    m_v = std::move(prazdny);
    m_otevreno = false;
    endResetModel();
}

QString ModelVysledku::pole(int sloupec) const {
    // Also guards a map entry past the fields, so pole() answers empty rather than reading outside
    // them.
    if (sloupec < 0 || sloupec >= m_sloupce.size() || m_sloupce[sloupec] >= m_v.pocetPoli())
        return {};
    return m_v.pole()[m_sloupce[sloupec]].jmeno;
}

int ModelVysledku::sloupec(const QString& jmeno) const {
    int idx = m_v.index(jmeno);
    // -1 both for a field not in the result and for one not shown (indexOf finds nothing).
    return idx < 0 ? -1 : static_cast<int>(m_sloupce.indexOf(idx));
}

int ModelVysledku::rowCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : m_v.pocetRadku();
}

int ModelVysledku::columnCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : static_cast<int>(m_sloupce.size());
}

QVariant ModelVysledku::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_sloupce.size() || index.row() >= m_v.pocetRadku() ||
        m_sloupce[index.column()] >= m_v.pocetPoli())
        return {};
    const int f = m_sloupce[index.column()];
    const PolePopis& p = m_v.pole()[f];
    switch (role) {
    case Qt::DisplayRole: {
        if (m_v.jeNull(index.row(), f))
            return QString();
        QString t = m_v.text(index.row(), f);
        if (p.typ == TypPole::Datum || p.typ == TypPole::DatumCas) {
            // The first ten characters are read as an ISO date. A text that does not parse falls
            // through and is shown raw.
            QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d == QDate(1900, 1, 1))
                return QString();
            if (d.isValid())
                return p.typ == TypPole::Datum || t.mid(11) == QLatin1String("00:00:00")
                           ? d.toString(QStringLiteral("dd.MM.yyyy"))
                           : d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                                 t.mid(11, 8);
        }
        if (p.typ == TypPole::Cislo)
            return CisloCesky(t);
        return t;
    }
    case Qt::TextAlignmentRole:
        // Both numeric types are right-aligned; only Cislo is also reformatted for display.
        if (p.typ == TypPole::Cislo || p.typ == TypPole::Cele)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_barva) {
            // The callback sees the whole result and the row, so it can colour by any field, shown
            // or not.
            QColor c = m_barva(m_v, index.row());
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModelVysledku::headerData(int sekce, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return sekce >= 0 && sekce < m_titulky.size() ? m_titulky[sekce] : QVariant();
    // The vertical header numbers rows from 1.
    return sekce + 1;
}
