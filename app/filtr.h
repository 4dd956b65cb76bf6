#pragma once
// The list filter built one condition at a time from the selected cell, with its two
// history files ("smesihla.Fi_" conditions, "smesihla.Te_" descriptions; one complete
// filter per line, the last line the current one).
#include "vysledek.h"

#include <QString>
#include <QStringList>

struct StavFiltru {
    QString sql;   // "" or "where …"
    QString popis; // "" or the conditions joined by ", "
};

// The six comparisons in menu order, as they go into SQL (" = " …) and as the menu shows
// them (padded to four characters).
const QStringList& OperatoryFiltru();
QString OperatorVMenu(int i);

// A line of a history file holds one complete filter. A filter whose value carries a line
// break is written as "\" followed by the text with "\\", "\r" and "\n" escaped, so it stays
// one line; every other line is the text as it is, which is how older files hold them
// (their lines begin with "where " or a column title, never with a backslash).
QString RadekHistorie(const QString& text);
QString ZRadkuHistorie(const QString& radek);

// One more condition on a field of the given type. text is the cell's display text and
// hodnota the raw value from the data.
StavFiltru PridejPodminku(const StavFiltru& f, const QString& pole, const QString& titulek,
                          TypPole typ, const QString& text, const QString& hodnota,
                          const QString& op);

// A cell whose value the connection cannot carry shows another text than the stored one; a
// condition on that text would find other documents (those that really hold it). mimo is
// the row's comma-separated list of such columns.
bool PoleMimoCp1250(const QString& pole, const QString& mimo);
QString ZpravaFiltrMimoCp1250(const QString& titulek);

// Whether a stored filter has exactly the shape that PridejPodminku builds: "where "
// followed by conditions "field op value" joined by " AND ", each value an integer or a
// quoted literal. Anything else (a second statement, a comment, a cut literal) is refused,
// so a history file is never run as SQL text of its own.
bool FiltrJePlatny(const QString& sql);

class HistorieFiltru {
public:
    explicit HistorieFiltru(QString zaklad = QStringLiteral("smesihla"))
        : m_zaklad(std::move(zaklad)) {}
    QString souborPodminek() const { return m_zaklad + QStringLiteral(".Fi_"); }
    QString souborPopisu() const { return m_zaklad + QStringLiteral(".Te_"); }
    // The stored filter: the last lines (empty when a file is missing or empty). A stored
    // condition that is not a valid filter is not used: the answer is no filter and
    // *odmitnut is set.
    StavFiltru nacti(bool* odmitnut = nullptr) const;
    bool pridej(const StavFiltru& f) const;
    // Both files emptied; the description becomes "Žádný filtr".
    StavFiltru smazVse() const;
    // The last condition taken back; an empty sql means "no filter" (files emptied).
    StavFiltru smazPosledni() const;

private:
    QString m_zaklad;
};
