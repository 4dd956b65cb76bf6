#include "tsmesip.h"

#include "dotaz.h"
#include "formaty.h"
#include "hodiny.h"
#include "kodovani.h"
#include "kurzor.h"
#include "nastavenismesi.h"
#include "paticka.h"
#include "protokol.h"
#include "provedskript.h"
#include "radkytisku.h"
#include "rozpis.h"
#include "stanice.h"
#include "tform6.h"
#include "transakce.h"
#include "tsmesim2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>

namespace {
const QColor Namornicka(0, 0, 128);
constexpr double PodNadpisem = 48;
constexpr double VyskaTitulu = 292;
constexpr double MemoY = 176;
constexpr double ZahlaviY = 270;
constexpr double CaraZahlaviY = 286;
} // namespace

TfTsmesiP::TfTsmesiP(StavProgramu& stav, Vysledek data, QString souborObalu)
    : m_stav(stav), m_data(std::move(data)), m_souborObalu(std::move(souborObalu)) {
    vytvorRozvrzeni();
}

QString TfTsmesiP::pole(const QString& jmeno) const {
    return m_data.text(m_sestava.zaznam(), jmeno);
}

void TfTsmesiP::vytvorRozvrzeni() {
    Sestava& s = m_sestava;
    s.nazev = QStringLiteral("Míchací protokol směsi - rozpis");
    s.orientace = QPageLayout::Portrait;
    s.okrajeMm = QMarginsF(10, 10, 10, 10);
    s.sloupcu = 1;
    const double W = s.plocha().width();

    s.priZacatku = [this] { zacatekBehu(); };
    s.pocetZaznamu = [this] { return m_data.pocetRadku(); };

    Pasmo h;
    h.vyska = 24;
    h.pridej(Text(QStringLiteral("QRLabelProtokol"), {0, 2, 70, 18}, P(10), Qt::AlignLeft,
                  QStringLiteral("Protokol")));
    h.pridej(Text(QStringLiteral("QRDBTextCisloH"), {70, 2, 200, 18}, P(10, true)));
    h.predTiskem = [this](Pasmo& b) {
        if (m_sestava.strana() == 1)
            return false;
        b.prvek(QStringLiteral("QRDBTextCisloH")).text = hlavicka(QStringLiteral("cislodokla"));
        return true;
    };
    s.hlavicka = std::move(h);

    Pasmo t;
    t.vyska = VyskaTitulu;
    t.pridej(Obrazek(QStringLiteral("QRImageLogo"), {0, 0, 0, 0}));
    Prvek nadpis = Text(QStringLiteral("QRLabelNadpis"), {0, 8, W, 34}, P(18, true),
                        Qt::AlignHCenter, QStringLiteral("Míchací protokol směsi"));
    nadpis.pismo.barva = Namornicka;
    t.pridej(nadpis);
    t.pridej(
        Text(QStringLiteral("QRDBTextCislo"), {W - 200, 0, 200, 22}, P(12, true), Qt::AlignRight));
    t.pridej(
        Text(QStringLiteral("QRLabelStredisko"), {W - 260, 24, 260, 17}, P(10), Qt::AlignRight));

    Prvek rozpis = Text(QStringLiteral("QRLabelRozpis"), {0, 52, 100, 32}, P(18, true),
                        Qt::AlignLeft, QStringLiteral("Rozpis"));
    rozpis.pismo.barva = Namornicka;
    t.pridej(rozpis);
    t.pridej(Text(QStringLiteral("QRDBTextVarianta"), {104, 54, W - 104, 30}, P(16, true)));

    const double xl = 84;
    auto popisek = [&](const char* jmeno, const char* text, double y, double sirka = 0) {
        t.pridej(Text(QLatin1String(jmeno), {0, y + 3, sirka > 0 ? sirka : xl - 4, 13}, P(8),
                      Qt::AlignLeft, QString::fromUtf8(text)));
    };
    popisek("QRLabelNazevSmesi", "Název směsi", 94);
    t.pridej(Text(QStringLiteral("QRLabelNazev"), {xl, 94, W - xl, 17}, P(10)));
    popisek("QRLabelPartie", "Číslo Partie", 114);
    t.pridej(Text(QStringLiteral("QRDBTextPartieT"), {xl, 114, 200, 17}, P(10, true)));
    popisek("QRLabelHmotnost", "Hmotnost", 134);
    t.pridej(Text(QStringLiteral("QRDBTextMnozstviT"), {xl, 134, 110, 17}, P(10), Qt::AlignRight));
    t.pridej(Text(QStringLiteral("QRDBTextMjT"), {xl + 114, 134, 40, 17}, P(10)));
    popisek("QRLabelDatumMichani", "Datum míchání směsi", 154, 120);
    t.pridej(Text(QStringLiteral("QRDBTextDatum"), {xl + 40, 154, 110, 17}, P(10)));

    popisek("QRLabelObaly", "Obaly", MemoY);
    popisek("QRLabelHmotBaleni", "Hmot.balení", MemoY + 14);
    popisek("QRLabelNavesky", "Návěsky", MemoY + 28);
    t.pridej(Memo(QStringLiteral("QRMemoObaly"), {xl, MemoY, W - xl, 82}, P(8),
                  /*zalamovat=*/false, /*roztahovat=*/true));

    const double yz = ZahlaviY;
    t.pridej(Text(QStringLiteral("QRLabelZPartie"), {0, yz, 120, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Partie")));
    t.pridej(Text(QStringLiteral("QRLabelZDruh"), {124, yz, 140, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Druh, odrůda")));
    t.pridej(Text(QStringLiteral("QRLabelZMnozstvi"), {286, yz, 200, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Použité množství")));
    t.pridej(Text(QStringLiteral("QRLabelZUlozeno"), {W - 160, yz, 160, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Uloženo")));
    t.pridej(Cara(QStringLiteral("QRShapeCaraZahlavi"), {0, CaraZahlaviY}, {W, CaraZahlaviY}));
    t.predTiskem = [this](Pasmo& b) { return titulPredTiskem(b); };
    s.titul = std::move(t);

    Pasmo d;
    d.vyska = 86;
    d.pridej(Text(QStringLiteral("QRDBTextPartie"), {0, 4, 232, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRExprLomeni"), {232, 4, 50, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRDBTextRozpis"), {286, 4, W - 286, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRLabelPopis"), {0, 32, W, 22}, P(14)));
    d.pridej(Text(QStringLiteral("QRDBTextUlozeno"), {0, 56, W, 26}, P(16, true), Qt::AlignRight));
    d.pridej(Cara(QStringLiteral("QRShapeCaraRadku"), {0, 85}, {W, 85}, 0.3));
    d.predTiskem = [this](Pasmo& b) { return detailPredTiskem(b); };
    s.detail = std::move(d);

    Pasmo su;
    su.vyska = 120;
    su.pridej(Cara(QStringLiteral("QRShapeCaraSouhrn"), {0, 4}, {W, 4}));
    su.pridej(Text(QStringLiteral("QRLabelVytisteno"), {0, 10, 56, 14}, P(8), Qt::AlignLeft,
                   QStringLiteral("Vytištěno:")));
    su.pridej(Text(QStringLiteral("QRSysDataCas"), {58, 10, 200, 14}, P(8)));
    const double tretina = W / 3;
    su.pridej(Text(QStringLiteral("QRLabelVystavil"), {0, 40, tretina - 8, 14}, P(8), Qt::AlignLeft,
                   QStringLiteral("Vystavil, razítko a podpis ")));
    su.pridej(Text(QStringLiteral("QRLabelPripravil"), {tretina, 40, tretina - 8, 14}, P(8),
                   Qt::AlignLeft, QStringLiteral("Připravil komponenty, podpis")));
    su.pridej(Text(QStringLiteral("QRLabelMichal"), {2 * tretina, 40, tretina, 14}, P(8),
                   Qt::AlignLeft, QStringLiteral("Pracovník, který míchal směs, podpis ")));
    su.predTiskem = [](Pasmo& b) {
        b.prvek(QStringLiteral("QRSysDataCas")).text =
            Hodiny::ted().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        return true;
    };
    s.souhrn = std::move(su);

    Pasmo pa;
    pa.vyska = 30;
    pa.pridej(Cara(QStringLiteral("QRShapeCaraPaticka"), {0, 4}, {W, 4}, 0.5));
    pa.pridej(Text(QStringLiteral("QRLabelImpresum"), {0, 9, W - 80, 12}, P(7)));
    Prvek znacka = Obrazek(QStringLiteral("QRImagePaticka"), {W - 60, 8, 60, 20}, ZnackaPaticky());
    znacka.prizpusobit = true;
    pa.pridej(znacka);
    pa.predTiskem = [this](Pasmo& b) {
        b.prvek(QStringLiteral("QRLabelImpresum")).text =
            QStringLiteral("Kavlin05 - směsi ") + VerzeProgramu() +
            QStringLiteral("   ·   rozpis ") + hlavicka(QStringLiteral("cislodokla")) +
            QStringLiteral("   ·   strana ") + QString::number(m_sestava.strana());
        return true;
    };
    s.paticka = std::move(pa);
}

void TfTsmesiP::zacatekBehu() {
    m_naKg = NastaveniSmesi(m_stav.adresarProgramu).naKg();
    Pasmo& t = *m_sestava.titul;
    Prvek& logo = t.prvek(QStringLiteral("QRImageLogo"));
    logo.obrazek =
        QFile::exists(QStringLiteral("logo.bmp")) ? QImage(QStringLiteral("logo.bmp")) : QImage();
    logo.misto.setSize(QSizeF(logo.obrazek.size()));
    Prvek& memo = t.prvek(QStringLiteral("QRMemoObaly"));
    const QStringList obaly = CtiSouborObalu(m_souborObalu);
    memo.text = obaly.join(QLatin1Char('\n'));
    memo.pismo.body = VelikostPismaObalu(static_cast<int>(obaly.size()));
}

bool TfTsmesiP::titulPredTiskem(Pasmo& b) {
    // Under a tall logo everything below the heading moves down with it.
    const QRectF logo = b.prvek(QStringLiteral("QRImageLogo")).misto;
    const double posun = logo.isEmpty() ? 0 : qMax(0.0, logo.bottom() + 4 - PodNadpisem);
    if (posun != m_posun) {
        for (Prvek& p : b.prvky)
            if (p.jmeno != QLatin1String("QRImageLogo") && p.misto.top() >= PodNadpisem + m_posun)
                p.misto.translate(0, posun - m_posun);
        m_posun = posun;
    }
    b.vyska = VyskaTitulu + posun;

    const bool maHlavicku = m_data.pocetRadku() > 0;
    b.prvek(QStringLiteral("QRDBTextCislo")).text = hlavicka(QStringLiteral("cislodokla"));
    b.prvek(QStringLiteral("QRLabelStredisko")).text =
        maHlavicku ? hlavicka(QStringLiteral("stredisko")) + QLatin1Char(' ') +
                         hlavicka(QStringLiteral("nazevstr"))
                   : QString();
    b.prvek(QStringLiteral("QRDBTextVarianta")).text = hlavicka(QStringLiteral("nazevosiva"));
    b.prvek(QStringLiteral("QRLabelNazev")).text =
        maHlavicku ? hlavicka(QStringLiteral("naz_dru")) + QLatin1Char(' ') +
                         hlavicka(QStringLiteral("naz_odru")) + QStringLiteral("  ") +
                         hlavicka(QStringLiteral("popis"))
                   : QString();
    b.prvek(QStringLiteral("QRDBTextPartieT")).text = hlavicka(QStringLiteral("partiecela"));
    const MnozstviTisku m = MnozstviProTisk(m_data.cislo(0, QStringLiteral("mnozstvi")),
                                            hlavicka(QStringLiteral("mj")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextMnozstviT")).text = maHlavicku ? m.mnozstvi : QString();
    b.prvek(QStringLiteral("QRDBTextMjT")).text = maHlavicku ? m.mj : QString();
    const QDate datum = m_data.datum(0, QStringLiteral("datum"));
    b.prvek(QStringLiteral("QRDBTextDatum")).text =
        datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    return true;
}

bool TfTsmesiP::detailPredTiskem(Pasmo& b) {
    // The mixture's own row carries the variant line, which the title prints.
    if (pole(QStringLiteral("smes")) == QLatin1String("1"))
        return false;
    const int r = m_sestava.zaznam();
    b.prvek(QStringLiteral("QRDBTextPartie")).text = pole(QStringLiteral("partiecela"));
    b.prvek(QStringLiteral("QRExprLomeni")).text =
        TextLomeni(pole(QStringLiteral("podnik")), pole(QStringLiteral("lomeni")));
    b.prvek(QStringLiteral("QRDBTextRozpis")).text = pole(QStringLiteral("nazevosiva"));
    b.prvek(QStringLiteral("QRLabelPopis")).text = PopisSlozky(
        pole(QStringLiteral("naz_dru")), pole(QStringLiteral("naz_odru")),
        pole(QStringLiteral("stupen")), pole(QStringLiteral("ZAHRPARTIE")),
        m_data.cislo(r, QStringLiteral("pr")), m_data.cislo(r, QStringLiteral("mnozstvi")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextUlozeno")).text = pole(QStringLiteral("ulozeno"));
    return true;
}

QString TabulkaRozpisu(const QString& cisloPC) {
    return JmenoTabulkyStanice(cisloPC, QStringLiteral("smesi") +
                                            QString::number(QCoreApplication::applicationPid()));
}

namespace {
void Chyba(const QString& text, QWidget* rodic) {
    dotaz(text, {QStringLiteral("OK")}, Ikona::Stop, rodic);
}

bool ZapisText(const QString& cesta, const QStringList& radky, QString* chyba) {
    QByteArray obsah;
    for (const QString& r : radky)
        obsah += DoCp1250Ztratove(r) + QByteArrayLiteral("\r\n");
    QSaveFile f(cesta);
    if (f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size() && f.commit())
        return true;
    *chyba = QStringLiteral("Nelze zapsat soubor ") + QDir::toNativeSeparators(cesta) +
             QStringLiteral(": ") + f.errorString();
    return false;
}
} // namespace

void udelejRozpis(StavProgramu& stav, const QString& cislodokla, const VariantaRozpisu& v,
                  QWidget* rodic) {
    QDir::setCurrent(stav.adresarProgramu);
    const QString souborObalu = SouborObaluProtokolu(stav);
    Relace& relace = stav.relace;
    Spojeni& s = relace.spojeni();
    std::optional<KurzorCekani> kurzor(std::in_place);

    // Dropped on every way out: a failed statement, a failed report, the preview closed.
    DocasnaTabulka tmp(s, TabulkaRozpisu(stav.CisloPC));
    const QString t = tmp.jmeno();

    // Nothing of the first round trip waits for an answer: the table is made, scaled and
    // read together with the packaging.
    QStringList prvni{QStringLiteral("DROP TABLE IF EXISTS ") + t,
                      QStringLiteral("create table ") + t + QLatin1Char('\n') +
                          DefiniceTabulkyRozpisu(cislodokla),
                      DotazObaluDokladu(cislodokla).join(QLatin1Char('\n'))};
    const QString prepocet = PrikazPrepoctu(t, v.varianta, v.celkem, v.davka, v.zbytek);
    if (!prepocet.isEmpty())
        prvni << prepocet;
    prvni << QStringLiteral("select * from ") + t + QStringLiteral("\n where smes = 0");
    QList<Vysledek> odpovedi;
    int chybny = -1;
    if (!s.provedVice(prvni, &chybny, nullptr, &odpovedi) || odpovedi.size() != prvni.size()) {
        kurzor.reset();
        Chyba(s.chyba(), rodic);
        return;
    }

    const Vysledek& obaly = odpovedi[2];
    QStringList radkyObalu;
    for (int i = 0; i < obaly.pocetRadku(); ++i)
        radkyObalu << RadekObalu(
            obaly.text(i, QStringLiteral("nazevosiva")), obaly.cislo(i, QStringLiteral("poceto")),
            obaly.cislo(i, QStringLiteral("vahao1kg")), obaly.text(i, QStringLiteral("navesky")));
    QString chyba;
    if (!ZapisSouborObalu(souborObalu, radkyObalu, &chyba)) {
        kurzor.reset();
        Chyba(chyba, rodic);
        return;
    }

    const Vysledek& slozky = odpovedi.last();
    QList<RadekSkriptu> radky;
    for (int i = 0; i < slozky.pocetRadku(); ++i)
        radky << RadekSkriptu{slozky.text(i, QStringLiteral("id")),
                              RadekRozpisu(slozky.cislo(i, QStringLiteral("vahao1")),
                                           slozky.cislo(i, QStringLiteral("mnozstvi")),
                                           stav.zakl_mj)};
    const QStringList skript =
        SkriptRozpisu(t, RadekVarianty(v.varianta, v.celkem, v.davka, v.pocet, v.zbytek), radky);
    if (!ZapisText(stav.adresarProgramu + QStringLiteral("asm.txt"), skript, &chyba)) {
        kurzor.reset();
        Chyba(chyba, rodic);
        return;
    }

    // The sheet's rows come back in the script's own round trip.
    relace.skript().vymaz();
    relace.skript().pridej(skript);
    QList<Vysledek> data;
    const bool ok = ProvedSkriptSHlasenim(
        relace, stav.pozadavekKonce, nullptr, {},
        {QStringLiteral("select * from ") + t + QStringLiteral("\n order by smes DESC,id")}, &data);
    relace.skript().vymaz();
    kurzor.reset();
    if (!ok)
        return;
    if (data.size() != 1) {
        Chyba(s.chyba(), rodic);
        return;
    }

    TfTsmesiP formular(stav, std::move(data[0]), souborObalu);
    {
        TForm6 nahled(stav, 43, cislodokla, formular.sestava(), rodic);
        nahled.Objednavka.clear();
        nahled.spust();
    }
    if (!tmp.zrus())
        Chyba(s.chyba(), rodic);
}
