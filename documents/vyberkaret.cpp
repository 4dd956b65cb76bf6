/*
 * A side panel that lists the cost centre's stock cards and lets the user take one. The cards are
 * loaded by SqlKartyVyberu into a result model, which sits behind a sort/filter proxy shown in a
 * grid. A change of the current row runs kartaZmenena. It rewrites the details label and, where
 * the cost centre keeps pallets, loads the current card's pallets into a second grid. m_nacita
 * holds that handler back while the model is being replaced or searched, so the caller runs it
 * once afterwards. The check boxes, Převzít, a double-click and the keys all end in a reload,
 * prevzit or zpet. Taking a card always passes through lzePrevzit.
 */
#include "vyberkaret.h"

#include "dotaz.h"
#include "hledat.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "kurzor.h"
#include "mrizka.h"
#include "otevreni.h"
#include "rozlozeni.h"
#include "stavprogramu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The card grid's columns in order, paired by position with titulky, which names only the first
// three of them.
const QStringList sloupce = {
    QStringLiteral("PARTIECELA"), QStringLiteral("stredisko"), QStringLiteral("lomeni"),
    QStringLiteral("PARTIE"),     QStringLiteral("PODNIK"),    QStringLiteral("NOMENKLA"),
    QStringLiteral("NAZEVOSIVA"), QStringLiteral("ZUSTATEK"),  QStringLiteral("MJ"),
    QStringLiteral("NC"),         QStringLiteral("ULC"),       QStringLiteral("DRUH"),
    QStringLiteral("ODRUDA"),     QStringLiteral("NAZ_DRU"),   QStringLiteral("NAZ_ODRU"),
    QStringLiteral("STUPEN")};
const QStringList titulky = {QStringLiteral("PARTIECELA"), QStringLiteral("stř"),
                             QStringLiteral("lo")};

// The card's columns that go into a document line: a value the connection cannot carry
// would become another lot or another name there.
const QStringList sloupceDokladu = {
    QStringLiteral("partiecela"), QStringLiteral("partie"),   QStringLiteral("stredisko"),
    QStringLiteral("podnik"),     QStringLiteral("nomenkla"), QStringLiteral("nazevosiva"),
    QStringLiteral("druh"),       QStringLiteral("odruda"),   QStringLiteral("naz_dru"),
    QStringLiteral("naz_odru"),   QStringLiteral("stupen"),   QStringLiteral("ulc"),
    QStringLiteral("mj")};
// The alias of the computed check column. Three places use it by this name: the statement, the row
// colour and nezobrazitelne. The name must therefore stay the same in all three.
const QString mimo = QStringLiteral("mimocp1250");
} // namespace

QStringList SqlKartyVyberu(const QString& stredisko, bool iKalkulace, bool iNeuznane) {
    QStringList s = SqlNactiSkl(stredisko, iKalkulace, iNeuznane);
    // The check goes right after the first line of the select list, which ends with a comma.
    Q_ASSERT(s.value(0).startsWith(QLatin1String("select ")) &&
             s.value(0).endsWith(QLatin1Char(',')));
    s.insert(1, SqlSloupceMimoCp1250(sloupceDokladu) + QStringLiteral(" as ") + mimo +
                    QLatin1Char(','));
    return s;
}

QString ZpravaKartaMimoCp1250(const QString& sloupce) {
    return QStringLiteral("Partie obsahuje znaky, které tento program neumí zobrazit; nelze ji "
                          "vzít do směsi.\r(skladová karta, sloupce: %1)")
        .arg(sloupce);
}

