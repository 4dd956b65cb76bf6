/*
 * Edits and prints the pallet label for one lot, and exports a lot's pallets to an external label
 * program. TFstitpal copies the lot's stock card into a newly created DBF work table and shows its
 * fields for editing. It recomputes the total weight from the package count and the weight. On
 * "Tisk" it writes the edited values back to that record, builds a TTiskStitP from them and
 * previews it. TTiskStitP lays out a one-record landscape report with five centred text lines and
 * a footer holding the lot's bar code. TiskStitkuPalety queries the card and runs the dialog;
 * TiskStitkuPalet fills the KOTR table from a query and then starts kotr.exe.
 */
#include "tfstitpal.h"

#include "carovykod.h"
#include "dotaz.h"
#include "formaty.h"
#include "kurzor.h"
#include "maleoperace.h"
#include "pracovnitabulky.h"
#include "prostynahled.h"
#include "stitky.h"
#include "tftextuloz.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TTiskStitP::TTiskStitP(DataStitkuPalety data) : m_data(std::move(data)) {
    Sestava& s = m_sestava;
    s.nazev = QStringLiteral("Štítek na paletu");
    s.orientace = QPageLayout::Landscape;
    s.okrajeMm = QMarginsF(10, 10, 10, 10);
    // Every text line spans the full printable width, so Qt::AlignHCenter centres it on the page.
    const double sirka = s.plocha().width();

    Pasmo d;
    d.vyska = MmNaJednotky(158);
    struct Radek {
        const char* jmeno;
        double nahore;
        double body;
        QString text;
    };
    // Each line gives its element name, its top in mm, its font size in points and its text.
    const Radek radky[] = {
        {"QRDBTextDruh", 5, 48, m_data.nazDru},        {"QRDBTextOdruda", 34, 60, m_data.nazOdru},
        {"QRDBTextPartie", 71, 60, m_data.partiecela}, {"QRDBTextPopis", 108, 48, m_data.radekVahy},
        {"QRDBTextSidlo", 139, 32, m_data.sidlo},
    };
    for (const Radek& r : radky)
        d.pridej(Text(QString::fromLatin1(r.jmeno),
                      QRectF(0, MmNaJednotky(r.nahore), sirka, r.body * 96 / 72 * 1.25), P(r.body),
                      Qt::AlignHCenter, r.text));
    s.detail = std::move(d);
    // A report of one record, so the detail band prints exactly once.
    s.pocetZaznamu = [] { return 1; };

    // The bar code of "0" and the lot's digits, height 25, without digits, horizontal.
    KresliCarovyKod(TextKoduPalety(m_data.partiecela), m_kod, 25, false, QStringLiteral("H"));
    Pasmo p;
    p.vyska = MmNaJednotky(24);
    Prvek kod = Obrazek(QStringLiteral("QRImageKod"),
                        QRectF(0, 0, MmNaJednotky(179), MmNaJednotky(21)), m_kod);
    kod.prizpusobit = true;
    kod.ostre = true;
    p.pridej(kod);
    s.paticka = std::move(p);
}

