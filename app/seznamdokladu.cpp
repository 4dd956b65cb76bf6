/*
 * Shows the document list above two panes: the selected document's rows and, for cost centres with
 * pallets, the selected row's pallets. UdelejSQL sends the pallet flag, the list and optionally
 * the rows as one batch, or uses the answers PrevezmiPoZapisu took over after a posting. It then
 * fills the list and selects a row. Row changes drive ObnovPanely and obnovPalety, which use the
 * answers UdelejSQL prepared when those belong to the selected document and query the server
 * otherwise. Rows that have a SloupecMimoCp1250 entry are coloured and given a tooltip, and
 * filtering on or passing on their affected fields is refused with a message.
 */
#include "seznamdokladu.h"

#include "dotaz.h"
#include "filtr.h"
#include "kodovani.h"
#include "kurzor.h"
#include "mrizka.h"
#include "rozlozeni.h"
#include "seznamsql.h"
#include "skript.h"
#include "stavprogramu.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QStringList sloupceRadku = {
    QStringLiteral("PARTIECELA"), QStringLiteral("LOMENI"),   QStringLiteral("NOMENKLA"),
    QStringLiteral("NAZEVOSIVA"), QStringLiteral("MNOZSTVI"), QStringLiteral("MJ"),
    QStringLiteral("PR"),         QStringLiteral("ULC"),      QStringLiteral("NC"),
    QStringLiteral("PC"),         QStringLiteral("POPIS"),    QStringLiteral("DRUH"),
    QStringLiteral("ODRUDA"),     QStringLiteral("STUPEN"),   QStringLiteral("NAZ_DRU"),
    QStringLiteral("NAZ_ODRU")};
// Seven entries against sixteen columns: only the seventh column, PR, gets a title here,
// "Procento".
const QStringList titulkyRadku = {{}, {}, {}, {}, {}, {}, QStringLiteral("Procento")};
// sloupcePalet and titulkyPalet pair by index, fourteen each; ZUSTATEK, for example, is titled
// "Součet".
const QStringList sloupcePalet = {
    QStringLiteral("PARTIECELA"), QStringLiteral("LOMENI"),   QStringLiteral("CISLO"),
    QStringLiteral("MISTO"),      QStringLiteral("POCET"),    QStringLiteral("VAHAO1"),
    QStringLiteral("MJ"),         QStringLiteral("CELKEM"),   QStringLiteral("ZBYTEK"),
    QStringLiteral("ZUSTATEK"),   QStringLiteral("DATUMBAL"), QStringLiteral("NAVESKY"),
    QStringLiteral("PUVPOCET"),   QStringLiteral("POZNAMKA")};
const QStringList titulkyPalet = {
    QStringLiteral("Partie"),   QStringLiteral("Lomení"),       QStringLiteral("Číslo"),
    QStringLiteral("Místo"),    QStringLiteral("Počet o"),      QStringLiteral("Váha 1o"),
    QStringLiteral("MJ"),       QStringLiteral("Celkem"),       QStringLiteral("Zbytek"),
    QStringLiteral("Součet"),   QStringLiteral("Datum balení"), QStringLiteral("Návěsky"),
    QStringLiteral("PUVPOCET"), QStringLiteral("POZNAMKA")};
const QColor barvaMimoCp1250(255, 200, 0);

QString carkami(const QString& mimo) {
    // The check column lists names separated by bare commas; "nazev,popis" is shown as "nazev,
    // popis".
    return QString(mimo).replace(QLatin1Char(','), QStringLiteral(", "));
}

