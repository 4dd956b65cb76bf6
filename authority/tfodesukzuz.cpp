/*
 * Runs a modal dialog that checks a document's mixing protocol request, writes it to smes.xml in
 * the program directory, runs an external sender program there and records the sending through the
 * database connection once the sender's response is accepted. The constructor builds the findings
 * list, the status label and three buttons, clears earlier sme*.xml files, runs a command for the
 * document and shows the check of a freshly assembled request. suiButtonOdeslatClick writes the
 * templates, assembles the request again, asks before sending when the check found something, and
 * sets the sent flag only after both the response and the database record succeed. The destructor
 * clears sme*.xml again, and OdesliProtokolUKZUZ wraps all this in exec and returns that flag.
 */
#include "tfodesukzuz.h"

#include "dotaz.h"
#include "kontrolaukzuz.h"
#include "kurzor.h"
#include "maleoperace.h"
#include "podkladyukzuz.h"
#include "soubory.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

TFodesUKZUZ::TFodesUKZUZ(StavProgramu& stav, const AdresarovyServer& adresar,
                         const QString& cislodokla, bool rezimTisku, QWidget* rodic)
    : QDialog(rodic), m_stav(stav), m_adresar(adresar), m_cislo(cislodokla),
      m_adr(stav.adresarProgramu), m_rezimTisku(rezimTisku) {
    setObjectName(QStringLiteral("TFodesUKZUZ"));
    setWindowTitle(QStringLiteral("Odeslání míchacího protokolu na ÚKZÚZ"));
    // The trailing slash lets every later path be built as m_adr plus a file name; an empty
    // directory stays empty, so those names stay relative to the working directory.
    if (!m_adr.isEmpty() && !m_adr.endsWith(QLatin1Char('/')))
        m_adr += QLatin1Char('/');
    auto* l = new QVBoxLayout(this);
    auto* nadpis = new QLabel(QStringLiteral("Míchací protokol dokladu %1").arg(cislodokla), this);
    QFont f = nadpis->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    nadpis->setFont(f);
    l->addWidget(nadpis);

    auto* kontrola = new QGroupBox(QStringLiteral("Kontrola před odesláním"), this);
    auto* lk = new QVBoxLayout(kontrola);
    m_seznamNalezu = new QListWidget(kontrola);
    m_seznamNalezu->setObjectName(QStringLiteral("ListNalezu"));
    m_seznamNalezu->setWordWrap(true);
    m_seznamNalezu->setMinimumSize(560, 140);
    lk->addWidget(m_seznamNalezu);
    l->addWidget(kontrola, 1);

    m_stavText = new QLabel(this);
    m_stavText->setObjectName(QStringLiteral("LabelStav"));
    m_stavText->setWordWrap(true);
    l->addWidget(m_stavText);

    auto* tl = new QHBoxLayout;
    m_odeslat = new QPushButton(QStringLiteral("Odeslat protokol na ÚKZÚZ"), this);
    m_odeslat->setObjectName(QStringLiteral("suiButtonOdeslat"));
    m_chyba = new QPushButton(QStringLiteral("Chyba při odeslání"), this);
    m_chyba->setObjectName(QStringLiteral("suiButtonChyba"));
    // Enabled only after a failed send, because its handler hands smeout.xml, the sender's
    // response, to SpustProgram.
    m_chyba->setEnabled(false);
    m_zpet = new QPushButton(QStringLiteral("Zpět - Neodeslat "), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    // With autoDefault off, Enter in the dialog presses none of the three buttons, so no send
    // starts by accident.
    for (QPushButton* b : {m_odeslat, m_chyba, m_zpet}) {
        b->setAutoDefault(false);
        tl->addWidget(b);
    }
    l->addLayout(tl);
    connect(m_odeslat, &QPushButton::clicked, this, &TFodesUKZUZ::suiButtonOdeslatClick);
    connect(m_chyba, &QPushButton::clicked, this, &TFodesUKZUZ::suiButtonChybaClick);
    // Zpět only rejects, so exec returns with m_odeslano untouched.
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);

    // Old templates, request and response of an earlier run never count for this one.
    SmazSoubory(m_adr + QStringLiteral("sme*.xml"));
    KurzorCekani kurzor;
    Spojeni& s = m_stav.relace.spojeni();
    // A failed command is only reported; the check below still runs and the dialog opens anyway.
    if (!s.proved(PrikazObnovyUlc(m_cislo)))
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
    QString chyba;
    // With no request, the findings list is empty and the error is shown instead; with a request,
    // the error passed on is empty.
    const std::optional<QString> text = pozadavek(&chyba);
    ukazNalezy(text ? KontrolaPredOdeslanim(*text) : QStringList(), text ? QString() : chyba);
}