VyberKaret::VyberKaret(StavProgramu& stav, QWidget* rodic) : QWidget(rodic), m_stav(stav) {
    setObjectName(QStringLiteral("VyberKaret"));
    // A side panel takes its room from the editor beside it, never from the screen: it
    // asks for 600, grows up to 800 on a wide screen and gives way down to a width that
    // still shows its buttons.
    setMinimumWidth(420);
    setMaximumWidth(800);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 0, 0, 0);
    auto* titulek = new QLabel(QStringLiteral("Skladové karty"), this);
    titulek->setStyleSheet(QStringLiteral(
        "QLabel { background: #2f5d8a; color: white; font-weight: bold; padding: 3px 6px; }"));
    l->addWidget(titulek);

    m_karty = new ModelVysledku(this);
    // The first matching rule sets the colour. A card that cannot be read exactly is orange even
    // if it is reserved. A reserved card (rezervace above Desetinne()) is green before the "/N/"
    // check on ulc. An invalid QColor leaves the row in the default colour.
    m_karty->nastavBarvuRadku([](const Vysledek& v, int r) {
        if (!v.text(r, mimo).isEmpty())
            return QColor(255, 200, 0);
        if (v.cislo(r, QStringLiteral("rezervace")) > Desetinne())
            return QColor(0, 255, 128);
        if (v.text(r, QStringLiteral("ulc")).contains(QLatin1String("/N/")))
            return QColor(243, 156, 156);
        return QColor();
    });
    // Sorting and the lot filter act on this proxy, so the grid's indexes are proxy indexes. karta
    // maps them back to m_karty rows with mapToSource before reading a value.
    m_filtr = new QSortFilterProxyModel(this);
    m_filtr->setSourceModel(m_karty);
    m_grid = NovaMrizka(this, QStringLiteral("suiDBGrid8"));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setModel(m_filtr);
    l->addWidget(m_grid, 1);
    m_detaily = new QLabel(this);
    m_detaily->setObjectName(QStringLiteral("LabelDetailyKarty"));
    m_detaily->setWordWrap(true);
    m_detaily->setTextFormat(Qt::RichText);
    l->addWidget(m_detaily);

    m_panelPalet = new QGroupBox(QStringLiteral("     Palety, kontejnery "), this);
    m_panelPalet->setObjectName(QStringLiteral("PanelPaletyKontejnery"));
    auto* lp = new QVBoxLayout(m_panelPalet);
    m_palety = new ModelVysledku(this);
    m_gridPalet = NovaMrizka(m_panelPalet, QStringLiteral("suiDBGrid9"));
    // Several pallets can be marked at once; vybranychPalet counts them.
    m_gridPalet->setSelectionMode(QAbstractItemView::MultiSelection);
    m_gridPalet->setModel(m_palety);
    lp->addWidget(m_gridPalet);
    // The pallet panel has a fixed height and stays hidden until kartaZmenena finds pallets for
    // the current card.
    m_panelPalet->setFixedHeight(155);
    m_panelPalet->hide();
    l->addWidget(m_panelPalet);

    auto* tl = new QHBoxLayout;
    m_iNeuznane = new QCheckBox(QStringLiteral(" i neuznané"), this);
    m_iNeuznane->setObjectName(QStringLiteral("suiCheckBoxNeU"));
    m_iKalkulace = new QCheckBox(QStringLiteral(" i kalkulace"), this);
    m_iKalkulace->setObjectName(QStringLiteral("suiCheckBox6070"));
    m_prevzit = new QPushButton(QStringLiteral("Převzít"), this);
    m_prevzit->setObjectName(QStringLiteral("suiButton19"));
    m_zpet = new QPushButton(QStringLiteral("Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("suiButton20"));
    tl->addWidget(m_iNeuznane);
    tl->addWidget(m_iKalkulace);
    tl->addStretch(1);
    tl->addWidget(m_prevzit);
    tl->addWidget(m_zpet);
    l->addLayout(tl);

    propoj();
}

void VyberKaret::propoj() {
    // Either box reloads the whole list with the wider conditions. Because NactiSkl clears the
    // filter text, a lot filter set earlier is lost on reload.
    for (QCheckBox* c : {m_iKalkulace, m_iNeuznane})
        connect(c, &QCheckBox::toggled, this, [this, c](bool ano) {
            // A ticked box widens the list; its caption turns red to say so.
            c->setStyleSheet(ano ? QStringLiteral("QCheckBox { color: red; }") : QString());
            NactiSkl();
        });
    // A model reset or a header search can move the current row several times. Without this guard
    // each move would run kartaZmenena and its pallet query.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_nacita)
            kartaZmenena();
    });
    // A double-click, the button and the Enter key of both grids all share this lambda. Every way
    // of taking a card therefore meets the same refusal.
    auto prevezmi = [this] {
        if (lzePrevzit())
            emit prevzit();
    };
    connect(m_grid, &QTableView::doubleClicked, this, prevezmi);
    connect(m_prevzit, &QPushButton::clicked, this, prevezmi);
    connect(m_zpet, &QPushButton::clicked, this, &VyberKaret::zpet);
    for (QTableView* g : {m_grid, m_gridPalet})
        KlavesyVyberu(g, prevezmi, [this] { emit zpet(); });
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The click sorts ascending by the column, then searches in it. kartaZmenena is held back
    // during the search and runs once for whichever row ends up current.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_filtr->sort(c, Qt::AscendingOrder);
        m_nacita = true;
        HledejVPohledu(m_grid, c);
        m_nacita = false;
        kartaZmenena();
    });
}