// The model of the list and of the rows pane: the check column is not shown; a row with a
// finding is marked as the stock-card picker marks one, and its tooltip says why.
class ModelSeznamu : public ModelVysledku {
public:
    ModelSeznamu(const QString& popis, QObject* rodic) : ModelVysledku(rodic), m_popis(popis) {}
    QVariant data(const QModelIndex& index, int role) const override {
        // The tooltip and the background are decided by the row's check column, so every cell of a
        // marked row shows them. Other roles go to the base model, and m_popis supplies the %1 for
        // the column list.
        if (role == Qt::ToolTipRole && index.isValid() && index.row() < rowCount()) {
            const QString mimo = vysledek().text(index.row(), QLatin1String(SloupecMimoCp1250));
            return mimo.isEmpty() ? QVariant() : QVariant(m_popis.arg(carkami(mimo)));
        }
        if (role == Qt::BackgroundRole && index.isValid() && index.row() < rowCount() &&
            !vysledek().text(index.row(), QLatin1String(SloupecMimoCp1250)).isEmpty())
            return barvaMimoCp1250;
        return ModelVysledku::data(index, role);
    }

private:
    QString m_popis;
};
} // namespace

QColor BarvaDokladu(const QString& nc, int SM_JAKNC) {
    // A nonzero nc gives white, and a text that cannot be parsed counts as zero. A zero nc gives
    // strong red when SM_JAKNC is 1 and pale red for any other value.
    if (!Desetinne::zTextuNeboNula(nc).jeNula())
        return QColor(Qt::white);
    return SM_JAKNC == 1 ? QColor(255, 0, 0) : QColor(248, 190, 190);
}

SeznamDokladu::SeznamDokladu(StavProgramu& stav, QWidget* rodic) : QWidget(rodic), m_stav(stav) {
    setObjectName(QStringLiteral("SeznamDokladu"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titulek = new QLabel(QStringLiteral("Seznam dokladů Směsi"), this);
    m_titulek->setObjectName(QStringLiteral("LabelSeznam"));
    m_titulek->setStyleSheet(QStringLiteral(
        "QLabel { background: #2f5d8a; color: white; font-weight: bold; padding: 3px 6px; }"));
    l->addWidget(m_titulek);
    m_seznam = NovaMrizka(this, QStringLiteral("DBGrid1"));
    l->addWidget(m_seznam, 1);

    m_panelRadku = new QWidget(this);
    m_panelRadku->setObjectName(QStringLiteral("PanelRadku"));
    auto* lr = new QVBoxLayout(m_panelRadku);
    lr->setContentsMargins(0, 2, 0, 0);
    lr->setSpacing(0);
    m_radky = NovaMrizka(m_panelRadku, QStringLiteral("DBGrid2"));
    lr->addWidget(m_radky, 1);
    m_panelPalet = new QWidget(m_panelRadku);
    auto* lp = new QVBoxLayout(m_panelPalet);
    lp->setContentsMargins(0, 2, 0, 0);
    lp->setSpacing(0);
    auto* tp = new QLabel(QStringLiteral("Palety k partii"), m_panelPalet);
    tp->setStyleSheet(
        QStringLiteral("QLabel { background: #5b7f3a; color: white; padding: 2px 6px; }"));
    lp->addWidget(tp);
    m_palety = NovaMrizka(m_panelPalet, QStringLiteral("DBGrid3"));
    lp->addWidget(m_palety, 1);
    lr->addWidget(m_panelPalet);
    l->addWidget(m_panelRadku);

    // The list and rows grids get ModelSeznamu with their own message texts. The pallets grid has
    // a plain ModelVysledku, so pallet rows are never marked.
    m_modelSeznam = new ModelSeznamu(
        QStringLiteral("Doklad obsahuje znaky, které tento program neumí zobrazit (sloupce: "
                       "%1).\nZobrazené texty nejsou uložené hodnoty; podle nich nelze "
                       "filtrovat a doklad nelze opravit."),
        this);
    m_modelRadky = new ModelSeznamu(
        QStringLiteral("Řádek obsahuje znaky, které tento program neumí zobrazit (sloupce: "
                       "%1).\nZobrazené texty nejsou uložené hodnoty."),
        this);
    m_modelPalety = new ModelVysledku(this);
    m_seznam->setModel(m_modelSeznam);
    m_radky->setModel(m_modelRadky);
    m_palety->setModel(m_modelPalety);
    m_modelSeznam->nastavBarvuRadku([this](const Vysledek& v, int r) {
        // m_stav.SM_JAKNC is read each time the callback runs, not captured at construction.
        return BarvaDokladu(v.text(r, QStringLiteral("nc")), m_stav.SM_JAKNC);
    });

    connect(m_seznam->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) {
                // Only a change of row refreshes the panes; moving to another column in the same
                // row does not.
                if (a.row() != b.row())
                    ObnovPanely();
            });
    connect(m_radky->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) {
                if (a.row() != b.row())
                    radekRadkuZmenen();
            });
    connect(m_seznam, &QTableView::doubleClicked, this, [this] { emit otevritDoklad(); });

    m_menuSeznam = new QMenu(this);
    m_menuRadky = new QMenu(this);
    m_seznam->setContextMenuPolicy(Qt::CustomContextMenu);
    m_radky->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_seznam, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click first makes the cell under the pointer current, so menu actions work on
        // that row. A click on empty space keeps the current row.
        QModelIndex i = m_seznam->indexAt(p);
        if (i.isValid())
            m_seznam->setCurrentIndex(i);
        m_menuSeznam->popup(m_seznam->viewport()->mapToGlobal(p));
    });
    connect(m_radky, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QModelIndex i = m_radky->indexAt(p);
        if (i.isValid())
            m_radky->setCurrentIndex(i);
        m_menuRadky->popup(m_radky->viewport()->mapToGlobal(p));
    });
    nastavVysky();
}

