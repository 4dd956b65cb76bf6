#include "editordokladu.h"

#include "casceniku.h"
#include "dotaz.h"
#include "editorhlavicky.h"
#include "editorradku.h"
#include "kdejeskl.h"
#include "kdejesklokno.h"
#include "nastavenismesi.h"
#include "otevreni.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "prazdnedatum.h"
#include "radky.h"
#include "stavprogramu.h"
#include "strankaobalu.h"
#include "transakce.h"
#include "vyberceniku.h"
#include "vyberkaret.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A page of the editor scrolls rather than push the window past a small screen: its
// minimum size is not the window's.
QScrollArea* sRolovanim(QWidget* stranka) {
    auto* sa = new QScrollArea;
    sa->setObjectName(stranka->objectName() + QStringLiteral("Rolovani"));
    sa->setFrameShape(QFrame::NoFrame);
    sa->setWidgetResizable(true);
    sa->setFocusPolicy(Qt::NoFocus);
    sa->setWidget(stranka);
    return sa;
}
} // namespace

EditorDokladu::EditorDokladu(StavProgramu& stav, QWidget* rodic) : QWidget(rodic), m_stav(stav) {
    setObjectName(QStringLiteral("EditorDokladu"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    auto* horni = new QHBoxLayout;
    hlavni->addLayout(horni, 1);
    m_stranky = new QTabWidget(this);
    m_stranky->setObjectName(QStringLiteral("suiPageControl1"));
    horni->addWidget(m_stranky, 1);

    // The page "Směs": header fields on the left, the lines below.
    auto* smes = new QWidget(m_stranky);
    smes->setObjectName(QStringLiteral("StrankaSmes"));
    auto* ls = new QVBoxLayout(smes);
    m_hlavicka = new EditorHlavicky(m_stav, obalKarty, OdeslanoUKZUZ, smes);
    ls->addWidget(m_hlavicka);
    m_radky = new EditorRadku(m_stav, m_hlavicka->procenta(), m_hlavicka->celkem(), smes);
    ls->addWidget(m_radky, 1);
    connect(m_hlavicka, &EditorHlavicky::procentaZmenena, m_radky, &EditorRadku::nastavProcenta);
    connect(m_hlavicka, &EditorHlavicky::datumOdmitnuto, this,
            [this] { m_stranky->setCurrentIndex(0); });
    connect(m_radky, &EditorRadku::hlavickaZmenena, m_hlavicka, &EditorHlavicky::zobraz);
    connect(m_radky, &EditorRadku::radekOtevren, this,
            [this](bool otevren) { m_zapsat->setEnabled(!otevren && StavZapisu < 9); });
    m_stranky->addTab(sRolovanim(smes), QStringLiteral("Směs"));

    m_obaly = new StrankaObalu(m_stav, m_stranky);
    connect(m_obaly, &StrankaObalu::upravujeRadek, this, [this](bool ano) {
        m_zapsat->setEnabled(!ano && StavZapisu < 9);
        m_zpet->setEnabled(!ano);
    });
    m_stranky->addTab(sRolovanim(m_obaly), QStringLiteral("Obaly nově"));

    // The pickers come after the pages, and the document's buttons last, in the Tab order too.
    vytvorVybery(horni);
    vytvorTlacitka(hlavni);
    connect(qApp, &QApplication::focusChanged, this, &EditorDokladu::fokusZmenen);
    // A field reached by the keyboard is scrolled into view on a small screen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novy) {
        if (!novy || !m_stranky->isAncestorOf(novy))
            return;
        if (auto* sa = qobject_cast<QScrollArea*>(m_stranky->currentWidget());
            sa && sa->widget() && sa->widget()->isAncestorOf(novy))
            sa->ensureWidgetVisible(novy, 4, 4);
    });
}

void EditorDokladu::vytvorVybery(QHBoxLayout* horni) {
    // The stock-card picker: a side panel at the right, open while a line takes a card.
    m_vyberKaret = new VyberKaret(m_stav, this);
    m_vyberKaret->hide();
    horni->addWidget(m_vyberKaret, 1);
    m_radky->nastavVyberKaret(m_vyberKaret);
    // The price-list picker for the mixture's variety.
    m_vyberCeniku = new VyberCeniku(m_stav, this);
    m_vyberCeniku->hide();
    horni->addWidget(m_vyberCeniku);
    connect(m_hlavicka, &EditorHlavicky::vyberOdrudy, this, [this] {
        if (m_tabulky && !RezimEditoru.isEmpty())
            m_vyberCeniku->otevri(0);
    });
    connect(m_vyberCeniku, &VyberCeniku::zpet, m_hlavicka, &EditorHlavicky::fokusNaOdrudu);
    connect(m_vyberCeniku, &VyberCeniku::prevzit, m_hlavicka, &EditorHlavicky::prevezmiCenik);
}