TFstitpal::TFstitpal(const Vysledek& karta, const QString& cesta, QWidget* rodic) : QDialog(rodic) {
    setObjectName(QStringLiteral("TFstitpal"));
    setWindowTitle(QStringLiteral("Tisk štítku na paletu"));

    // The steps run in order and stop at the first failure, keeping the table's error text. A card
    // with no row leaves the appended record blank. The dialog is built even after a failure;
    // pripraven() and chyba() let the caller refuse to show it.
    if (!m_tabulka.vytvor(cesta, karta) || !m_tabulka.pridej() ||
        (!karta.prazdny() && !m_tabulka.kopirujRadek(karta, 0)) || !m_tabulka.uloz())
        m_chyba = m_tabulka.chyba();

    auto* hlavni = new QVBoxLayout(this);
    auto* mrizka = new QGridLayout;
    hlavni->addLayout(mrizka);
    postavPole(mrizka);

    auto* tlacitka = new QHBoxLayout;
    auto* tisk = new QPushButton(QStringLiteral("Tisk"), this);
    tisk->setObjectName(QStringLiteral("suiButtonTisk"));
    // Neither button is auto-default, so pressing Enter in a field does not start a print or close
    // the dialog.
    tisk->setAutoDefault(false);
    auto* zpet = new QPushButton(QStringLiteral("Zpět"), this);
    zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    zpet->setAutoDefault(false);
    tlacitka->addStretch(1);
    tlacitka->addWidget(tisk);
    tlacitka->addWidget(zpet);
    hlavni->addLayout(tlacitka);

    connect(tisk, &QPushButton::clicked, this, &TFstitpal::suiButtonTiskClick);
    connect(zpet, &QPushButton::clicked, this, &QDialog::reject);
    // The label's weight line is built anew at every print.
    prepoctiCelkem();
}

QLineEdit* TFstitpal::novePole(const QString& jmeno, int sirka) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("DBEdit_") + jmeno);
    // Character columns limit the edit to the column's length. nastavPole relies on that limit to
    // cut texts; other columns keep QLineEdit's default limit.
    const int i = m_tabulka.indexPole(jmeno);
    if (i >= 0) {
        const DefinicePole& d = m_tabulka.pole()[i];
        if (d.typ == TypDbf::Znak)
            e->setMaxLength(d.delka);
    }
    if (sirka > 0)
        e->setFixedWidth(sirka);
    // When the work table did not open, every field starts empty.
    e->setText(m_tabulka.jeOtevrena() ? m_tabulka.text(jmeno) : QString());
    // The hash is keyed by the lower-case names given here; the "T" buttons pass upper-case names,
    // so nastavPole lowers them before the lookup.
    m_pole.insert(jmeno, e);
    return e;
}

QPushButton* TFstitpal::tlacitkoTextu(const QString& jmenoPole) {
    auto* b = new QPushButton(QStringLiteral("T"), this);
    b->setObjectName(QStringLiteral("ButtonT_") + jmenoPole);
    b->setToolTip(QStringLiteral("Uložené texty"));
    b->setFixedWidth(28);
    b->setAutoDefault(false);
    // The upper-case column name is used both to find the saved-texts file ("NAZ_DRU.txt" and so
    // on) and, lower-cased, to find the field.
    connect(b, &QPushButton::clicked, this, [this, jmenoPole] { vyberText(jmenoPole); });
    return b;
}