QString SeznamDokladu::titulek() const {
    return m_titulek->text();
}

bool SeznamDokladu::UdelejSQL(const QString& vybrat) {
    Spojeni& s = m_stav.relace.spojeni();
    m_stav.ZapisSled(551);
    KurzorCekani kurzor;
    m_modelRadky->vyprazdni();
    m_modelPalety->vyprazdni();
    // The cost centre's pallet flag, the list and (when the document to select is known)
    // its rows go in one round trip.
    QStringList dotazy{SqlPaletyStrediska(m_stav.stredisko).join(QLatin1Char('\n')),
                       ::UdelejSQL(m_stav.stredisko, m_stav.FiltrSQL, m_rok, m_stav.Trideni)
                           .join(QLatin1Char('\n'))};
    // The document's rows join the batch only when a document to select is given, the rows pane is
    // shown and no search is running.
    const bool sRadky = !vybrat.isEmpty() && m_zobrazovatRadky && !hledaniBezi;
    if (sRadky)
        dotazy << SqlRadkyDokladu(vybrat).join(QLatin1Char('\n'));
    QList<Vysledek> odpovedi;
    int chybny = -1;
    // After a posting the answers came with it (PrevezmiPoZapisu): no round trip here.
    const bool poZapisu = !vybrat.isEmpty() && vybrat == m_poZapisuDoklad && m_poZapisu.size() == 4;
    if (poZapisu) {
        m_pripravenePaletyDokladu = vybrat;
        m_pripravenePalety = m_poZapisu.takeLast();
        odpovedi = std::move(m_poZapisu);
    }
    // Cleared whether or not they were used, so handed-over answers are never reused in a later
    // rebuild.
    m_poZapisu.clear();
    m_poZapisuDoklad.clear();
    // The filter comes from a file: the session refuses the whole batch, unsent, when a
    // piece of it holds a second statement.
    const bool vse = poZapisu || s.provedVice(dotazy, &chybny, nullptr, &odpovedi);
    const QString chyba = s.chyba();
    m_stav.PaletyStrediska =
        !odpovedi.isEmpty() && odpovedi[0].cele(0, QStringLiteral("PALETY")) > 0;
    m_stav.ZapisSled(552);
    // The rows of the document are a bonus: the list stands without them.
    const bool ok = odpovedi.size() >= 2;
    if (!ok) {
        m_modelSeznam->vyprazdni();
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop);
    } else {
        // No columns yet means this is the model's first fill.
        const bool prvni = m_modelSeznam->columnCount() == 0;
        QStringList pole, titulky;
        for (const PolePopis& p : odpovedi[1].pole()) {
            // The check column feeds the colour and tooltip only and is not shown. The titles are
            // the upper-cased field names.
            if (p.jmeno == QLatin1String(SloupecMimoCp1250))
                continue;
            pole << p.jmeno;
            titulky << p.jmeno.toUpper();
        }
        m_modelSeznam->nastav(std::move(odpovedi[1]), pole, titulky);
        if (prvni && m_rozlozeni.isEmpty()) {
            // Default widths from the first screenful of rows, not from the whole list.
            m_seznam->resizeColumnsToContents();
        }
        if (!m_rozlozeni.isEmpty()) {
            // The layout read from the file applies once the columns exist.
            PouzijRozlozeni(m_seznam, m_modelSeznam, m_rozlozeni);
            m_rozlozeni.clear();
        }
    }
    m_stav.ZapisSled(553);
    nastavVysky();
    m_stav.ZapisSled(554);
    m_titulek->setText(m_stav.FiltrSQL.isEmpty()
                           ? QStringLiteral("Seznam dokladů Směsi")
                           : QStringLiteral("Seznam dokladů Směsi - filtr: ") + m_stav.FiltrPopis);
    // The list was reset, so selecting any row refreshes the panes, which take the rows
    // fetched above when they are the selected document's.
    if (sRadky && vse && odpovedi.size() == 3) {
        m_pripraveneRadkyDokladu = vybrat;
        m_pripraveneRadky = std::move(odpovedi[2]);
    }
    // With no list, or an empty list, no row change will fire, so the panes are refreshed
    // directly. When vyber does not find the document, the first row is selected.
    if (!ok || m_modelSeznam->rowCount() == 0)
        ObnovPanely();
    else if (!vyber(vybrat))
        m_seznam->setCurrentIndex(m_modelSeznam->index(0, 0));
    // Dropped once the selection is done, so prepared answers serve only the refresh started above
    // and any later selection queries the server.
    m_pripraveneRadkyDokladu.clear();
    m_pripraveneRadky = Vysledek();
    m_pripravenePaletyDokladu.clear();
    m_pripravenePalety = Vysledek();
    m_stav.ZapisSled(555);
    emit prestaveno();
    return ok;
}

