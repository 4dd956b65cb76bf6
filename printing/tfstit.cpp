/*
 * Asks how many sample labels to print (1–6) and at which of four places on the sheet printing
 * starts. The four places are unlabelled radio buttons laid out two by two. "Tisk" accepts and
 * "Zpět" rejects. The count is restored from settings section "TFstit" when the dialog is built
 * and saved on every close. The starting place is not stored and starts at top left each time.
 */
#include "tfstit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFstit::TFstit(const IniSoubor& ini, QWidget* rodic)
    : QDialog(rodic), m_ulozene(ini, QStringLiteral("TFstit")) {
    setObjectName(QStringLiteral("TFstit"));
    setWindowTitle(QStringLiteral("  Tisk štítků na vzorky"));
    auto* hlavni = new QVBoxLayout(this);

    auto* radek = new QHBoxLayout;
    m_pocet = new QSpinBox(this);
    m_pocet->setObjectName(QStringLiteral("SpinEdit1"));
    // QSpinBox clamps to this range, so a stored count outside 1–6 is brought back within it when
    // restored.
    m_pocet->setRange(1, 6);
    m_pocet->setValue(1);
    auto* popisek = new QLabel(QStringLiteral("Počet štítků"), this);
    popisek->setBuddy(m_pocet);
    radek->addWidget(popisek);
    radek->addWidget(m_pocet);
    radek->addStretch(1);
    hlavni->addLayout(radek);

    // The four places as they lie on the sheet; the buttons carry no text.
    auto* skupina = new QGroupBox(QStringLiteral("  Začátek tisku  "), this);
    skupina->setObjectName(QStringLiteral("RadioGroup1"));
    auto* mrizka = new QGridLayout(skupina);
    mrizka->setHorizontalSpacing(40);
    mrizka->setVerticalSpacing(24);
    m_zacatek = new QButtonGroup(this);
    for (int misto = 1; misto <= 4; ++misto) {
        auto* b = new QRadioButton(skupina);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(misto));
        b->setToolTip(QStringList{QStringLiteral("vlevo nahoře"), QStringLiteral("vpravo nahoře"),
                                  QStringLiteral("vlevo dole"),
                                  QStringLiteral("vpravo dole")}[misto - 1]);
        // Each button's id is its place number, which zacatek() reads back through checkedId().
        m_zacatek->addButton(b, misto);
        // Row (misto−1)/2 and column (misto−1)%2 place, for example, place 3 at row 1, column 0:
        // bottom left.
        mrizka->addWidget(b, (misto - 1) / 2, (misto - 1) % 2, Qt::AlignCenter);
    }
    // One button is always checked at the start, so checkedId() normally yields a place number.
    m_zacatek->button(1)->setChecked(true);
    hlavni->addWidget(skupina);

    auto* tlacitka = new QHBoxLayout;
    auto* tisk = new QPushButton(QStringLiteral("Tisk"), this);
    tisk->setObjectName(QStringLiteral("suiButtonTisk"));
    tisk->setDefault(true);
    auto* zpet = new QPushButton(QStringLiteral("Zpět"), this);
    zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    tlacitka->addStretch(1);
    tlacitka->addWidget(tisk);
    tlacitka->addWidget(zpet);
    hlavni->addLayout(tlacitka);
    connect(tisk, &QPushButton::clicked, this, &QDialog::accept);
    connect(zpet, &QPushButton::clicked, this, &QDialog::reject);

    // The spin box must be registered before obnov(), which writes the stored "Value" into it.
    m_ulozene.pridej(m_pocet, "value", QStringLiteral("Value"));
    m_ulozene.obnov();
}

TFstit::~TFstit() = default;

int TFstit::pocet() const {
    return m_pocet->value();
}

int TFstit::zacatek() const {
    // checkedId() gives −1 when no button is checked; qBound turns that into place 1.
    return qBound(1, m_zacatek->checkedId(), 4);
}

void TFstit::done(int r) {
    // accept, reject and closing the window all pass through done(), so the count is saved however
    // the dialog ends.
    m_ulozene.uloz();
    QDialog::done(r);
}
