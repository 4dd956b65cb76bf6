/*
 * GeneraceKalkulace refuses to start while another instance of the calculation program runs. It
 * then fills the obaly work table with the document's lines, setting each line's MJ to the base
 * unit, and lets the user pick a line in TFsmesKA. Next it deletes any stale answer file, runs the
 * program with this window disabled, and reads the answer file. Finally it writes the returned
 * number to the chosen line by its ID. ModelObalu shows that table and fixes the text of the unit
 * column for the package weight.
 */
#include "tfsmeska.h"

#include "dbf.h"
#include "dotaz.h"
#include "kodovani.h"
#include "kurzor.h"
#include "maleoperace.h"
#include "modeltabulky.h"
#include "mrizka.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "stavprogramu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The fifth dialog column; ModelObalu supplies its displayed text instead of the table.
const QLatin1String PoleMjKg("MJKG");

// The weight of one package is kept in kilograms whatever the base unit, so its unit column
// always says so.
class ModelObalu : public ModelTabulky {
public:
    using ModelTabulky::ModelTabulky;
    QVariant data(const QModelIndex& index, int role) const override {
        // Column 4 is PoleMjKg in the constructor's field list, so the two must stay in step.
        if (role == Qt::DisplayRole && index.column() == 4)
            return QStringLiteral("kg");
        return ModelTabulky::data(index, role);
    }
};

// Each record is rewritten with MJ = stav.zakl_mj; any failed step returns false and leaves its
// error in pracovni or the table for the caller.
bool VyplnObaly(StavProgramu& stav, PracovniTabulky& pracovni, const QString& cislodokla) {
    TabulkaDbf& t = pracovni.obaly();
    if (!pracovni.nactiObalyDokladu(stav.relace.spojeni(), cislodokla))
        return false;
    // The loop stops when positioning fails or the end is reached; an empty table passes with
    // true.
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi())
        if (!t.uprav() || !t.nastavText(PoleObalu::MJ, stav.zakl_mj, true) || !t.uloz())
            return false;
    return true;
}
} // namespace

// This program's own process is excluded, so it never counts as a running module.
bool BeziKalkulace() {
    const QString cesta = NajdiProgram(ProgramKalkulace);
    const qint64 ja = QCoreApplication::applicationPid();
    for (const BeziciProces& p : BeziciProcesy())
        if (p.pid != ja && JeProgram(p, ProgramKalkulace, cesta))
            return true;
    return false;
}

void GeneraceKalkulace(StavProgramu& stav, PracovniTabulky& pracovni, const DokladKalkulace& doklad,
                       QWidget* rodic) {
    if (BeziKalkulace()) {
        dotaz(QStringLiteral("Ukončete modul KA."), {QStringLiteral("Zpět")}, Ikona::Stop, rodic);
        return;
    }
    bool vyplneno;
    {
        KurzorCekani kurzor;
        vyplneno = VyplnObaly(stav, pracovni, doklad.cislodokla);
    }
    if (!vyplneno) {
        // The work tables' own error takes precedence; the table error is used only when it is
        // empty.
        const QString chyba =
            pracovni.chyba().isEmpty() ? pracovni.obaly().chyba() : pracovni.chyba();
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    TabulkaDbf& t = pracovni.obaly();
    ObalKalkulace obal;
    qint64 id = 0;
    {
        TFsmesKA okno(t, rodic);
        // Rejecting returns before any file is touched or any program started.
        if (okno.exec() != QDialog::Accepted)
            return;
        // A document without packaging lines hands over empty values.
        if (okno.vybranyRadek() >= 0 && NajedNaRadek(t, okno.vybranyRadek())) {
            obal.nomenkla = t.text(PoleObalu::NOMENKLA);
            obal.vahao1 = t.cislo(PoleObalu::VAHAO1);
            obal.poceto = t.cislo(PoleObalu::POCETO);
            obal.mnozstvi = t.cislo(PoleObalu::MNOZSTVI);
            obal.navesky = t.text(PoleObalu::NAVESKY);
            // id stays 0 when no line was picked, and no number is then written back.
            id = t.cele(QStringLiteral("ID"));
        }
    }

    // The file of an earlier run must not pass for the answer to this one.
    const QString soubor = QDir::current().filePath(SouborCislaKalkulace);
    if (QFile::exists(soubor) && !QFile::remove(soubor)) {
        dotaz(QStringLiteral("Nelze smazat soubor \"%1\".").arg(soubor), {QStringLiteral("OK")},
              Ikona::Stop, rodic);
        return;
    }
    bool spusteno;
    {
        // The module has the user's attention until it ends; this window takes no input
        // meanwhile, so nothing here changes under it.
        QWidget* okno = rodic ? rodic->window() : nullptr;
        if (okno)
            okno->setEnabled(false);
        KurzorCekani kurzor;
        // On a false result the user is told the program could not start, and nothing is read.
        spusteno = SpustProces(ProgramKalkulace, ArgumentyKalkulace(doklad, obal), true);
        if (okno)
            okno->setEnabled(true);
    }
    if (!spusteno) {
        dotaz(QStringLiteral("Nelze spustit program %1.").arg(ProgramKalkulace),
              {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    QFile f(soubor);
    // A missing answer file means the module created no calculation, so the function returns
    // without a message.
    if (!f.open(QIODevice::ReadOnly))
        return; // no calculation was created
    const QString cislo = CisloKalkulace(f.readAll());
    // A number without a line ID, or an empty number, is dropped silently.
    if (cislo.isEmpty() || id <= 0)
        return;
    Spojeni& s = stav.relace.spojeni();
    // A database failure is shown; the number then remains only in the answer file.
    if (!s.proved(PrikazCislaKalkulace(cislo, id)))
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, rodic);
}

TFsmesKA::TFsmesKA(TabulkaDbf& obaly, QWidget* rodic) : QDialog(rodic) {
    setObjectName(QStringLiteral("TFsmesKA"));
    setWindowTitle(QStringLiteral("Vyber obal pro generaci Kalkulace"));
    resize(1040, 320);
    auto* l = new QVBoxLayout(this);
    m_model = new ModelObalu(
        {PoleObalu::NOMENKLA, PoleObalu::NAZEVOSIVA, PoleObalu::POCETO, PoleObalu::VAHAO1KG,
         PoleMjKg, PoleObalu::MNOZSTVI, PoleObalu::MJ, PoleObalu::CISLOPV9, PoleObalu::NAVESKY},
        {QStringLiteral("Nomenklatura"), QStringLiteral("    Obal"), QStringLiteral("Počet obalů"),
         QStringLiteral("Váha v 1"), QStringLiteral("obalu"), QStringLiteral("Celkem"),
         QStringLiteral("MJ"), QStringLiteral("Kalkulace"), QStringLiteral("Návěsky")},
        this);
    m_model->nastavTabulku(&obaly);
    m_model->obnov();
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    RozsirSloupce(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(m_grid, 1);
    auto* tl = new QHBoxLayout;
    m_vytvor = new QPushButton(QStringLiteral("Vytvoř kalkulaci"), this);
    m_vytvor->setObjectName(QStringLiteral("suiButtonVytvor"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButtonZpet"));
    tl->addStretch(1);
    tl->addWidget(m_vytvor);
    tl->addWidget(m_zpet);
    l->addLayout(tl);
    connect(m_vytvor, &QPushButton::clicked, this, &TFsmesKA::suiButtonVytvorClick);
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);
}

void TFsmesKA::suiButtonVytvorClick() {
    // With no current row the dialog still accepts with -1, and the caller then hands over empty
    // values.
    m_vybrany = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    accept();
}