// The card's fields row by row, in the order the Tab key walks them.
void TFstitpal::postavPole(QGridLayout* mrizka) {
    auto popisek = [this](const QString& text) { return new QLabel(text, this); };

    mrizka->addWidget(popisek(QStringLiteral("Druh")), 0, 0);
    mrizka->addWidget(novePole(QStringLiteral("naz_dru"), 0), 0, 1, 1, 6);
    mrizka->addWidget(tlacitkoTextu(QStringLiteral("NAZ_DRU")), 0, 7);
    mrizka->addWidget(popisek(QStringLiteral("Odrůda")), 1, 0);
    mrizka->addWidget(novePole(QStringLiteral("naz_odru"), 0), 1, 1, 1, 6);
    mrizka->addWidget(tlacitkoTextu(QStringLiteral("NAZ_ODRU")), 1, 7);
    mrizka->addWidget(popisek(QStringLiteral("Partie")), 2, 0);
    mrizka->addWidget(novePole(QStringLiteral("partiecela"), 0), 2, 1, 1, 6);

    // The card's unit is read once and shown twice: after the weight and after the total.
    const QString mj = m_tabulka.jeOtevrena() ? m_tabulka.text(QStringLiteral("mj")) : QString();
    mrizka->addWidget(popisek(QStringLiteral("Počet obalů")), 3, 0);
    QLineEdit* pocet = novePole(QStringLiteral("poceto1"), 70);
    // The numeric fields are shown through TextProsty, replacing the raw column text novePole put
    // in.
    pocet->setText(TextProsty(m_tabulka.cislo(QStringLiteral("poceto1"))));
    mrizka->addWidget(pocet, 3, 1);
    mrizka->addWidget(popisek(QStringLiteral("x")), 3, 2);
    QLineEdit* vaha = novePole(QStringLiteral("vahao1"), 70);
    vaha->setText(TextProsty(m_tabulka.cislo(QStringLiteral("vahao1"))));
    mrizka->addWidget(vaha, 3, 3);
    m_mj1 = popisek(mj);
    mrizka->addWidget(m_mj1, 3, 4);
    auto* rovno = new QHBoxLayout;
    rovno->addWidget(popisek(QStringLiteral("=")));
    m_celkem = popisek(QString());
    m_celkem->setObjectName(QStringLiteral("DBTextSmesi"));
    m_celkem->setMinimumWidth(60);
    m_celkem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rovno->addWidget(m_celkem);
    m_mj2 = popisek(mj);
    rovno->addWidget(m_mj2);
    mrizka->addLayout(rovno, 3, 5, 1, 2);

    mrizka->addWidget(popisek(QStringLiteral("Popis")), 4, 0);
    mrizka->addWidget(novePole(QStringLiteral("sidlo"), 0), 4, 1, 1, 6);
    mrizka->addWidget(tlacitkoTextu(QStringLiteral("SIDLO")), 4, 7);

    mrizka->addWidget(popisek(QStringLiteral("Počet štítků")), 5, 0);
    m_kopii = new QSpinBox(this);
    m_kopii->setObjectName(QStringLiteral("SpinEditKopii"));
    m_kopii->setRange(1, 6);
    m_kopii->setValue(1);
    mrizka->addWidget(m_kopii, 5, 1);
    // The total is refreshed when editing of the count or the weight finishes, not on every
    // keystroke.
    connect(pocet, &QLineEdit::editingFinished, this, &TFstitpal::prepoctiCelkem);
    connect(vaha, &QLineEdit::editingFinished, this, &TFstitpal::prepoctiCelkem);
}

TFstitpal::~TFstitpal() {
    // Closes the work table explicitly when the dialog goes away.
    m_tabulka.zavri();
}

void TFstitpal::prepoctiCelkem() {
    const Desetinne pocet = Desetinne::zTextuNeboNula(m_pole[QStringLiteral("poceto1")]->text());
    const Desetinne vaha = Desetinne::zTextuNeboNula(m_pole[QStringLiteral("vahao1")]->text());
    // The total is kept in m_soucet so that a print stores and prints exactly the figure shown.
    m_soucet = CelkemPalety(pocet, vaha);
    m_celkem->setText(TextProsty(m_soucet));
}

void TFstitpal::nastavPole(const QString& jmeno, const QString& text) {
    // A name with no field is ignored. The text is cut to the field's maximum length, which for
    // character columns is the column width.
    if (QLineEdit* e = m_pole.value(jmeno.toLower()))
        e->setText(text.left(e->maxLength()));
}

void TFstitpal::vyberText(const QString& jmenoPole) {
    // When UlozTexty returns no text, the field is left unchanged.
    if (const std::optional<QString> t = UlozTexty(jmenoPole, this))
        nastavPole(jmenoPole, *t);
}

