/*
 * Lets the user pick one of a list of saved texts, add texts with "+" and "Zapsat", and remove the
 * selected one with "-". UlozTexty loads the list from "<pole>.txt", runs the dialog and writes
 * the list back afterwards, whether it was accepted or not. Additions and deletions are therefore
 * kept even when the dialog is closed. A text is returned only when the dialog was accepted with
 * an item selected.
 */
#include "tftextuloz.h"

#include "dotaz.h"
#include "stitky.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TftextUloz::TftextUloz(const QStringList& texty, QWidget* rodic) : QDialog(rodic) {
    setObjectName(QStringLiteral("TftextUloz"));
    setWindowTitle(QStringLiteral("Uložené texty"));
    auto* hlavni = new QVBoxLayout(this);
    m_seznam = new QListWidget(this);
    m_seznam->setObjectName(QStringLiteral("ListBox1"));
    m_seznam->addItems(texty);
    hlavni->addWidget(m_seznam, 1);

    auto* tlacitka = new QHBoxLayout;
    auto tlacitko = [this, tlacitka](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        tlacitka->addWidget(b);
        return b;
    };
    QPushButton* plus = tlacitko("ButtonPlus", QStringLiteral("+"));
    QPushButton* minus = tlacitko("ButtonMinus", QStringLiteral("-"));
    tlacitka->addStretch(1);
    QPushButton* ok = tlacitko("ButtonOK", QStringLiteral("OK"));
    plus->setAutoDefault(false);
    minus->setAutoDefault(false);
    // OK is the default button; "+" and "-" are not auto-default, so Enter confirms the selection
    // rather than adding or removing a text.
    ok->setDefault(true);
    hlavni->addLayout(tlacitka);

    // The row for a new text, hidden until "+".
    m_radekNovy = new QWidget(this);
    m_radekNovy->setObjectName(QStringLiteral("PanelNovy"));
    auto* radek = new QHBoxLayout(m_radekNovy);
    radek->setContentsMargins(0, 0, 0, 0);
    m_novy = new QLineEdit(m_radekNovy);
    m_novy->setObjectName(QStringLiteral("Edit1"));
    auto* zapsat = new QPushButton(QStringLiteral("Zapsat"), m_radekNovy);
    zapsat->setObjectName(QStringLiteral("ButtonZapsat"));
    zapsat->setAutoDefault(false);
    auto* zpet = new QPushButton(QStringLiteral("Zpět"), m_radekNovy);
    zpet->setObjectName(QStringLiteral("ButtonZpet"));
    zpet->setAutoDefault(false);
    radek->addWidget(m_novy, 1);
    radek->addWidget(zapsat);
    radek->addWidget(zpet);
    hlavni->addWidget(m_radekNovy);
    m_radekNovy->hide();

    connect(plus, &QPushButton::clicked, this, &TftextUloz::ButtonPlusClick);
    connect(minus, &QPushButton::clicked, this, &TftextUloz::ButtonMinusClick);
    connect(ok, &QPushButton::clicked, this, &TftextUloz::ButtonOKClick);
    connect(zapsat, &QPushButton::clicked, this, &TftextUloz::ButtonZapsatClick);
    // "Zpět" only hides the row; any typed text stays in the box for the next "+".
    connect(zpet, &QPushButton::clicked, m_radekNovy, &QWidget::hide);
    resize(360, 300);
}

TftextUloz::~TftextUloz() = default;

QStringList TftextUloz::texty() const {
    QStringList t;
    for (int i = 0; i < m_seznam->count(); ++i)
        t << m_seznam->item(i)->text();
    return t;
}

std::optional<QString> TftextUloz::vybrany() const {
    const QListWidgetItem* i = m_seznam->currentItem();
    // An item can be current without being selected, for example after a ctrl-click; such an item
    // counts as no choice.
    if (!i || !i->isSelected())
        return std::nullopt;
    return i->text();
}

void TftextUloz::ButtonPlusClick() {
    m_radekNovy->show();
    m_novy->setFocus();
}

void TftextUloz::ButtonMinusClick() {
    // The same rule as vybrany(): only a selected current item is removed. takeItem detaches it
    // from the list, and delete frees it.
    if (QListWidgetItem* i = m_seznam->currentItem(); i && i->isSelected())
        delete m_seznam->takeItem(m_seznam->row(i));
}

void TftextUloz::ButtonZapsatClick() {
    // The text is added exactly as typed, so an empty text or a duplicate is added too.
    m_seznam->addItem(m_novy->text());
    m_novy->clear();
    m_radekNovy->hide();
}

void TftextUloz::ButtonOKClick() {
    // The warning only informs. The dialog is accepted anyway, and UlozTexty then returns no text.
    if (!vybrany())
        dotaz(QStringLiteral("Není vybrán text."), {QStringLiteral("OK")}, Ikona::Varovani, this);
    accept();
}

std::optional<QString> UlozTexty(const QString& pole, QWidget* rodic) {
    const QString soubor = pole + QStringLiteral(".txt");
    TftextUloz dialog(NactiUlozeneTexty(soubor), rodic);
    const bool potvrzeno = dialog.exec() == QDialog::Accepted;
    // Closing the window rejects the dialog, which gives no text even with an item selected.
    std::optional<QString> vysledek = potvrzeno ? dialog.vybrany() : std::nullopt;
    QString chyba;
    // The list is written after every run, accepted or not; a write error is shown, but the choice
    // is still returned.
    if (!ZapisUlozeneTexty(soubor, dialog.texty(), &chyba))
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, rodic);
    return vysledek;
}
