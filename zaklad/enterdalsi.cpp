#include "enterdalsi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {
bool jePole(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The field is the only one the user can type into in its dialog: Enter there answers the
// dialog with its default button, as a one-question dialog is expected to.
QPushButton* vychoziTlacitkoJedinehoPole(QWidget* w) {
    auto* d = qobject_cast<QDialog*>(w->window());
    if (!d)
        return nullptr;
    int pole = 0;
    for (QWidget* x : d->findChildren<QWidget*>()) {
        // The edit inside a combo box or a spin box is part of that one field.
        if (!jePole(x) || !x->isVisible() || !x->isEnabled() || !(x->focusPolicy() & Qt::TabFocus))
            continue;
        if (x->parentWidget() && jePole(x->parentWidget()))
            continue;
        if (auto* le = qobject_cast<QLineEdit*>(x); le && le->isReadOnly())
            continue;
        ++pole;
    }
    if (pole != 1)
        return nullptr;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}
} // namespace

void EnterDalsiPole::zapni() {
    static EnterDalsiPole* filtr = nullptr;
    if (!filtr && qApp) {
        filtr = new EnterDalsiPole(qApp);
        qApp->installEventFilter(filtr);
    }
}

bool EnterDalsiPole::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    if (k->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isEnabled())
        return false;
    // A focused button is pressed: the key that moves from field to field finishes on it.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->isCheckable()) {
        if (!b->hasFocus() || !b->isVisible())
            return false;
        b->click();
        return true;
    }
    const bool pole = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                      qobject_cast<QComboBox*>(w) ||
                      (qobject_cast<QAbstractButton*>(w) && w->property("checkable").toBool());
    if (!pole)
        return false;
    // An open popup of a combo box takes the Enter itself.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible())
        return false;
    if (auto* le = qobject_cast<QLineEdit*>(w))
        emit le->editingFinished();
    if (QPushButton* vychozi = vychoziTlacitkoJedinehoPole(w)) {
        vychozi->click();
        return true;
    }
    if (QWidget* dalsi = w->nextInFocusChain(); dalsi && dalsi != w) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
    }
    return true;
}
