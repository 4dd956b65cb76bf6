/*
 * Lists the ULČ components of one document and turns their stored protocols into PDF files. A
 * double-click on a copy cell writes that one protocol to dok.pdf and opens it. Tisk všech and the
 * e-mail button write each listed protocol into data/ as a numbered file, join them with pdftk,
 * then open or mail the result. KontrolaUlcKomponent builds the dialog and runs it only when
 * nacti's query succeeded. The e-mail button is enabled only while the address passes LzeOdeslat.
 */
#include "tfkontfa.h"

#include "dotaz.h"
#include "hodiny.h"
#include "ini.h"
#include "kurzor.h"
#include "maleoperace.h"
#include "modelvysledku.h"
#include "mrizka.h"
#include "posta.h"
#include "stavprogramu.h"
#include "ulckomponent.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Both the grid's column for the copy's ULČ number and the column under which the protocol query
// returns that number.
const QLatin1String PoleKopie("cislodokladu");

bool ZapisSoubor(const QString& cesta, const QByteArray& obsah, QWidget* rodic) {
    // The old file is removed first. A write counts only when every byte was written and flushed,
    // so a short write reports failure.
    QFile::remove(cesta);
    QFile f(cesta);
    if (f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size() && f.flush())
        return true;
    dotaz(QStringLiteral("Nelze zapsat soubor \"%1\".\r%2").arg(cesta, f.errorString()),
          {QStringLiteral("OK")}, Ikona::Stop, rodic);
    return false;
}
} // namespace

void KontrolaUlcKomponent(StavProgramu& stav, const QString& cislodokla, QWidget* rodic) {
    TFkontFa okno(stav, cislodokla, rodic);
    if (okno.nacti())
        okno.exec();
}

TFkontFa::TFkontFa(StavProgramu& stav, const QString& cislodokla, QWidget* rodic)
    : QDialog(rodic), m_stav(stav), m_cislodokla(cislodokla) {
    setObjectName(QStringLiteral("TFkontFa"));
    setWindowTitle(QStringLiteral("Kontrola a tisk ULČ komponent"));
    resize(760, 380);
    auto* l = new QVBoxLayout(this);
    m_model = new ModelVysledku(this);
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGrid1"));
    m_grid->setModel(m_model);
    l->addWidget(m_grid, 1);

    auto* dole = new QHBoxLayout;
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    m_tisk = new QPushButton(QStringLiteral("Tisk všech"), this);
    m_tisk->setObjectName(QStringLiteral("suiButtonTisk"));
    auto* popisEmail = new QLabel(QStringLiteral("E-mail"), this);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("EditEmail"));
    m_email->setMinimumWidth(260);
    popisEmail->setBuddy(m_email);
    m_odeslat = new QPushButton(QStringLiteral("odeslat všechny ULČe\npoštovním klientem"), this);
    m_odeslat->setObjectName(QStringLiteral("suiButtonOdeslat"));
    m_odeslat->setEnabled(false);
    for (QPushButton* b : {m_zpet, m_tisk, m_odeslat})
        b->setAutoDefault(false);
    dole->addWidget(m_zpet);
    dole->addWidget(m_tisk);
    dole->addStretch(1);
    dole->addWidget(popisEmail);
    dole->addWidget(m_email);
    dole->addWidget(m_odeslat);
    l->addLayout(dole);

    connect(m_grid, &QTableView::doubleClicked, this, &TFkontFa::suiDBGrid1DblClick);
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tisk, &QPushButton::clicked, this, &TFkontFa::suiButtonTiskClick);
    connect(m_odeslat, &QPushButton::clicked, this, &TFkontFa::suiButtonOdeslatClick);
    connect(m_email, &QLineEdit::textChanged, this, &TFkontFa::EditEmailChange);
}

bool TFkontFa::nacti() {
    Spojeni& s = m_stav.relace.spojeni();
    Vysledek v;
    bool ok;
    {
        KurzorCekani kurzor;
        // The wait cursor is scoped to the query, so it is gone before any message box appears.
        ok = s.proved(DotazUlcKomponent(m_cislodokla), &v);
    }
    if (!ok) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
        return false;
    }
    m_model->nastav(std::move(v),
                    {QStringLiteral("partiecela"), QStringLiteral("lomeni"), QStringLiteral("ulc"),
                     QStringLiteral("nazevosiva"), PoleKopie},
                    {QStringLiteral("Partie"), QStringLiteral("lomeni"),
                     QStringLiteral("ulč na skartě"), QStringLiteral("Název osiva"),
                     QStringLiteral("ULČ kopie")});
    RozsirSloupce(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    return true;
}

void TFkontFa::suiDBGrid1DblClick(const QModelIndex& bunka) {
    // Only cells of the copy column react, and a row without a copy does nothing.
    if (!bunka.isValid() || m_model->pole(bunka.column()) != PoleKopie)
        return;
    const QString ulc = m_model->text(bunka.row(), PoleKopie);
    if (ulc.isEmpty())
        return;
    Spojeni& s = m_stav.relace.spojeni();
    const QString soubor = m_stav.adresarProgramu + QStringLiteral("dok.pdf");
    {
        KurzorCekani kurzor;
        Vysledek v;
        if (!s.proved(DotazProtokoluUlc(ulc), &v)) {
            dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
            return;
        }
        if (v.prazdny()) {
            dotaz(QStringLiteral("ULČ nenalezen!"), {QStringLiteral("OK")}, Ikona::Stop, this);
            return;
        }
        // The protocol's bytes are read from the first row and first column of the result.
        if (!ZapisSoubor(soubor, v.bajty(0, 0), this))
            return;
    }
    SpustProgram(soubor);
}

