#pragma once
// The empty date of the work tables and cards, and the oldest date they take as a real one.
#include <QDate>

inline QDate PrazdneDatum() {
    return QDate(1900, 1, 1);
}

// No date, or one before 11.11.1999 (the sentinels older data carries), is the empty date.
inline QDate DatumNeboPrazdne(const QDate& d) {
    return d.isValid() && d >= QDate(1999, 11, 11) ? d : PrazdneDatum();
}
