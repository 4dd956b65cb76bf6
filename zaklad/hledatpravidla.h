#pragma once
// The rules of the search dialog that need no widget: which values a typed text narrows
// the list to, which entry is chosen, and the marker a list holds while a search
// positions it.
#include <QList>
#include <QString>
#include <QStringList>

// The values (rows of the data, in order) that contain the text, ignoring case; every
// row for an empty text.
QList<int> ZuzenyVyber(const QStringList& hodnoty, const QString& text);
// The first row whose value equals the text, ignoring case; -1 when there is none.
int PrvniShodny(const QStringList& hodnoty, const QString& text);
// Which entry of a narrowed list is chosen while the user types: the first equal to the
// text, else the first that starts with it, else the first; -1 for an empty list.
int VychoziVolba(const QStringList& hodnoty, const QList<int>& vyber, const QString& text);

// Held while a search positions a list: the list's pane refresh asks bezi() and waits,
// and the caller refreshes the panes once after the search.
class PriznakHledani {
public:
    bool bezi() const { return m_drzitelu > 0; }

private:
    friend class DrzHledani;
    int m_drzitelu = 0;
};

class DrzHledani {
public:
    explicit DrzHledani(PriznakHledani& p) : m_p(p) { ++m_p.m_drzitelu; }
    ~DrzHledani() { --m_p.m_drzitelu; }
    DrzHledani(const DrzHledani&) = delete;
    DrzHledani& operator=(const DrzHledani&) = delete;

private:
    PriznakHledani& m_p;
};