void EditorDokladu::vytvorTlacitka(QVBoxLayout* hlavni) {
    auto* tl = new QHBoxLayout;
    m_potvrzena = new QCheckBox(QStringLiteral("Potvrzená SM"), this);
    m_potvrzena->setObjectName(QStringLiteral("suiCheckBoxPotvrzena"));
    m_zapsat = new QPushButton(QStringLiteral("Zapsat"), this);
    m_zapsat->setObjectName(QStringLiteral("suiButton15"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButton16"));
    m_obaly->nastavZpetDokladu(m_zpet);
    m_zapsat->setToolTip(QStringLiteral("Zápis dokladu do databáze"));
    tl->addStretch(1);
    tl->addWidget(m_potvrzena);
    tl->addSpacing(20);
    tl->addWidget(m_zapsat);
    tl->addWidget(m_zpet);
    hlavni->addLayout(tl);
    connect(m_zpet, &QPushButton::clicked, this, [this] { emit zavreno(Zpet()); });
    connect(m_zapsat, &QPushButton::clicked, this, &EditorDokladu::suiButton15Click);
}

EditorDokladu::~EditorDokladu() {
    // A focus change while the children are torn down must not reach a half-gone editor.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void EditorDokladu::nastavPracovniTabulky(PracovniTabulky* t) {
    m_tabulky = t;
    m_hlavicka->nastavPracovniTabulky(t);
    m_radky->nastavPracovniTabulky(t);
}

void EditorDokladu::nastavPotvrzovani(bool povoleno) {
    m_potvrzovat = povoleno;
    m_potvrzena->setEnabled(povoleno);
}

void EditorDokladu::vymazObalKarty() {
    const QDate d = obalKarty.datumrozho;
    obalKarty = ObalKarty();
    // The ULČ date keeps its value, normalised.
    obalKarty.datumrozho = DatumNeboPrazdne(d);
}

bool EditorDokladu::NovyDoklad() {
    if (!m_tabulky)
        return false;
    OdeslanoUKZUZ = QDateTime(QDate(1911, 11, 11), QTime(0, 0));
    RezimEditoru = QStringLiteral("N");
    m_vyberKaret->model()->vyprazdni();
    if (!m_tabulky->novyDoklad(m_stav.PaletyStrediska, m_stav.stredisko)) {
        dotaz(m_tabulky->chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    vymazObalKarty();
    return OtevriDoklad();
}

bool EditorDokladu::nactiObalKarty(const QString& partiecela, qint64 lomeni) {
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    if (!s.proved(SqlObalKarty(partiecela, lomeni, m_stav.stredisko).join(QLatin1Char('\n')), &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    obalKarty = ObalKarty();
    if (v.pocetRadku() > 0) {
        obalKarty.mnomenkla1 = v.text(0, QStringLiteral("mnomenkla1"));
        obalKarty.mo1 = v.text(0, QStringLiteral("mo1"));
        obalKarty.vahaobalu = v.cislo(0, QStringLiteral("vahaobalu"));
        obalKarty.ek1 = v.text(0, QStringLiteral("ek1"));
        obalKarty.vahao1 = v.cislo(0, QStringLiteral("vahao1"));
        obalKarty.poceto1 = v.cele(0, QStringLiteral("poceto1"));
        obalKarty.navesky = v.text(0, QStringLiteral("navesky"));
        const QDate d = v.datum(0, QStringLiteral("DATUMROZHO"));
        obalKarty.datumrozho = d.isValid() ? d : PrazdneDatum();
    }
    return true;
}

bool EditorDokladu::OtevriOpravu(const QString& cislodokla, const QDateTime& slonaukzuz,
                                 const QString& nc) {
    // A refused opening leaves the editor closed, whatever step refused it.
    const bool otevreno = otevriOpravu(cislodokla, slonaukzuz, nc);
    if (!otevreno)
        RezimEditoru.clear();
    return otevreno;
}

void EditorDokladu::nactiRozlozeniKaret(const QString& soubor) {
    m_vyberKaret->nactiRozlozeni(soubor);
}

void EditorDokladu::ulozRozlozeniKaret(const QString& soubor) const {
    m_vyberKaret->ulozRozlozeni(soubor);
}

bool EditorDokladu::otevriOpravu(const QString& cislodokla, const QDateTime& slonaukzuz,
                                 const QString& ncRadku) {
    if (!m_tabulky)
        return false;
    m_stav.ZapisSled(101);
    StavZapisu = 0;
    if (cislodokla.isEmpty())
        return false;
    Spojeni& s = m_stav.relace.spojeni();
    auto chybaSql = [&] {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    };
    Vysledek hlav;
    if (!s.proved(SqlHlavickyOpravy(cislodokla, m_stav.PaletyStrediska, m_stav.stredisko), &hlav))
        return chybaSql();
    if (hlav.pocetRadku() == 0) {
        // Corrected or deleted at another workstation since the list was built.
        dotaz(QStringLiteral("Doklad %1 již v databázi není (byl mezitím opraven nebo smazán na "
                             "jiném pracovišti).\r"
                             "Seznam dokladů bude obnoven.")
                  .arg(cislodokla),
              {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // A text the connection cannot carry would come back as "?" at the posting; nothing has
    // been read into the work tables yet, so the refusal leaves everything as it was.
    const QString mimo = hlav.text(0, QStringLiteral("mimocp1250"));
    if (!mimo.isEmpty()) {
        dotaz(ZpravaDokladMimoCp1250(cislodokla, SloupceMimoCp1250Dokladu(mimo)),
              {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    m_zapsat->setEnabled(true);
    const Zauctovani z = StavZauctovani(hlav.text(0, QStringLiteral("datumzauct")));
    if (z != Zauctovani::Ne) {
        dotaz(ZpravaZauctovani(z), {QStringLiteral("OK")},
              z == Zauctovani::Zauctovan ? Ikona::Stop : Ikona::Informace);
        m_zapsat->setEnabled(false);
        StavZapisu = 9;
    }
    m_stav.ZapisSled(102);
    OdeslanoUKZUZ = slonaukzuz;
    const Desetinne ncDokladu = Desetinne::zTextuNeboNula(ncRadku);
    m_potvrzena->setChecked(!ncDokladu.jeNula());
    m_stav.ZapisSled(103);

    const QString partiecela = hlav.text(0, QStringLiteral("partiecela"));
    const qint64 lomeni = hlav.cele(0, QStringLiteral("lomeni"));
    if (!KdeJeSkl(m_stav, partiecela, lomeni))
        return false;
    // The lot's movements live in this workstation's scratch table only for this check:
    // dropped on every way out, a failed read among them.
    DocasnaTabulka tabulkaPohybu(s, JmenoTabulkyPohybu(m_stav.CisloPC));
    Vysledek pohyby;
    if (!s.proved(QStringLiteral("select * from ") + tabulkaPohybu.jmeno(), &pohyby))
        return chybaSql();
    QVector<PohybPartie> p;
    for (int i = 0; i < pohyby.pocetRadku(); ++i)
        p.push_back(
            {pohyby.text(i, QStringLiteral("doklad")), pohyby.text(i, QStringLiteral("cislodokla")),
             pohyby.text(i, QStringLiteral("datumzauct")), pohyby.cislo(i, QStringLiteral("nc"))});
    const KontrolaOpravy k = KontrolaPohybu(p, m_stav.SM_JAKNC, ncDokladu, StavZapisu);
    StavZapisu = k.StavZapisu;
    for (const QString& zprava : k.zpravy)
        dotaz(zprava, {QStringLiteral("Zpět")}, Ikona::Stop);
    if (!k.zpravy.isEmpty())
        m_zapsat->setEnabled(false);
    m_stav.ZapisSled(104);
    if (!tabulkaPohybu.zrus())
        return chybaSql();
    m_stav.ZapisSled(105);

    RezimEditoru = QStringLiteral("O");
    m_vyberKaret->model()->vyprazdni();
    m_tabulky->zavriVse();
    m_stav.ZapisSled(106);
    auto selhani = [&] {
        dotaz(m_tabulky->chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        m_tabulky->zavriVse();
        return false;
    };
    if (!m_tabulky->nactiRadkyDokladu(s, cislodokla))
        return selhani();
    // The rows may have changed between the two reads; an editor without its header
    // would be half-filled.
    if (m_tabulky->hlavicka().pocet() == 0) {
        dotaz(QStringLiteral("Doklad %1 již v databázi není (byl mezitím opraven nebo smazán na "
                             "jiném pracovišti).")
                  .arg(cislodokla),
              {QStringLiteral("OK")}, Ikona::Stop);
        m_tabulky->zavriVse();
        return false;
    }
    m_tabulky->hlavicka().prvni();
    PuvodniPartie = m_tabulky->hlavicka().text(PoleSmesi::PARTIECELA);
    PuvodniLomeni = static_cast<int>(m_tabulky->hlavicka().cele(PoleSmesi::LOMENI));
    m_stav.ZapisSled(107);
    m_stav.ZapisSled(108);
    if (!m_tabulky->nactiObalyDokladu(s, cislodokla))
        return selhani();
    m_stav.ZapisSled(109);
    if (m_stav.PaletyStrediska && !m_tabulky->nactiPaletyDokladu(s, cislodokla))
        return selhani();
    m_stav.ZapisSled(110);
    if (!nactiObalKarty(partiecela, lomeni))
        return false;
    const bool ok = OtevriDoklad();
    m_stav.ZapisSled(121);
    return ok;
}

bool EditorDokladu::OtevriDoklad() {
    // The ULČ is generated at posting with this setting, so it is not typed.
    m_hlavicka->ukazUlc(!NastaveniSmesi(m_stav.adresarProgramu).mpDoUlc());
    {
        QSignalBlocker b(m_vyberKaret->iNeuznane());
        m_vyberKaret->iNeuznane()->setChecked(false);
        m_vyberKaret->iNeuznane()->setStyleSheet(QString());
    }
    ObnovCasCeniku(m_stav.relace.spojeni(), m_stav.CasCeniku);
    NactiSkl();
    m_radky->otevri();
    m_obaly->otevri(m_tabulky, &obalKarty);
    m_stranky->setCurrentIndex(0);
    m_hlavicka->zamkniPartii(StavZapisu == 1);
    // The price follows the lines as they are now: a document posted unconfirmed carries
    // NC 0, and confirming it without touching a line must still give it its price.
    CenaDoHlavicky(m_tabulky->radky(), m_tabulky->hlavicka(), m_stav.SM_vyrobky);
    m_hlavicka->zobraz();
    m_potvrzena->setEnabled(m_potvrzovat);
    m_hlavicka->fokusNaDatum();
    return true;
}

void EditorDokladu::NactiSkl() {
    m_vyberKaret->NactiSkl();
}

QString EditorDokladu::Zpet() {
    m_radky->zavri();
    QString pamatovany;
    if (m_tabulky && m_tabulky->hlavicka().jeOtevrena() && m_zapsat->isEnabled())
        pamatovany = m_tabulky->hlavicka().text(PoleSmesi::CISLODOKLA);
    if (m_tabulky)
        m_tabulky->zavriVse();
    m_obaly->zavri();
    m_zapsat->setEnabled(true);
    StavZapisu = 0;
    m_hlavicka->zamkniPartii(false);
    m_potvrzena->setChecked(false);
    RezimEditoru.clear();
    return pamatovany;
}

bool EditorDokladu::kontrolaPole(QWidget* w) {
    if (!m_tabulky || RezimEditoru.isEmpty())
        return true;
    if (m_hlavicka->isAncestorOf(w))
        return m_hlavicka->kontrolaPole(w);
    return m_radky->kontrolaPole(w);
}

void EditorDokladu::fokusZmenen(QWidget* stary, QWidget* novy) {
    if (m_kontroluje || !stary || !isAncestorOf(stary))
        return;
    // The checks give way to "Zpět" of the document, and the line's own field to the
    // buttons that open its pickers or leave the line.
    if (novy == m_zpet)
        return;
    if (m_radky->bezKontroly(stary, novy))
        return;
    m_kontroluje = true;
    const bool ok = kontrolaPole(stary);
    m_kontroluje = false;
    if (!ok)
        QTimer::singleShot(0, stary, [stary] { stary->setFocus(); });
}

void EditorDokladu::nastavVyberPalet(VyberPalet v) {
    m_radky->nastavVyberPalet(std::move(v));
}
