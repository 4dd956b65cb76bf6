/*
 * Shows the "Rozpis" dialog for one mixture document and prints its breakdown sheet. The dialog
 * shows the document number, its name, the total in kg as CelkemKg gives it, and the stored amount
 * in its own unit. The user types the mixer batch; each change runs SpoctiDavky to get the number
 * of whole batches and the remainder, and keeps both. Each of the three print buttons stores its
 * variant (1, 2 or 3) and passes the total, batch, count and remainder to the free function
 * udelejRozpis. The dialog stays open after a print, until "Zpět".
 */
#include "tfrozpis.h"

#include "formaty.h"
#include "rozpis.h"
#include "tsmesip.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A zero amount gives an empty text, so a zero total or remainder leaves its label blank rather
// than showing 0.
QString TextMnozstviRozpisu(Desetinne hodnota) {
    return hodnota.jeNula() ? QString() : TextMaskou(hodnota, QStringLiteral("### ### ### ##0.##"));
}

// A zero count also stays blank; any other count is grouped by thousands, with no decimals.
QString TextPoctuRozpisu(qint64 pocet) {
    return pocet == 0 ? QString()
                      : TextMaskou(Desetinne::zCeleho(pocet), QStringLiteral("### ### ##0"));
}

TFrozpis::TFrozpis(StavProgramu& stav, const QString& cislodokla, const QString& nazevosiva,
                   Desetinne mnozstvi, const QString& mj, QWidget* rodic)
    : QDialog(rodic), m_stav(stav), m_cislo(cislodokla),
      m_celkem(CelkemKg(mnozstvi, stav.zakl_mj)) {
    setObjectName(QStringLiteral("TFrozpis"));
    setWindowTitle(QStringLiteral("Rozpis"));
    auto* mriz = new QGridLayout;
    auto popisek = [this](const QString& text) { return new QLabel(text, this); };
    auto hodnota = [this](const QString& jmeno, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(jmeno);
        return l;
    };
    mriz->addWidget(popisek(QStringLiteral("Číslo dokladu")), 0, 0);
    auto* cislo = hodnota(QStringLiteral("LabelCislo"), cislodokla);
    QFont tucne = cislo->font();
    tucne.setBold(true);
    cislo->setFont(tucne);
    mriz->addWidget(cislo, 0, 1);
    mriz->addWidget(hodnota(QStringLiteral("LabelNazev"), nazevosiva), 0, 2, 1, 3);

    mriz->addWidget(popisek(QStringLiteral("Celkové množství")), 1, 0);
    auto* celkem = hodnota(QStringLiteral("LabelCelkem"), TextMnozstviRozpisu(m_celkem));
    celkem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    celkem->setFont(tucne);
    mriz->addWidget(celkem, 1, 1);
    mriz->addWidget(popisek(QStringLiteral("kg")), 1, 2);
    // The amount as stored, in its own unit, stands next to the kg total so both can be compared.
    mriz->addWidget(hodnota(QStringLiteral("LabelUlozeno"),
                            QStringLiteral("=  ") + TextProsty(mnozstvi) + QLatin1Char(' ') + mj),
                    1, 3, 1, 2);

    mriz->addWidget(popisek(QStringLiteral("Dávka do míchačky")), 2, 0);
    m_davka = new QDoubleSpinBox(this);
    m_davka->setObjectName(QStringLiteral("EditDavka"));
    m_davka->setDecimals(2);
    // Batches of 0 up to 999 999 999.99 kg are accepted; with no spin buttons the value can only
    // be typed.
    m_davka->setRange(0, 999999999.99);
    m_davka->setGroupSeparatorShown(true);
    m_davka->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_davka->setAlignment(Qt::AlignRight);
    mriz->addWidget(m_davka, 2, 1);
    mriz->addWidget(popisek(QStringLiteral("kg")), 2, 2);
    mriz->addWidget(popisek(QStringLiteral("x")), 2, 3);
    m_pocetText = hodnota(QStringLiteral("LabelPocet"));
    m_pocetText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps the count column wide enough when its text is empty.
    m_pocetText->setMinimumWidth(50);
    auto* pocet = new QHBoxLayout;
    pocet->addWidget(m_pocetText);
    pocet->addWidget(popisek(QStringLiteral("počet")));
    mriz->addLayout(pocet, 2, 4);

    mriz->addWidget(popisek(QStringLiteral("Zbytek")), 3, 0);
    m_zbytekText = hodnota(QStringLiteral("LabelZbytek"));
    m_zbytekText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mriz->addWidget(m_zbytekText, 3, 1);
    mriz->addWidget(popisek(QStringLiteral("kg")), 3, 2);

    QHBoxLayout* tlacitka = postavTlacitka();

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(mriz);
    hlavni->addSpacing(8);
    hlavni->addLayout(tlacitka);

    // The signal is connected before setValue, so a change of value recomputes the labels at once.
    connect(m_davka, &QDoubleSpinBox::valueChanged, this, &TFrozpis::EditDavkaChange);
    m_davka->setValue(m_celkem.naDouble());
    // With a zero total, setValue(0) leaves the value unchanged and emits nothing, so this call is
    // what fills the count and remainder labels.
    EditDavkaChange();
}

