/*
 * Widget-free rules of the search list. Values are addressed by index, and positions in a narrowed
 * list index into vyber.
 */
#include "hledatpravidla.h"

QList<int> ZuzenyVyber(const QStringList& hodnoty, const QString& text) {
    QList<int> r;
    r.reserve(hodnoty.size());
    for (qsizetype i = 0; i < hodnoty.size(); ++i)
        if (text.isEmpty() || hodnoty.at(i).contains(text, Qt::CaseInsensitive))
            r.append(static_cast<int>(i));
    return r;
}

int PrvniShodny(const QStringList& hodnoty, const QString& text) {
    for (qsizetype i = 0; i < hodnoty.size(); ++i)
        if (hodnoty.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int VychoziVolba(const QStringList& hodnoty, const QList<int>& vyber, const QString& text) {
    if (vyber.isEmpty())
        return -1;
    int zacina = -1;
    for (qsizetype i = 0; i < vyber.size(); ++i) {
        const QString& h = hodnoty.at(vyber.at(i));
        if (h.compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
        // Example: values {"Abrno", "Brno"} and text "br" narrow to {0, 1}. Neither value equals
        // the text; "Brno" is the first that starts with it, so entry 1 is chosen.
        if (zacina < 0 && h.startsWith(text, Qt::CaseInsensitive))
            zacina = static_cast<int>(i);
    }
    return zacina >= 0 ? zacina : 0;
}
