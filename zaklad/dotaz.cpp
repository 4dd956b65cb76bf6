/*
 * Routes every user message and the password prompt either to an installed answerer or to a modal
 * Qt dialog. The answerers live in function-local statics set by NastavOdpovidac and
 * NastavOdpovidacHesla. Once one is set, dotaz or heslo calls it and opens no window. dotaz maps
 * Ikona to QMessageBox icons and turns the clicked button into a 1-based number. RadekOK builds
 * the OK row for small dialogs.
 */
#include "dotaz.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
OdpovidacDotazu& odpovidac() {
    static OdpovidacDotazu o;
    return o;
}
OdpovidacHesla& odpovidacHesla() {
    static OdpovidacHesla o;
    return o;
}
} // namespace

void NastavOdpovidac(OdpovidacDotazu o) {
    odpovidac() = std::move(o);
}
void NastavOdpovidacHesla(OdpovidacHesla o) {
    odpovidacHesla() = std::move(o);
}

int dotaz(const QString& text, const QStringList& tlacitka, Ikona ikona, QWidget* rodic) {
    // Substituting one OK button guarantees a first and a last button for the default and escape
    // settings below.
    const QStringList t = tlacitka.isEmpty() ? QStringList{QStringLiteral("OK")} : tlacitka;
    if (odpovidac())
        return odpovidac()(ZaznamDotazu{text, t, ikona});
    // With no parent and no active window, the box has no parent.
    QMessageBox box(rodic ? rodic : QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Kavlin05"));
    // "\r" in the suite's messages is a line break.
    QString zobrazeny = text;
    zobrazeny.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(zobrazeny);
    switch (ikona) {
    case Ikona::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case Ikona::Varovani:
        box.setIcon(QMessageBox::Warning);
        break;
    case Ikona::Informace:
        box.setIcon(QMessageBox::Information);
        break;
    case Ikona::Otazka:
        box.setIcon(QMessageBox::Question);
        break;
    case Ikona::Zadna:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    QList<QPushButton*> tl;
    for (const QString& c : t)
        tl << box.addButton(c, QMessageBox::AcceptRole);
    box.setDefaultButton(tl.first());
    box.setEscapeButton(tl.last());
    box.exec();
    qsizetype i = tl.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // Closing without a button gives a null or unknown button and index −1, so the answer is the
    // last button. For example, with {"Ano","Ne"}, both clicking Ne and closing answer 2.
    return i < 0 ? static_cast<int>(t.size()) : static_cast<int>(i) + 1;
}

std::optional<QString> heslo(const QString& titulek, const QString& vyzva, bool skryte,
                             QWidget* rodic) {
    // The answerer receives only the prompt; the caption and echo mode are not passed.
    if (odpovidacHesla())
        return odpovidacHesla()(vyzva);
    QInputDialog d(rodic);
    d.setWindowTitle(titulek);
    d.setLabelText(vyzva);
    d.setTextEchoMode(skryte ? QLineEdit::Password : QLineEdit::Normal);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Zpět"));
    // Accepting empty text returns an empty string, not nullopt.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

QHBoxLayout* RadekOK(QDialog* d, bool vychozi) {
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    // The button is owned by d, but the returned layout has no parent until the caller adds it to
    // d's layout.
    auto* ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    if (vychozi)
        ok->setDefault(true);
    ok->setMinimumWidth(90);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    tlacitka->addWidget(ok);
    return tlacitka;
}