QStringList SeznamDokladu::PrikazyPoZapisu() const {
    // Builds the statements in the order UdelejSQL expects them back through PrevezmiPoZapisu:
    // flag, list, the new document's rows and the new document's pallets.
    const QString seznam = ::UdelejSQL(m_stav.stredisko, m_stav.FiltrSQL, m_rok, m_stav.Trideni)
                               .join(QLatin1Char('\n'));
    // The filter is text from the user's history: in a batch it may only ever be one
    // statement, or the list is left to its own rebuild.
    if (SkriptovyProcesor::RozdelPrikazy(seznam).size() != 1)
        return {};
    return {SqlPaletyStrediska(m_stav.stredisko).join(QLatin1Char('\n')), seznam,
            SqlRadkyNovehoDokladu().join(QLatin1Char('\n')),
            SqlPaletyNovehoDokladu().join(QLatin1Char('\n'))};
}

void SeznamDokladu::PrevezmiPoZapisu(const QString& cislo, QList<Vysledek> odpovedi) {
    // Kept until the next UdelejSQL, which uses them only for the same document number.
    m_poZapisuDoklad = cislo;
    m_poZapisu = std::move(odpovedi);
}

void SeznamDokladu::nastavVysky() {
    int radky = 0, palety = 0;
    if (m_zobrazovatRadky) {
        // With pallets, the rows panel is 395 high and holds a 150-high pallets pane. Without
        // pallets it is 243. When rows are not shown, both are 0 and hidden.
        radky = m_stav.PaletyStrediska ? 395 : 243;
        palety = m_stav.PaletyStrediska ? 150 : 0;
    }
    m_panelRadku->setFixedHeight(radky);
    m_panelRadku->setVisible(radky > 0);
    m_panelPalet->setFixedHeight(palety);
    m_panelPalet->setVisible(palety > 0);
}