TFodesUKZUZ::~TFodesUKZUZ() {
    SmazSoubory(m_adr + QStringLiteral("sme*.xml"));
}

// Assembles the request from the current database state on every call and rereads smesi.ini each
// time, so settings changed after opening take effect at sending.
std::optional<QString> TFodesUKZUZ::pozadavek(QString* chyba) {
    return PripravPozadavek(m_stav.relace.spojeni(), m_adresar, m_cislo,
                            NastaveniUkzuz::zIni(IniSoubor(m_adr + QStringLiteral("smesi.ini"))),
                            m_stav.zakl_mj, chyba);
}

// Three cases: an error replaces the findings, an empty list shows the all-clear line, otherwise
// one red line per finding; the status text is set only in the last case.
void TFodesUKZUZ::ukazNalezy(const QStringList& nalezy, const QString& chyba) {
    m_nalezy = nalezy;
    m_seznamNalezu->clear();
    m_stavText->clear();
    if (!chyba.isEmpty()) {
        // nalezy() is therefore non-empty whenever the request cannot be built, even though no
        // check ran.
        m_nalezy = {chyba};
        auto* i = new QListWidgetItem(QStringLiteral("Protokol nelze sestavit: ") + chyba);
        i->setForeground(QColor(176, 0, 0));
        m_seznamNalezu->addItem(i);
        return;
    }
    if (nalezy.isEmpty()) {
        auto* i =
            new QListWidgetItem(QStringLiteral("Bez nálezů: protokol má vše, co ÚKZÚZ vyžaduje."));
        i->setForeground(QColor(0, 110, 0));
        m_seznamNalezu->addItem(i);
        return;
    }
    for (const QString& n : nalezy) {
        auto* i = new QListWidgetItem(QStringLiteral("• ") + n);
        i->setForeground(QColor(176, 0, 0));
        m_seznamNalezu->addItem(i);
    }
    m_stavText->setText(QStringLiteral("ÚKZÚZ protokol s těmito nálezy nejspíš nepřijme; "
                                       "odeslat jej lze i tak."));
}