bool TFkontFa::sestav(const QString& vystup, QStringList* ulc) {
    // Removing the output beforehand lets spojPdf's existence check prove the tool really produced
    // it.
    QFile::remove(vystup);
    QList<int> radky;
    QStringList kopie;
    // radky and kopie are parallel lists holding only rows with a stored copy number.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QString k = m_model->text(r, PoleKopie);
        if (!k.isEmpty()) {
            radky << r;
            kopie << k;
        }
    }
    if (radky.isEmpty()) {
        dotaz(QStringLiteral("Žádná komponenta dokladu nemá uložený protokol ULČ."),
              {QStringLiteral("OK")}, Ikona::Informace, this);
        return false;
    }
    const QString nastroj = NajdiPdftk(m_stav.adresarProgramu);
    if (nastroj.isEmpty()) {
        dotaz(QStringLiteral("Nenalezen program pdftk (pdfm/pdftk v adresáři programu ani v "
                             "systému)."),
              {QStringLiteral("OK")}, Ikona::Stop, this);
        return false;
    }
    KurzorCekani kurzor;
    // All protocols in one statement; a number stored twice gives its oldest copy.
    Spojeni& s = m_stav.relace.spojeni();
    Vysledek v;
    if (!s.proved(DotazProtokoluUlc(kopie), &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
        return false;
    }
    QHash<QString, int> radekProtokolu;
    const int obsah = v.index(QStringLiteral("obsah"));
    // Only the first result row per number is kept, so a duplicate never replaces the one chosen.
    for (int i = 0; i < v.pocetRadku(); ++i)
        if (!radekProtokolu.contains(v.text(i, PoleKopie)))
            radekProtokolu.insert(v.text(i, PoleKopie), i);
    const QString data = m_stav.adresarProgramu + QStringLiteral("data/");
    QDir().mkpath(data);
    QStringList vstupy;
    for (qsizetype i = 0; i < radky.size(); ++i) {
        const auto p = radekProtokolu.constFind(kopie[i]);
        if (p == radekProtokolu.constEnd())
            continue; // removed since the list was read
        // Files are named by grid row plus one: row 0 becomes data/1.pdf. Only the files actually
        // written are passed to pdftk, in grid order.
        const QString soubor = data + QString::number(radky[i] + 1) + QStringLiteral(".pdf");
        if (!ZapisSoubor(soubor, v.bajty(*p, obsah), this))
            return false;
        vstupy << soubor;
        // Only numbers whose file was written are collected, so the mail text lists exactly what
        // the attachment holds.
        if (ulc)
            *ulc << kopie[i];
    }
    if (vstupy.isEmpty()) {
        dotaz(QStringLiteral("Žádná komponenta dokladu nemá uložený protokol ULČ."),
              {QStringLiteral("OK")}, Ikona::Informace, this);
        return false;
    }
    return spojPdf(nastroj, vstupy, vystup);
}

bool TFkontFa::spojPdf(const QString& nastroj, const QStringList& vstupy, const QString& vystup) {
    QProcess p;
    // The tool's output goes to this program's own standard streams, not into a buffer.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(nastroj, ArgumentyPdftk(vstupy, vystup));
    bool ok = p.waitForStarted();
    // The windows stay painted while the tool runs, but take no input.
    if (ok)
        CekejNaKonec(p, QEventLoop::ExcludeUserInputEvents);
    // Success needs a normal exit, exit code 0 and an output file. The file check means something
    // because sestav removed any old output first.
    ok = ok && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && QFile::exists(vystup);
    if (!ok)
        dotaz(QStringLiteral("Protokoly se nepodařilo spojit do souboru \"%1\" (%2).")
                  .arg(vystup, nastroj),
              {QStringLiteral("OK")}, Ikona::Stop, this);
    return ok;
}

void TFkontFa::suiButtonTiskClick() {
    const QString vystup = m_stav.adresarProgramu + QStringLiteral("data/doku.pdf");
    if (!sestav(vystup, nullptr))
        return;
    SpustProgram(vystup);
    // The dialog closes after the joined file is handed to the viewer.
    accept();
}

void TFkontFa::EditEmailChange() {
    m_odeslat->setEnabled(LzeOdeslat(m_email->text(), JeEmail));
}

void TFkontFa::suiButtonOdeslatClick() {
    // The address is checked again at click time, not only through the button's enabled state.
    if (!LzeOdeslat(m_email->text(), JeEmail))
        return;
    // The sender address is read from fols.ini in the program directory.
    const QString odesilatel =
        IniSoubor(m_stav.adresarProgramu + QStringLiteral("fols.ini"))
            .cti(QStringLiteral("TFmozno"), QStringLiteral("EditEmail_Text"));
    const QString priloha = m_stav.adresarProgramu + QStringLiteral("data/ulce.pdf");
    QStringList ulc;
    if (!sestav(priloha, &ulc))
        return;
    // A nonzero result from PosliMail is reported as a failure. The dialog closes either way.
    if (PosliMail(QStringLiteral("ULCe"), TextMailuUlc(ulc, Hodiny::ted()), priloha, {}, {},
                  PrijemciEmailu(m_email->text()), {}, odesilatel, {}) != 0)
        dotaz(QStringLiteral("Chyba při odesílání e-mailu!"), {QStringLiteral("OK")}, Ikona::Stop,
              this);
    accept();
}