int SeznamDokladu::vyskaRadku() const {
    // Counts a height only while the panel is visible.
    return m_panelRadku->isVisible() ? m_panelRadku->height() : 0;
}
int SeznamDokladu::vyskaPalet() const {
    return m_panelPalet->isVisible() ? m_panelPalet->height() : 0;
}

void SeznamDokladu::sbalPanely() {
    // Hides the rows panel, which also holds the pallets, without changing m_zobrazovatRadky, so
    // the next nastavVysky brings it back.
    m_panelRadku->setFixedHeight(0);
    m_panelRadku->setVisible(false);
}

void SeznamDokladu::nastavZobrazovatRadky(bool ano) {
    m_zobrazovatRadky = ano;
    ObnovPanely();
}

void SeznamDokladu::ObnovPanely() {
    m_stav.ZapisSled(511);
    // Both panes are emptied first, so a search in progress or a failed query leaves them empty.
    m_modelRadky->vyprazdni();
    m_modelPalety->vyprazdni();
    if (hledaniBezi)
        return;
    m_stav.ZapisSled(512);
    nastavVysky();
    m_stav.ZapisSled(513);
    const QString doklad = vybranyDoklad();
    if (m_zobrazovatRadky && !doklad.isEmpty()) {
        Vysledek v;
        Spojeni& s = m_stav.relace.spojeni();
        const bool pripraveno = doklad == m_pripraveneRadkyDokladu;
        if (pripraveno)
            v = std::move(m_pripraveneRadky);
        // Cleared whether or not it matched, so prepared rows serve at most one refresh.
        m_pripraveneRadkyDokladu.clear();
        if (pripraveno || s.proved(SqlRadkyDokladu(doklad).join(QLatin1Char('\n')), &v)) {
            m_modelRadky->nastav(std::move(v), sloupceRadku, titulkyRadku);
            m_radky->resizeColumnsToContents();
            // Selecting the first row fires radekRadkuZmenen, which loads that row's pallets.
            if (m_modelRadky->rowCount() > 0)
                m_radky->setCurrentIndex(m_modelRadky->index(0, 0));
        } else {
            dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        }
    }
    m_stav.ZapisSled(514);
}

void SeznamDokladu::radekRadkuZmenen() {
    m_modelPalety->vyprazdni();
    obnovPalety();
}

void SeznamDokladu::obnovPalety() {
    // Pallets load only when the cost centre has them, the rows pane is shown and no search is
    // running.
    if (hledaniBezi || !m_stav.PaletyStrediska || !m_zobrazovatRadky)
        return;
    const int r = m_radky->currentIndex().row();
    // A lot that cannot be read exactly would find the pallets of the lot so named.
    if (r < 0 || PoleMimoCp1250(QStringLiteral("partiecela"),
                                m_modelRadky->text(r, QLatin1String(SloupecMimoCp1250))))
        return;
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    const QString partiecela = m_modelRadky->text(r, QStringLiteral("partiecela"));
    // A row's pallets are identified by its lot and its lomeni value.
    const qint64 lomeni = m_modelRadky->vysledek().cele(r, QStringLiteral("lomeni"));
    const bool pripraveno =
        !m_pripravenePaletyDokladu.isEmpty() && m_pripravenePaletyDokladu == vybranyDoklad();
    if (pripraveno) {
        // The row's pallets out of all the document's, fetched with the posting.
        const Vysledek& vse = m_pripravenePalety;
        // The fields are copied first so that column indices match the source. Each kept row then
        // copies the cells' bytes and keeps NULL as an empty Bunka.
        for (const PolePopis& p : vse.pole())
            v.pridejPole(p);
        const int ip = vse.index(QStringLiteral("partiecela"));
        for (int i = 0; i < vse.pocetRadku(); ++i) {
            if (vse.text(i, ip) != partiecela || vse.cele(i, QStringLiteral("lomeni")) != lomeni)
                continue;
            QVector<Vysledek::Bunka> radek;
            for (int c = 0; c < vse.pocetPoli(); ++c)
                radek << (vse.jeNull(i, c) ? Vysledek::Bunka() : Vysledek::Bunka(vse.bajty(i, c)));
            v.pridejRadek(std::move(radek));
        }
    }
    const QStringList sql = SqlPaletyRadku(vybranyDoklad(), partiecela, lomeni);
    if (pripraveno || s.proved(sql.join(QLatin1Char('\n')), &v)) {
        m_modelPalety->nastav(std::move(v), sloupcePalet, titulkyPalet);
        m_palety->resizeColumnsToContents();
    } else
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
}

