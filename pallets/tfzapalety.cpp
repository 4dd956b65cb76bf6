/*
 * Plans the pallets of one lot and creates them. NactiKartu reads the lot's card and starts a
 * PlanPalet from its packages and package weight together with the header's quantity. The user
 * then changes the packages per pallet, the pallet count, the last pallet, the count of differing
 * pallets and each differing pallet's packages and weight. Each change passes through one plan
 * function, after which zobraz writes every field back from the plan. The flag m_zobrazuje stops
 * the change signals fired by zobraz itself. NactiKartu must succeed before the dialog is shown,
 * and Založení turns the plan into one script run in the session.
 */
#include "tfzapalety.h"

#include "radkycp1250.h"

#include "cp1250pole.h"
#include "dotaz.h"
#include "hodiny.h"
#include "kurzor.h"
#include "provedskript.h"
#include "stavprogramu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Read-only and out of the focus chain, so Tab skips it.
QLineEdit* jenCteni(QWidget* rodic, const QString& jmeno) {
    auto* e = new QLineEdit(rodic);
    e->setObjectName(jmeno);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A right-aligned spin box limited to od..po; without sipky it has no arrows and is typed only.
QSpinBox* cislo(QWidget* rodic, const QString& jmeno, int od, int po, bool sipky) {
    auto* s = new QSpinBox(rodic);
    s->setObjectName(jmeno);
    s->setRange(od, po);
    if (!sipky)
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumWidth(70);
    return s;
}

// Captions always sit in grid column 0.
void popisek(QWidget* rodic, QGridLayout* g, const QString& t, int radek) {
    g->addWidget(new QLabel(t, rodic), radek, 0);
}

// Colours the text through the palette.
void barvaTextu(QLineEdit* e, const QColor& c) {
    QPalette p = e->palette();
    p.setColor(QPalette::Text, c);
    e->setPalette(p);
}
} // namespace