QSize VyberKaret::sizeHint() const {
    // Half of a small screen: the line being written stays readable beside it.
    return {600, QWidget::sizeHint().height()};
}

void VyberKaret::NactiSkl() {
    // When the query fails, a message is shown and the old list, details and pallets stay as they
    // were.
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    KurzorCekani kurzor;
    m_filtr->setFilterFixedString(QString());
    if (!s.proved(
            SqlKartyVyberu(m_stav.stredisko, m_iKalkulace->isChecked(), m_iNeuznane->isChecked())
                .join(QLatin1Char('\n')),
            &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    m_nacita = true;
    // Only the first load fits the columns to their contents and applies the stored layout. Later
    // reloads keep the widths the user set.
    const bool prvni = m_karty->columnCount() == 0;
    m_karty->nastav(std::move(v), sloupce, titulky);
    if (prvni) {
        m_grid->resizeColumnsToContents();
        PouzijRozlozeni(m_grid, m_karty, m_rozlozeni);
    }
    m_nacita = false;
    // An empty result has no row to select, so the details and pallets are cleared by a direct
    // call.
    if (m_filtr->rowCount() > 0)
        vyberRadek(0);
    else
        kartaZmenena();
}

void VyberKaret::filtrujPartii(const QString& partie) {
    m_filtr->setFilterKeyColumn(m_karty->sloupec(QStringLiteral("PARTIE")));
    // The pattern is anchored and escaped, so only the whole PARTIE value matches. For example,
    // "12" matches "12" but not "123" or "1.2". An empty text clears the pattern and shows every
    // card again.
    m_filtr->setFilterRegularExpression(
        partie.isEmpty()
            ? QString()
            : QStringLiteral("^") + QRegularExpression::escape(partie) + QStringLiteral("$"));
    if (m_filtr->rowCount() > 0)
        vyberRadek(0);
    else
        kartaZmenena();
}

void VyberKaret::nactiRozlozeni(const QString& soubor) {
    m_rozlozeni = NactiRozlozeni(soubor);
}

void VyberKaret::ulozRozlozeni(const QString& soubor) const {
    // A picker that never loaded its cards leaves the stored layout as it is.
    if (m_karty->columnCount() > 0)
        UlozRozlozeni(m_grid, m_karty, soubor);
}

int VyberKaret::pocetZobrazenych() const {
    return m_filtr->rowCount();
}

// r counts the rows as shown, after sorting and filtering, not rows of m_karty.
void VyberKaret::vyberRadek(int r) {
    m_grid->setCurrentIndex(m_filtr->index(r, 0));
}

bool VyberKaret::maKartu() const {
    return m_grid->currentIndex().isValid();
}

// Returns an empty text when there is no current row; the field name is looked up in m_karty's
// result.
QString VyberKaret::karta(const QString& pole) const {
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid())
        return {};
    return m_karty->text(m_filtr->mapToSource(i).row(), pole);
}

QString VyberKaret::nezobrazitelne() const {
    return karta(mimo);
}

// A non-empty mimocp1250 on the current card shows the refusal naming those columns and answers
// false. Having no card at all answers true.
bool VyberKaret::lzePrevzit() {
    const QString sloupce = nezobrazitelne();
    if (sloupce.isEmpty())
        return true;
    dotaz(ZpravaKartaMimoCp1250(sloupce), {QStringLiteral("OK")}, Ikona::Stop);
    return false;
}

int VyberKaret::vybranychPalet() const {
    return static_cast<int>(m_gridPalet->selectionModel()->selectedRows().size());
}

void VyberKaret::kartaZmenena() {
    // The count is reset first, so every early return below leaves pocetPalet at 0.
    m_pocetPalet = 0;
    // Card values go into a rich-text label, so they are escaped to keep characters such as "<"
    // from being read as markup.
    auto t = [this](const char* p) { return karta(QString::fromLatin1(p)).toHtmlEscaped(); };
    const QString sloupce = nezobrazitelne();
    const QString varovani =
        sloupce.isEmpty()
            ? QString()
            : QStringLiteral("<span style=\"color:#c00000\"><b>Nelze vzít do směsi:</b> znaky, "
                             "které tento program neumí zobrazit (%1).</span><br>")
                  .arg(sloupce.toHtmlEscaped());
    m_detaily->setText(
        maKartu()
            ? varovani +
                  QStringLiteral(
                      "<b>Obal:</b> %1 &nbsp; <b>Mořidlo:</b> %2 %3 %4 &nbsp; <b>Váha 1 o:</b> "
                      "%5<br><b>Zahr.partie:</b> %6 &nbsp; <b>Popis:</b> %7<br><b>Uloženo:</b> "
                      "%8 &nbsp; <b>Poznámka:</b> %9")
                      .arg(t("mo1"), t("mo2"), t("mo3"), t("mo4"),
                           CisloCesky(karta(QStringLiteral("vahao1"))), t("zahrpartie"), t("popis"),
                           t("ulozeno"), t("poznamka"))
            : QString());
    m_palety->vyprazdni();
    // A card that cannot be read exactly has no pallets to offer: its number as read may
    // be another card's.
    if (!m_stav.PaletyStrediska || !maKartu() || !sloupce.isEmpty()) {
        m_panelPalet->hide();
        return;
    }
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    // The pallets are those of the current card's cost centre, lot and lomeni, and only those with
    // something left (zustatek <> 0). lomeni is sent as a number; a value that does not parse
    // becomes 0.
    const QString sql =
        QStringList{
            QStringLiteral("select sklpalety.* from sklpalety"),
            QStringLiteral(" where stredisko = ") + SqlText(karta(QStringLiteral("stredisko"))),
            QStringLiteral(" AND partiecela = ") + SqlText(karta(QStringLiteral("partiecela"))),
            QStringLiteral(" AND lomeni = ") +
                QString::number(karta(QStringLiteral("lomeni")).toLongLong()),
            QStringLiteral(" AND zustatek <> 0")}
            .join(QLatin1Char('\n'));
    // On failure the message is shown and the pallet model stays empty with a count of 0.
    if (!s.proved(sql, &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    m_pocetPalet = v.pocetRadku();
    // The column names and the captions pair up by position: cislo is shown as "číslo", and so on.
    m_palety->nastav(
        std::move(v),
        {QStringLiteral("cislo"), QStringLiteral("misto"), QStringLiteral("pocet"),
         QStringLiteral("vahao1"), QStringLiteral("mj"), QStringLiteral("celkem"),
         QStringLiteral("zbytek"), QStringLiteral("zustatek"), QStringLiteral("datumbal"),
         QStringLiteral("ppohyb"), QStringLiteral("navesky"), QStringLiteral("poznamka")},
        {QStringLiteral("číslo"), QStringLiteral("Místo"), QStringLiteral("Počet o"),
         QStringLiteral("Váha 1o"), QStringLiteral("MJ"), QStringLiteral("Celkem"),
         QStringLiteral("Zbytek"), QStringLiteral("Zůstatek"), QStringLiteral("Datum balení"),
         QStringLiteral("Posl.pohyb"), QStringLiteral("Návěsky"), QStringLiteral("Poznámka")});
    // The panel's title carries the number of pallets found.
    m_panelPalet->setTitle(QStringLiteral("     Palety, kontejnery ") +
                           QString::number(m_pocetPalet));
    m_panelPalet->show();
}
