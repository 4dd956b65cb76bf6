#pragma once
// Controls of a window found as the user reaches them: by the object names they carry.
// A control that is not there fails the test where it is looked up, not at a null pointer.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <stdexcept>

template <class T> T* najdi(const QObject* kde, const QString& jmeno) {
    T* c = kde ? kde->findChild<T*>(jmeno) : nullptr;
    if (!c) {
        ADD_FAILURE() << "no control " << jmeno.toStdString();
        throw std::runtime_error("no control " + jmeno.toStdString());
    }
    return c;
}
template <class T> T* najdi(const QObject* kde, const char* jmeno) {
    return najdi<T>(kde, QString::fromLatin1(jmeno));
}

inline QPushButton* tlacitko(const QObject* kde, const QString& jmeno) {
    return najdi<QPushButton>(kde, jmeno);
}
inline QPushButton* tlacitko(const QObject* kde, const char* jmeno) {
    return najdi<QPushButton>(kde, jmeno);
}
// The document editor's header field and line field of a work-table column.
inline QLineEdit* poleHlavicky(const QObject* editor, const QString& sloupec) {
    return najdi<QLineEdit>(editor, QStringLiteral("DBEdit") + sloupec);
}
inline QLineEdit* poleRadku(const QObject* editor, const QString& sloupec) {
    return najdi<QLineEdit>(editor, QStringLiteral("Edit") + sloupec);
}
// The document editor's rows.
inline QTableView* gridRadku(const QObject* editor) {
    return najdi<QTableView>(editor, "suiDBGridRadky");
}
inline QAbstractItemModel* modelRadku(const QObject* editor) {
    return gridRadku(editor)->model();
}
