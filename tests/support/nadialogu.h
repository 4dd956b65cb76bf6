#pragma once
// Runs a step on the modal dialog a window test has just opened, once the dialog is open and
// holds the keyboard focus: a timer of a fixed delay would find none on a loaded machine,
// and keys sent before the focus moved into the dialog would go to the window under it,
// after which the dialog would wait for ever. A dialog that never takes the focus gets the
// step after the last try.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void NaDialogu(std::function<void(QWidget*)> akce, int pokusu = 1000) {
    QTimer::singleShot(20, [akce = std::move(akce), pokusu]() mutable {
        QWidget* d = QApplication::activeModalWidget();
        QWidget* f = QApplication::focusWidget();
        if (d && ((f && (f == d || d->isAncestorOf(f))) || pokusu == 0))
            akce(d);
        else if (pokusu > 0)
            NaDialogu(std::move(akce), pokusu - 1);
    });
}