int SeznamDokladu::vybranyRadek() const {
    return m_seznam->currentIndex().row();
}

QString SeznamDokladu::vybranyDoklad() const {
    int r = vybranyRadek();
    // Empty when no row is current.
    return r < 0 ? QString() : m_modelSeznam->text(r, QStringLiteral("cislodokla"));
}

bool SeznamDokladu::vyber(const QString& cislodokla) {
    const Vysledek& v = m_modelSeznam->vysledek();
    const int idx = v.index(QStringLiteral("cislodokla"));
    // A linear search by document number. When found, the current column is kept (0 when none) and
    // the row is centred; the result is false when the number is not listed.
    for (int r = 0; r < v.pocetRadku(); ++r) {
        if (v.text(r, idx) == cislodokla) {
            int sloupec = qMax(0, m_seznam->currentIndex().column());
            m_seznam->setCurrentIndex(m_modelSeznam->index(r, sloupec));
            m_seznam->scrollTo(m_seznam->currentIndex(), QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    return false;
}

QString SeznamDokladu::mimoCp1250(int radek) const {
    return m_modelSeznam->text(radek, QLatin1String(SloupecMimoCp1250));
}

bool SeznamDokladu::lzePredat(bool zRadku, int radek, const QStringList& pole) const {
    // Looks in the rows model or the list model, depending on zRadku. Any affected field among
    // pole is listed in one message, and the answer is false.
    const QString mimo =
        (zRadku ? m_modelRadky : m_modelSeznam)->text(radek, QLatin1String(SloupecMimoCp1250));
    QStringList vadna;
    for (const QString& p : pole)
        if (PoleMimoCp1250(p, mimo))
            vadna << p;
    if (vadna.isEmpty())
        return true;
    dotaz(QStringLiteral("Text ve sloupcích %1 obsahuje znaky, které tento program neumí "
                         "zobrazit; přečtený by označoval jinou partii nebo doklad, proto se "
                         "nepředá.")
              .arg(vadna.join(QStringLiteral(", "))),
          {QStringLiteral("OK")}, Ikona::Stop);
    return false;
}

bool SeznamDokladu::lzeFiltrovatPodle(const QModelIndex& bunka) const {
    // An invalid cell, or a field without a finding, can be filtered. The message names the column
    // by its header title.
    if (!bunka.isValid() ||
        !PoleMimoCp1250(m_modelSeznam->pole(bunka.column()), mimoCp1250(bunka.row())))
        return true;
    dotaz(
        ZpravaFiltrMimoCp1250(
            m_modelSeznam->headerData(bunka.column(), Qt::Horizontal, Qt::DisplayRole).toString()),
        {QStringLiteral("OK")}, Ikona::Stop);
    return false;
}

QString SeznamDokladu::vybranePole() const {
    QModelIndex i = m_seznam->currentIndex();
    // Falls back to cislodokla when no cell is current.
    return i.isValid() ? m_modelSeznam->pole(i.column()) : QStringLiteral("cislodokla");
}

void SeznamDokladu::setrid(bool sestupne) {
    m_stav.Trideni = TrideniPodle(vybranePole(), sestupne);
    UdelejSQL();
}

void SeznamDokladu::nactiRozlozeni(const QString& soubor) {
    // The layout waits in m_rozlozeni until UdelejSQL has filled in the columns.
    m_rozlozeni = NactiRozlozeni(soubor);
}

void SeznamDokladu::ulozRozlozeni(const QString& soubor) const {
    UlozRozlozeni(m_seznam, m_modelSeznam, soubor);
}