// The builders share the row counter r, so each one continues below the previous one. No values
// are shown until NactiKartu calls zobraz.
TFzapalety::TFzapalety(StavProgramu& stav, const PartiePalet& partie, Desetinne mnozstvi,
                       const QString& mjHlavicky, QWidget* rodic)
    : QDialog(rodic), m_stav(stav), m_partie(partie), m_mnozstviHlavicky(mnozstvi),
      m_mjHlavicky(mjHlavicky) {
    setObjectName(QStringLiteral("TFzapalety"));
    setWindowTitle(QStringLiteral("Založení palet "));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    int r = 0;

    postavKartu(g, r);
    postavPocty(g, r);
    postavOdlisne(g, r);
    // Extra width goes to the last column, so the fields in columns 1 to 4 keep their natural
    // widths.
    g->setColumnStretch(5, 1);
    l->addStretch(1);
    auto* tl = new QHBoxLayout;
    m_zalozit = new QPushButton(QStringLiteral("Založení palet"), this);
    m_zalozit->setObjectName(QStringLiteral("suiButtonZalozit"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    tl->addStretch(1);
    tl->addWidget(m_zalozit);
    tl->addWidget(m_zpet);
    l->addLayout(tl);

    propoj();
    m_P->setFocus();
}

void TFzapalety::postavKartu(QGridLayout* g, int& r) {
    popisek(this, g, QStringLiteral("Druh"), r);
    m_druh = jenCteni(this, QStringLiteral("EditDruh"));
    HlidejCp1250(m_druh);
    g->addWidget(m_druh, r, 1, 1, 4);
    // Unlocks the kind and variety fields (suiButtonEClick); the texts typed there go into the
    // script.
    m_e = new QPushButton(QStringLiteral("E"), this);
    m_e->setObjectName(QStringLiteral("suiButtonE"));
    m_e->setToolTip(QStringLiteral("Povolí editaci druhu a odrůdy"));
    m_e->setFixedWidth(28);
    g->addWidget(m_e, r++, 5);
    popisek(this, g, QStringLiteral("Odrůda"), r);
    m_odruda = jenCteni(this, QStringLiteral("EditOdruda"));
    HlidejCp1250(m_odruda);
    g->addWidget(m_odruda, r++, 1, 1, 4);
    popisek(this, g, QStringLiteral("Partie"), r);
    m_partieText = jenCteni(this, QStringLiteral("EditPartie"));
    g->addWidget(m_partieText, r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Stupeň"), this), r, 3, Qt::AlignRight);
    m_stupen = jenCteni(this, QStringLiteral("EditStupen"));
    m_stupen->setMaximumWidth(60);
    g->addWidget(m_stupen, r++, 4);
    popisek(this, g, QStringLiteral("Počet obalů celkem"), r);
    m_obaluCelkem = jenCteni(this, QStringLiteral("EditObaluCelkem"));
    m_obaluCelkem->setAlignment(Qt::AlignRight);
    g->addWidget(m_obaluCelkem, r++, 1);
    popisek(this, g, QStringLiteral("Množství"), r);
    m_mnozstvi = jenCteni(this, QStringLiteral("EditMnozstvi"));
    m_mnozstvi->setAlignment(Qt::AlignRight);
    g->addWidget(m_mnozstvi, r++, 1, 1, 2);
}

void TFzapalety::postavPocty(QGridLayout* g, int& r) {
    popisek(this, g, QStringLiteral("Počet obalů na paletě"), r);
    m_P = cislo(this, QStringLiteral("SpinEditP"), 0, 999999, false);
    g->addWidget(m_P, r, 1);
    m_vahaP = new QLabel(this);
    m_vahaP->setObjectName(QStringLiteral("LabelVahaP"));
    g->addWidget(m_vahaP, r++, 2, 1, 4);
    popisek(this, g, QStringLiteral("Počet palet"), r);
    // Limited to MaxPalet and MaxOdlisnych, with arrows, unlike the package counts.
    m_N = cislo(this, QStringLiteral("SpinEditN"), 0, MaxPalet, true);
    g->addWidget(m_N, r++, 1);
    popisek(this, g, QStringLiteral("Počet obalů\nna poslední paletě"), r);
    // The last pallet takes what the others leave, which may even be less than nothing.
    m_L = cislo(this, QStringLiteral("SpinEditL"), -999999, 999999, false);
    g->addWidget(m_L, r, 1);
    m_vahaL = new QLabel(this);
    m_vahaL->setObjectName(QStringLiteral("LabelVahaL"));
    g->addWidget(m_vahaL, r++, 2, 1, 4);
    popisek(this, g, QStringLiteral("Počet odlišných palet"), r);
    m_M = cislo(this, QStringLiteral("SpinEditM"), 0, MaxOdlisnych, true);
    g->addWidget(m_M, r++, 1);
    popisek(this, g, QStringLiteral("Celkem"), r);
    m_celkem = jenCteni(this, QStringLiteral("EditCelkem"));
    m_celkem->setAlignment(Qt::AlignRight);
    QFont tucne = m_celkem->font();
    tucne.setBold(true);
    m_celkem->setFont(tucne);
    g->addWidget(m_celkem, r++, 1, 1, 2);
}

// The rows of the pallets that differ, hidden until their count asks for them.
void TFzapalety::postavOdlisne(QGridLayout* g, int& r) {
    // One row widget for each possible differing pallet. The label's minimum width is taken from
    // the packages-per-pallet caption plus 6 pixels. zobraz shows only the first M rows.
    for (int j = 0; j < MaxOdlisnych; ++j) {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("RadekOdlisne%1").arg(j + 1));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* p = new QLabel(QStringLiteral("Počet obalů\nna %1. odlišné paletě").arg(j + 1), w);
        p->setMinimumWidth(m_P->fontMetrics().horizontalAdvance(QStringLiteral("Počet obalů na "
                                                                               "paletě")) +
                           6);
        h->addWidget(p);
        m_O[j] = cislo(w, QStringLiteral("SpinEditO%1").arg(j + 1), 0, 999999, false);
        h->addWidget(m_O[j]);
        h->addWidget(new QLabel(QStringLiteral("x"), w));
        m_W[j] = new QLineEdit(w);
        m_W[j]->setObjectName(QStringLiteral("EditW%1").arg(j + 1));
        m_W[j]->setAlignment(Qt::AlignRight);
        m_W[j]->setMaximumWidth(90);
        h->addWidget(m_W[j]);
        m_vahaO[j] = new QLabel(w);
        m_vahaO[j]->setObjectName(QStringLiteral("LabelVahaO%1").arg(j + 1));
        h->addWidget(m_vahaO[j], 1);
        m_radkyO[j] = w;
        // Each row spans all six grid columns.
        g->addWidget(w, r++, 0, 1, 6);
        w->hide();
    }
}

void TFzapalety::propoj() {
    connect(m_e, &QPushButton::clicked, this, &TFzapalety::suiButtonEClick);
    connect(m_zalozit, &QPushButton::clicked, this, &TFzapalety::suiButtonZalozitClick);
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_P, &QSpinBox::valueChanged, this, &TFzapalety::zmenaP);
    connect(m_N, &QSpinBox::valueChanged, this, &TFzapalety::zmenaN);
    connect(m_L, &QSpinBox::valueChanged, this, &TFzapalety::zmenaL);
    connect(m_M, &QSpinBox::valueChanged, this, &TFzapalety::zmenaM);
    for (int j = 0; j < MaxOdlisnych; ++j) {
        // j is captured by value, so each row reports its own index; a change to either the count
        // or the weight recalculates that one pallet.
        connect(m_O[j], &QSpinBox::valueChanged, this, [this, j] { zmenaO(j); });
        connect(m_W[j], &QLineEdit::textChanged, this, [this, j] { zmenaO(j); });
    }
}

// The card is looked up by lot, fraction and centre, and the plan starts from the first result
// row. On a query error the message is shown and false returned, leaving the plan untouched.
bool TFzapalety::NactiKartu() {
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    {
        KurzorCekani kurzor;
        // The wait cursor ends before the error message is shown.
        if (!s.proved(SqlKartyPalet(m_partie.partiecela, m_partie.lomeni, m_partie.stredisko),
                      &v)) {
            dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
            return false;
        }
    }
    // A lot without a card has no packages: the red 0 says so.
    m_plan =
        ZacatekPlanu(v.cele(0, QStringLiteral("poceto1")), v.cislo(0, QStringLiteral("vahao1")),
                     m_mnozstviHlavicky, m_mjHlavicky, m_stav.zakl_mj);
    m_druh->setText(m_partie.naz_dru);
    m_odruda->setText(m_partie.naz_odru);
    m_partieText->setText(m_partie.partiecela + QStringLiteral(" / ") +
                          QString::number(m_partie.lomeni));
    m_stupen->setText(m_partie.stupen);
    m_obaluCelkem->setText(QString::number(m_plan.obaluCelkem));
    barvaTextu(m_obaluCelkem,
               m_plan.obaluCelkem == 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_mnozstvi->setText(TextVahy(m_plan.mnozstvi) + QLatin1Char(' ') + m_plan.mj);
    zobraz();
    return true;
}

// Every handler returns at once while zobraz runs. zobraz's setValue calls fire valueChanged, and
// without the guard they would call zobraz again from inside itself.
void TFzapalety::zmenaP() {
    if (m_zobrazuje)
        return;
    ZmenaNaPalete(m_plan, m_P->value());
    zobraz();
}

void TFzapalety::zmenaN() {
    if (m_zobrazuje)
        return;
    ZmenaPoctuPalet(m_plan, m_N->value());
    zobraz();
}

void TFzapalety::zmenaL() {
    if (m_zobrazuje)
        return;
    ZmenaPosledni(m_plan, m_L->value());
    zobraz();
}

void TFzapalety::zmenaM() {
    if (m_zobrazuje)
        return;
    ZmenaOdlisnych(m_plan, m_M->value());
    zobraz();
}

// The count and the weight of differing pallet j are passed to the plan together.
void TFzapalety::zmenaO(int j) {
    if (m_zobrazuje)
        return;
    // A weight being typed that is not a number yet counts as nothing.
    ZmenaOdlisne(m_plan, j, m_O[j]->value(),
                 Desetinne::zTextu(m_W[j]->text()).value_or(Desetinne()));
    zobraz();
}

// Raises the flag first and drops it last, so the handlers ignore every field set here. All values
// come from m_plan, so after any change the fields show what the plan made of it.
void TFzapalety::zobraz() {
    m_zobrazuje = true;
    const QString mj = QLatin1Char(' ') + m_plan.mj;
    const QString vaha =
        QStringLiteral("x  ") + TextVahy(m_plan.vaha) + mj + QStringLiteral("  =  ");
    // The plan's counts are narrowed to int for the spin boxes.
    m_P->setValue(static_cast<int>(m_plan.P));
    m_vahaP->setText(vaha + TextVahy(VahaStandardni(m_plan)) + mj);
    m_N->setValue(static_cast<int>(m_plan.N));
    m_L->setValue(static_cast<int>(m_plan.L));
    m_vahaL->setText(vaha + TextVahy(VahaPosledni(m_plan)) + mj);
    m_M->setValue(m_plan.M);
    for (int j = 0; j < MaxOdlisnych; ++j) {
        // Rows beyond M are hidden but still kept filled from the plan.
        m_radkyO[j]->setVisible(j < m_plan.M);
        m_O[j]->setValue(static_cast<int>(m_plan.O[j]));
        // The weight being typed stays as typed.
        if (Desetinne::zTextu(m_W[j]->text()).value_or(Desetinne()) != m_plan.W[j] ||
            m_W[j]->text().isEmpty())
            m_W[j]->setText(TextVahy(m_plan.W[j]));
        m_vahaO[j]->setText(m_plan.mj + QStringLiteral("  =  ") + TextVahy(VahaOdlisne(m_plan, j)) +
                            mj);
    }
    m_celkem->setText(TextVahy(Celkem(m_plan)) + mj);
    // Only shown: a plan that does not add up may still be created.
    barvaTextu(m_celkem, CelkemSouhlasi(m_plan) ? QColor(0, 128, 0) : QColor(Qt::red));
    // Rows were shown or hidden, so the dialog's size follows them.
    adjustSize();
    m_zobrazuje = false;
}

// The edited texts are read when the pallets are created.
void TFzapalety::suiButtonEClick() {
    for (QLineEdit* e : {m_druh, m_odruda}) {
        e->setReadOnly(false);
        e->setFocusPolicy(Qt::StrongFocus);
    }
    m_druh->setFocus();
}

// Continues only when the confirmation answers 1. The lot is copied so that edited kind and
// variety names reach the script without changing m_partie. The script is written to a.txt, loaded
// into the cleared session script and run. Success accepts the dialog; an unexpected failure
// rejects it. An expected failure, one marked ocekavana, leaves the dialog open.
void TFzapalety::suiButtonZalozitClick() {
    if (dotaz(OtazkaZalozeni(m_plan), {QStringLiteral("Založit"), QStringLiteral("Zpět")},
              Ikona::Otazka, this) != 1)
        return;
    PartiePalet partie = m_partie;
    partie.naz_dru = m_druh->text();
    partie.naz_odru = m_odruda->text();
    const QStringList skript = SkriptPalet(m_plan, partie, Hodiny::dnes());
    // A copy of what was sent, for whoever supports the workstation; nothing reads it.
    ZapisRadkyCp1250(QStringLiteral("a.txt"), skript);
    Relace& r = m_stav.relace;
    // Cleared first so that no earlier statements run with this script.
    r.skript().vymaz();
    r.skript().pridej(skript);
    bool ok = false;
    VysledekSkriptu v;
    {
        KurzorCekani kurzor;
        ok = ProvedSkriptSHlasenim(r, m_stav.pozadavekKonce, &v);
    }
    // Cleared whatever the outcome, so this script is not left in the session.
    r.skript().vymaz();
    // A database kept busy by other workstations has been said; the plan stays for a retry.
    if (ok)
        accept();
    else if (!v.ocekavana)
        reject();
}