void TFodesUKZUZ::suiButtonOdeslatClick() {
    QString chyba;
    std::optional<QString> text;
    {
        KurzorCekani kurzor;
        // A failed template write stops before the request is assembled again and leaves the list
        // as it was; the cursor block ends before any message box.
        if (!ZapisSablony(m_adr, &chyba)) {
            dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, this);
            return;
        }
        text = pozadavek(&chyba);
    }
    if (!text) {
        ukazNalezy({}, chyba);
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, this);
        return;
    }
    // The findings are shown first; with any findings, any answer but 1 from the question below
    // stops the send before a file is written.
    const QStringList nalezy = KontrolaPredOdeslanim(*text);
    ukazNalezy(nalezy);
    // The authority decides; the user only learns beforehand what it will likely refuse.
    if (!nalezy.isEmpty() &&
        dotaz(QStringLiteral("Kontrola před odesláním našla:\n\n") +
                  nalezy.join(QLatin1Char('\n')) +
                  QStringLiteral("\n\nÚKZÚZ protokol nejspíš nepřijme. Odeslat přesto?"),
              {QStringLiteral("Odeslat"), QStringLiteral("Zpět")}, Ikona::Otazka, this) != 1)
        return;

    // QSaveFile writes to a temporary file that commit moves into place, so a failed open, write
    // or commit leaves any previous smes.xml as it was.
    QSaveFile f(m_adr + QStringLiteral("smes.xml"));
    if (!f.open(QIODevice::WriteOnly) || f.write(PozadavekKUlozeni(*text)) < 0 || !f.commit()) {
        dotaz(QStringLiteral("Soubor smes.xml nelze zapsat: ") + f.errorString(),
              {QStringLiteral("OK")}, Ikona::Stop, this);
        return;
    }
    const NastaveniUkzuz n = NastaveniUkzuz::zIni(IniSoubor(m_adr + QStringLiteral("smesi.ini")));
    // Earlier error files and the old response are removed first, so a stale smeout.xml can never
    // be read as this run's acceptance.
    SmazSoubory(m_adr + QStringLiteral("chybaxml/*.xml"));
    QFile::remove(m_adr + QStringLiteral("smeout.xml"));
    m_stavText->setText(QStringLiteral("Protokol se odesílá…"));
    const bool spusten = spustOdesilatele(n.heslo);

    QFile odpoved(m_adr + QStringLiteral("smeout.xml"));
    // Acceptance needs all three: the sender started, smeout.xml opened, and OdpovedPrijata
    // confirming it against the identifier built from the ICO and the document number.
    const bool prijato = spusten && odpoved.open(QIODevice::ReadOnly) &&
                         OdpovedPrijata(odpoved.readAll(), IdentifikatorPozadavku(n.ico, m_cislo));
    if (!prijato) {
        m_chyba->setEnabled(true);
        m_stavText->setText(spusten ? QStringLiteral("ÚKZÚZ protokol nepřijal.")
                                    : QStringLiteral("Odesílací program %1 nelze spustit.")
                                          .arg(QString::fromLatin1(ProgramOdesilatele)));
        return;
    }
    Spojeni& s = m_stav.relace.spojeni();
    // Accepted by the authority but not recorded: m_odeslano stays false, so OdesliProtokolUKZUZ
    // reports the protocol as not sent.
    if (!s.proved(PrikazOdeslano(m_cislo))) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
        m_stavText->setText(QStringLiteral("ÚKZÚZ protokol přijal, ale přijetí nelze zapsat."));
        return;
    }
    m_odeslano = true;
    m_chyba->setEnabled(false);
    m_zpet->setText(QStringLiteral("ODESLÁNO - zpět"));
    m_stavText->setText(QStringLiteral("ÚKZÚZ protokol přijal."));
    // In print mode the dialog closes itself; otherwise the user leaves through the renamed Zpět
    // button.
    if (m_rezimTisku)
        accept();
}

// The sender is looked for in the program directory first, then through NajdiProgram; with neither
// found it returns false without disabling the window.
bool TFodesUKZUZ::spustOdesilatele(const QString& heslo) {
    const QString jmeno = QString::fromLatin1(ProgramOdesilatele);
    QString program = m_adr + jmeno;
    if (!QFileInfo(program).isFile())
        program = NajdiProgram(jmeno);
    if (program.isEmpty())
        return false;
    KurzorCekani kurzor;
    // The window stays painted but takes no second click while the sender runs.
    setEnabled(false);
    const bool ok = SpustProces(program, ArgumentyOdesilatele(heslo), true, m_adr);
    setEnabled(true);
    return ok;
}

void TFodesUKZUZ::suiButtonChybaClick() {
    SpustProgram(m_adr + QStringLiteral("smeout.xml"));
}

// The dialog lives on the stack, so its destructor, which removes sme*.xml, runs only after the
// result has been read.
bool OdesliProtokolUKZUZ(StavProgramu& stav, const AdresarovyServer& adresar,
                         const QString& cislodokla, bool predTiskem, QWidget* rodic) {
    TFodesUKZUZ d(stav, adresar, cislodokla, predTiskem, rodic);
    d.exec();
    return d.odeslano();
}