void TFstitpal::suiButtonTiskClick() {
    // Recomputed first, so the stored and printed total matches the current texts even if no
    // editingFinished has fired.
    prepoctiCelkem();
    const Desetinne pocet = Desetinne::zTextuNeboNula(m_pole[QStringLiteral("poceto1")]->text());
    const Desetinne vaha = Desetinne::zTextuNeboNula(m_pole[QStringLiteral("vahao1")]->text());
    DataStitkuPalety d;
    d.nazDru = m_pole[QStringLiteral("naz_dru")]->text();
    d.nazOdru = m_pole[QStringLiteral("naz_odru")]->text();
    d.partiecela = m_pole[QStringLiteral("partiecela")]->text();
    d.sidlo = m_pole[QStringLiteral("sidlo")]->text();
    d.radekVahy = RadekVahyPalety(pocet, vaha, m_mj1->text(), m_soucet);
    // The record keeps what was printed: the texts, the total in `smesi` and the weight
    // line in `popis`.
    if (m_tabulka.jeOtevrena()) {
        // Every column is written within one edit. ok stops the chain at the first failing step,
        // so later columns are not touched after an error.
        bool ok = m_tabulka.uprav();
        for (const QString& j : {QStringLiteral("naz_dru"), QStringLiteral("naz_odru"),
                                 QStringLiteral("partiecela"), QStringLiteral("sidlo")})
            ok = ok && m_tabulka.nastavText(j, m_pole[j]->text(), true);
        ok = ok && m_tabulka.nastavCislo(QStringLiteral("poceto1"), pocet) &&
             m_tabulka.nastavCislo(QStringLiteral("vahao1"), vaha) &&
             m_tabulka.nastavCislo(QStringLiteral("smesi"), m_soucet) &&
             m_tabulka.nastavText(QStringLiteral("popis"), d.radekVahy, true) && m_tabulka.uloz();
        // On failure the edit is dropped with zrus() and the error is shown. Nothing is previewed
        // and m_posledni keeps the previous label.
        if (!ok) {
            const QString chyba = m_tabulka.chyba();
            m_tabulka.zrus();
            dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, this);
            return;
        }
    }
    // Recorded only once the record is written, or when there is no table to write.
    m_posledni = d;
    // The label object is local to this click; its report is used only while UkazNahled runs.
    TTiskStitP stitek(d);
    UkazNahled(stitek.sestava(), QStringLiteral("Štítek na paletu"), m_kopii->value(), this);
}

void TiskStitkuPalety(StavProgramu& stav, const QString& partiecela, const QString& lomeni,
                      QWidget* rodic) {
    Spojeni& s = stav.relace.spojeni();
    Vysledek karta;
    {
        // The wait cursor is shown only during the query; its scope ends before any message box.
        KurzorCekani kurzor;
        if (!s.proved(DotazKartyPalety(partiecela, lomeni, stav.stredisko), &karta)) {
            dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, rodic);
            return;
        }
    }
    // Creates the data directory if it is missing, so the work table can be created inside it.
    QDir().mkpath(stav.adresarProgramu + QStringLiteral("data"));
    TFstitpal dialog(
        karta, stav.adresarProgramu + QStringLiteral("data/") + QLatin1String(SouborStitkuPalety),
        rodic);
    // When the work table could not be made, the reason is shown and the dialog is never run.
    if (!dialog.pripraven()) {
        dotaz(dialog.chyba(), {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    dialog.exec();
}

void TiskStitkuPalet(StavProgramu& stav, const QString& druh, const QString& partiecela,
                     qint64 lomeni, const QString& stredisko, QWidget* rodic) {
    QString chyba;
    {
        KurzorCekani kurzor;
        TabulkaDbf kotr;
        Vysledek palety;
        Spojeni& s = stav.relace.spojeni();
        // Each step runs only if the previous one succeeded, and chyba keeps the first error.
        bool ok = PripravKotr(stav.adresarProgramu + QStringLiteral("data"), kotr, &chyba);
        if (ok && !s.proved(DotazPaletKotr(druh, partiecela, lomeni, stredisko), &palety)) {
            chyba = s.chyba();
            ok = false;
        }
        if (ok)
            ZapisPaletyDoKotr(kotr, palety, &chyba);
        // The table is closed in every case. A close error is reported only when nothing failed
        // before, so the first error wins.
        if (!kotr.zavri() && chyba.isEmpty())
            chyba = kotr.chyba();
    }
    if (!chyba.isEmpty()) {
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    // The label program prints on its own; a program that cannot be started is not
    // reported.
    SpustProces(QStringLiteral("kotr.exe /TS"), true);
}