// The three prints and "Zpět" in a row.
QHBoxLayout* TFrozpis::postavTlacitka() {
    auto* tlacitka = new QHBoxLayout;
    auto tlacitko = [this, tlacitka](const QString& jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(jmeno);
        // Without auto-default, pressing Enter in the batch box does not press one of these
        // buttons and start a print.
        b->setAutoDefault(false);
        tlacitka->addWidget(b);
        return b;
    };
    connect(tlacitko(QStringLiteral("suiButtonCelkem"), QStringLiteral("Celkem")),
            &QPushButton::clicked, this, [this] { tiskni(1); });
    connect(tlacitko(QStringLiteral("suiButtonMichacka"), QStringLiteral("Míchačka")),
            &QPushButton::clicked, this, [this] { tiskni(2); });
    connect(tlacitko(QStringLiteral("suiButtonZbytek"), QStringLiteral("Zbytek")),
            &QPushButton::clicked, this, [this] { tiskni(3); });
    tlacitka->addStretch();
    connect(tlacitko(QStringLiteral("suiButtonZpet"), QStringLiteral("Zpět")),
            &QPushButton::clicked, this, &QDialog::reject);
    return tlacitka;
}

// value() is a double; formatting it to two decimals first means 1250.5 becomes "1250.50", and a
// value such as 0.1, which a double cannot hold exactly, is read as exactly 0.10.
Desetinne TFrozpis::davka() const {
    // The box holds two decimals; its text form carries them exactly.
    return Desetinne::zTextuNeboNula(QString::number(m_davka->value(), 'f', 2));
}

void TFrozpis::EditDavkaChange() {
    // Count and remainder are kept in members, so a print uses the figures currently shown.
    const Davky d = SpoctiDavky(m_celkem, davka());
    m_pocet = d.pocet;
    m_zbytek = d.zbytek;
    m_pocetText->setText(TextPoctuRozpisu(m_pocet));
    m_zbytekText->setText(TextMnozstviRozpisu(m_zbytek));
}

void TFrozpis::tiskni(int varianta) {
    // The variant must be stored before udelejRozpis, which reads it from m_tag; when udelejRozpis
    // is called without a button press, it prints variant 1.
    m_tag = varianta;
    udelejRozpis();
}

void TFrozpis::udelejRozpis() {
    VariantaRozpisu v;
    v.varianta = m_tag;
    v.celkem = m_celkem;
    v.davka = davka();
    v.pocet = m_pocet;
    v.zbytek = m_zbytek;
    ::udelejRozpis(m_stav, m_cislo, v, this);
}
