/*
 * Builds the main window and routes its commands: a vertical splitter holds the document list
 * above the document editor, with the year box, the cost-centre label and the end button below.
 * Each menu action gets an object name from jmenoAkce, so handlers and akce() can find it by name.
 * The list's context menus get the sort, search, filter and view commands. Opening a document
 * disables the list's new, correct and print items and gives the editor most of the splitter. The
 * editor's zavreno and zapsano signals enable the items again and collapse the editor through
 * NavratDoSeznamu.
 */
#include "tform1.h"

#include "dotaz.h"
#include "editordokladu.h"
#include "filtr.h"
#include "hledat.h"
#include "maleoperace.h"
#include "moduly.h"
#include "nastavenismesi.h"
#include "otevreni.h"
#include "pohledy.h"
#include "pracuji.h"
#include "seznamdokladu.h"
#include "tfmozno.h"
#include "tfstrediska.h"
#include "tfstredisko.h"
#include "tsmesi.h"
#include "ulozeni.h"
#include "uvod.h"
#include "verze.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

// The list pane's height is the splitter's first size. With no panes yet, value(0) gives 0.
int Rozdelovac::pozice() const {
    return sizes().value(0);
}

// Sets the list pane to p and gives the second pane what is left of the current total, so the
// overall height is kept. Sizes {300, 400} with p = 500 become {500, 200}; with p = 800 they
// become {800, 0}. A negative p or fewer than two panes change nothing.
void Rozdelovac::nastavPozici(int p) {
    if (p < 0)
        return;
    QList<int> s = sizes();
    int celkem = 0;
    for (int x : s)
        celkem += x;
    if (s.size() < 2)
        return;
    // Before layout the sizes may all be zero. The total then becomes p, so the list gets p and
    // the editor 0.
    if (celkem <= 0)
        celkem = p;
    s[0] = p;
    s[1] = qMax(0, celkem - p);
    setSizes(s);
}

namespace {
// Menu items are named as the suite names them: the caption's ASCII letters and digits
// followed by "1" ("Zobrazovat řádky dokladu" -> "Zobrazovatdkydokladu1").
QString jmenoAkce(const QString& titulek) {
    QString j;
    // Spaces, punctuation and non-ASCII letters are all dropped, so two captions that differ only
    // in accented letters give the same name.
    for (QChar c : titulek)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            j += c;
    return j + QLatin1Char('1');
}
} // namespace

// m_stav is given m_relace by reference. This works only because m_relace is declared before
// m_stav in the class, and so is constructed first.
TForm1::TForm1(VolbyStartu volby, QWidget* rodic)
    : QMainWindow(rodic), m_volby(std::move(volby)), m_stav(m_relace) {
    // An empty directory option falls back to AdresarProgramu(). The trailing slash lets later
    // code append names such as "err" or "data" directly.
    m_adr = m_volby.adresarProgramu.isEmpty() ? AdresarProgramu() : m_volby.adresarProgramu;
    if (!m_adr.endsWith(QLatin1Char('/')))
        m_adr += QLatin1Char('/');
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kavlin05 - směsi"));
    // Frame and title included, the window fits a 1366 × 768 office laptop.
    resize(1180, 700);
    m_stav.adresarProgramu = m_adr;
    m_bezTiskuPoZapisu = m_volby.bezTiskuPoZapisu;
    // A request to end that comes from the program state is deferred by a zero timer, so the
    // caller returns before close() runs closeEvent.
    m_stav.pozadavekKonce = [this] { QTimer::singleShot(0, this, &TForm1::UkonciProgram); };
    // The widgets are made before the menus, because the menus connect to m_seznam, m_editor and
    // m_rok.
    vytvorOkno();
    vytvorMenu();
    // The stored properties are registered once their widgets exist. They are read back in
    // showEvent and written in closeEvent, under section "TForm1" of the NastaveniSmesi settings
    // file.
    m_ulozene =
        std::make_unique<UlozeneVlastnosti>(NastaveniSmesi(m_adr).ini(), QStringLiteral("TForm1"));
    m_ulozene->pridej(m_rozdelovac, "Position", QStringLiteral("Position"));
    // The label's text, the cost centre, is kept as "Caption". startSeznamu reads it back as the
    // stored cost centre.
    m_ulozene->pridej(m_label1, "text", QStringLiteral("Caption"));
    m_ulozene->pridej(m_rok, "currentIndex", QStringLiteral("ItemIndex"));
    m_ulozene->pridej(m_zobrazovatRadky, "checked", QStringLiteral("Checked"));
    // The creation phase runs last. It fills the year box, and the year connection made in
    // vytvorMenu ignores that because the show phase has not finished.
    fazeVytvoreni();
}

TForm1::~TForm1() {
    // The editor's widgets outlive the work tables by a moment while the window is torn
    // down; a last focus change must not reach them.
    m_editor->nastavPracovniTabulky(nullptr);
}

void TForm1::vytvorOkno() {
    auto* centralni = new QWidget(this);
    auto* l = new QVBoxLayout(centralni);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    m_rozdelovac = new Rozdelovac(Qt::Vertical, centralni);
    m_rozdelovac->setObjectName(QStringLiteral("OvcSplitter1"));
    // Collapsible children let the editor pane shrink to 0 height, which is how it is hidden.
    m_rozdelovac->setChildrenCollapsible(true);
    m_seznam = new SeznamDokladu(m_stav, m_rozdelovac);
    // A posting brings the list's rebuild back in its own round trip.
    m_stav.prikazySeznamuPoZapisu = [this] { return m_seznam->PrikazyPoZapisu(); };
    m_stav.odpovediSeznamuPoZapisu = [this](const QString& cislo, QList<Vysledek> odpovedi) {
        m_seznam->PrevezmiPoZapisu(cislo, std::move(odpovedi));
    };
    // The document editor; collapsed until a document is opened.
    m_editor = new EditorDokladu(m_stav, m_rozdelovac);
    // Closing the editor without posting enables the list items again and returns to the list with
    // the given document.
    connect(m_editor, &EditorDokladu::zavreno, this, &TForm1::zavriEditor);
    // After a posting the items are enabled first. The document is then printed unless the start
    // option skips it, and the list is rebuilt with the posted number selected.
    connect(m_editor, &EditorDokladu::zapsano, this, [this](const QString& cislo) {
        povolPolozkySeznamu(true);
        if (!m_bezTiskuPoZapisu)
            TiskSM(m_stav, cislo, this);
        NavratDoSeznamu(cislo);
    });
    m_rozdelovac->addWidget(m_seznam);
    m_rozdelovac->addWidget(m_editor);
    // Only the list pane grows when the window is resized.
    m_rozdelovac->setStretchFactor(0, 1);
    l->addWidget(m_rozdelovac, 1);

    auto* ovladani = new QGroupBox(QStringLiteral("Ovládání programu"), centralni);
    ovladani->setObjectName(QStringLiteral("suiGroupBoxOvladani"));
    auto* lo = new QHBoxLayout(ovladani);
    lo->setContentsMargins(10, 4, 10, 6);
    auto* lRok = new QLabel(QStringLiteral("Rok"), ovladani);
    m_rok = new QComboBox(ovladani);
    m_rok->setObjectName(QStringLiteral("suiComboBoxRok"));
    m_rok->setMinimumWidth(90);
    lRok->setBuddy(m_rok);
    auto* lStr = new QLabel(QStringLiteral("Středisko"), ovladani);
    m_label1 = new QLabel(QStringLiteral("999"), ovladani);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont f = m_label1->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    m_label1->setFont(f);
    m_label1->setMinimumWidth(70);
    m_konec = new QPushButton(QStringLiteral("konec"), ovladani);
    m_konec->setObjectName(QStringLiteral("suiButtonKonec"));
    lo->addWidget(lRok);
    lo->addWidget(m_rok);
    lo->addSpacing(30);
    lo->addWidget(lStr);
    lo->addWidget(m_label1);
    lo->addStretch(1);
    lo->addWidget(m_konec);
    l->addWidget(ovladani);
    setCentralWidget(centralni);

    connect(m_konec, &QPushButton::clicked, this, &TForm1::UkonciProgram);
    // After each rebuild of the list, the Palety menu is enabled according to the cost centre's
    // PaletyStrediska flag.
    connect(m_seznam, &SeznamDokladu::prestaveno, this,
            [this] { m_menuPalety->setEnabled(m_stav.PaletyStrediska); });
    // A request to open the list's document goes through the Opravit1 action. It is therefore
    // ignored whenever that item is disabled, for example while the editor is open.
    connect(m_seznam, &SeznamDokladu::otevritDoklad, this, [this] {
        if (QAction* a = akce(QStringLiteral("Opravit1")); a && a->isEnabled())
            a->trigger();
    });
}

// Looks up a descendant object of any depth by its object name and returns the first match, or
// nullptr when no object has that name.
QAction* TForm1::akce(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void TForm1::vytvorMenu() {
    // pridej adds an action to a menu, names it from its caption, and sets an optional shortcut
    // and the enabled state. povoleno defaults to false, but every call in this method passes
    // true.
    auto pridej = [this](QMenu* m, const QString& titulek, const QKeySequence& zkratka = {},
                         bool povoleno = false) {
        QAction* a = m->addAction(titulek);
        a->setObjectName(jmenoAkce(titulek));
        if (!zkratka.isEmpty())
            a->setShortcut(zkratka);
        // Items whose function is not in this build yet are shown, but disabled.
        a->setEnabled(povoleno);
        // The "zabudovano" property keeps the built state apart from the current enabled state, so
        // povolPolozkySeznamu never enables an item that is meant to stay disabled.
        a->setProperty("zabudovano", povoleno);
        return a;
    };
    QMenu* hlavni = menuBar()->addMenu(QStringLiteral("Hlavní nabídka"));
    connect(
        pridej(hlavni, QStringLiteral("Nový doklad"), QKeySequence(QStringLiteral("Ctrl+N")), true),
        &QAction::triggered, this, &TForm1::Novdoklad1Click);
    connect(pridej(hlavni, QStringLiteral("Opravit"), QKeySequence(QStringLiteral("Ctrl+O")), true),
            &QAction::triggered, this, &TForm1::suiDBGrid1DblClick);
    connect(pridej(hlavni, QStringLiteral("Tisk dokladu"), QKeySequence(QStringLiteral("Ctrl+T")),
                   true),
            &QAction::triggered, this, [this] {
                // With no selected document the number is empty and nothing is printed.
                const QString cislo = m_seznam->vybranyDoklad();
                if (!cislo.isEmpty())
                    TiskSM(m_stav, cislo, this);
            });
    connect(pridej(hlavni, QStringLiteral("Tisk míchacího protokolu"),
                   QKeySequence(QStringLiteral("Ctrl+M")), true),
            &QAction::triggered, this, &TForm1::Tiskmichacihoprotokolu1Click);
    connect(pridej(hlavni, QStringLiteral("Tisk rozpisu"), QKeySequence(QStringLiteral("Ctrl+R")),
                   true),
            &QAction::triggered, this, &TForm1::Tiskrozpisu1Click);
    connect(pridej(hlavni, QStringLiteral("Tisk štítku na vzorek"),
                   QKeySequence(QStringLiteral("Ctrl+I")), true),
            &QAction::triggered, this, &TForm1::Tiskttkunavzorek1Click);
    connect(pridej(hlavni, QStringLiteral("Tisk štítku na paletu"),
                   QKeySequence(QStringLiteral("Ctrl+P")), true),
            &QAction::triggered, this, &TForm1::Tiskttkunapaletu1Click);
    connect(pridej(hlavni, QStringLiteral("Tisk ULČ komponent"), {}, true), &QAction::triggered,
            this, &TForm1::TiskULkomponent1Click);
    connect(pridej(hlavni, QStringLiteral("Generace Kalkulace"), {}, true), &QAction::triggered,
            this, &TForm1::GeneraceKalkulace1Click);
    connect(pridej(hlavni, QStringLiteral("Odeslat protokol na ÚKZÚZ"), {}, true),
            &QAction::triggered, this, &TForm1::OdeslatProtokolUKZUZClick);
    hlavni->addSeparator();
    connect(pridej(hlavni, QStringLiteral("Konec"), {}, true), &QAction::triggered, this,
            &TForm1::UkonciProgram);

    QMenu* uzivatel = menuBar()->addMenu(QStringLiteral("Uživatel"));
    connect(
        pridej(uzivatel, QStringLiteral("Středisko"), QKeySequence(QStringLiteral("Ctrl+S")), true),
        &QAction::triggered, this, &TForm1::volbaStrediska);

    m_menuPalety = menuBar()->addMenu(QStringLiteral("Palety"));
    m_menuPalety->setObjectName(QStringLiteral("Palety1"));
    pripojPalety(pridej(m_menuPalety, QStringLiteral("Založení palet"), {}, true));
    connect(pridej(m_menuPalety, QStringLiteral("Tisk štítků"), {}, true), &QAction::triggered,
            this, &TForm1::Tiskttk1Click);

    QMenu* servis = menuBar()->addMenu(QStringLiteral("Servis"));
    connect(pridej(servis, QStringLiteral("Střediska"), {}, true), &QAction::triggered, this,
            [this] { UpravStrediska(this); });
    connect(pridej(servis, QStringLiteral("Nastavení programu"), {}, true), &QAction::triggered,
            this, [this] {
                // The settings dialog works on the settings file and this workstation's number,
                // and is shown modally.
                TFmozno d(NastaveniSmesi(m_adr).ini(), m_stav.CisloPC, this);
                d.exec();
            });
    connect(pridej(servis, QStringLiteral("Smazat nastavení seznamu"), {}, true),
            &QAction::triggered, this, [this] {
                // The flag takes effect only at the end: closeEvent saves the layouts and then
                // deletes the layout files, so the next start shows the default columns.
                m_stav.SmazatSloupce = true;
                UkonciProgram();
            });
    connect(pridej(servis, QStringLiteral("Kontrola nové verze"), {}, true), &QAction::triggered,
            this, [this] {
                std::unique_ptr<Pracuji> busy;
                // Each call drops the previous busy indicator and shows a new one for non-empty
                // text. An empty text only hides it, and the last indicator disappears when busy
                // leaves scope.
                auto pracuji = [&](const QString& t) {
                    busy.reset();
                    if (!t.isEmpty())
                        busy = std::make_unique<Pracuji>(this, t);
                };
                // The check may ask for the program to end. The window then closes through the
                // usual closeEvent.
                if (KontrolaNoveVerze(IniSoubor(QStringLiteral("../Kavlin05.ini")), {}, pracuji,
                                      {m_adr, {}}) == PoKontrole::UkoncitProgram)
                    UkonciProgram();
            });

    m_menuModuly = menuBar()->addMenu(QStringLiteral("Moduly"));
    m_menuModuly->setObjectName(QStringLiteral("Moduly1"));
    // The modules menu is filled here; PovolModuly is applied to it later, in the show phase.
    NaplnMenuModuly(m_menuModuly, [this] { UkonciProgram(); });

    QMenu* pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
    NaplnMenuPomoc(pomoc);

    QMenu* konec = menuBar()->addMenu(QStringLiteral("Konec"));
    connect(pridej(konec, QStringLiteral("Opravdu"), {}, true), &QAction::triggered, this,
            &TForm1::UkonciProgram);

    // The list's context menu.
    QMenu* ms = m_seznam->menuSeznamu();
    connect(pridej(ms, QStringLiteral("Setřídit podle sloupce"), {}, true), &QAction::triggered,
            this, [this] { m_seznam->setrid(false); });
    connect(pridej(ms, QStringLiteral("Setřídit podle sloupce - sestupně"), {}, true),
            &QAction::triggered, this, [this] { m_seznam->setrid(true); });
    connect(pridej(ms, QStringLiteral("Hledat doklad v seznamu"), {}, true), &QAction::triggered,
            this, [this] {
                QTableView* g = m_seznam->gridSeznam();
                // The flag is raised only for the duration of the search, and the panels are
                // refreshed once it is down. With no current cell the column is -1, so the search
                // starts in column 0.
                m_seznam->hledaniBezi = true;
                HledejVPohledu(g, qMax(0, g->currentIndex().column()));
                m_seznam->hledaniBezi = false;
                m_seznam->ObnovPanely();
            });
    ms->addSeparator();
    QMenu* filtr = ms->addMenu(QStringLiteral("FILTR"));
    filtr->setObjectName(QStringLiteral("FILTR1"));
    // One action is made per filter operator, named FILTR_1, FILTR_2 and so on. The captured index
    // i selects the same operator in pridejFiltr.
    for (int i = 0; i < OperatoryFiltru().size(); ++i) {
        QAction* a = filtr->addAction(OperatorVMenu(i));
        a->setObjectName(QStringLiteral("FILTR_%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { pridejFiltr(i); });
    }
    // The six comparisons name the selected column and the cell's value.
    connect(ms, &QMenu::aboutToShow, this, [this, filtr] {
        const QModelIndex i = m_seznam->gridSeznam()->currentIndex();
        const QString titulek = i.isValid()
                                    ? m_seznam->modelSeznamu()
                                          ->headerData(i.column(), Qt::Horizontal, Qt::DisplayRole)
                                          .toString()
                                    : QString();
        const QString text = i.isValid() ? i.data().toString() : QString();
        const QList<QAction*> a = filtr->actions();
        // Each caption is rebuilt on every showing as column title, operator text and cell value.
        // Actions and operators are therefore matched by position.
        for (int k = 0; k < a.size(); ++k)
            a[k]->setText(titulek + OperatorVMenu(k) + text);
        // Without a current cell the whole submenu is disabled; pridejFiltr would refuse anyway.
        filtr->setEnabled(i.isValid());
    });
    connect(pridej(ms, QStringLiteral("FILTR - zobrazit filtr"), {}, true), &QAction::triggered,
            this, [this] { dotaz(m_stav.FiltrPopis, {QStringLiteral("OK")}, Ikona::Informace); });
    connect(pridej(ms, QStringLiteral("FILTR - smazat celý filtr"), {}, true), &QAction::triggered,
            this, [this] {
                // Both clearing commands take the filter state the history returns, replace the
                // SQL and its description together, and rebuild the list query.
                StavFiltru f = HistorieFiltru().smazVse();
                m_stav.FiltrSQL = f.sql;
                m_stav.FiltrPopis = f.popis;
                m_seznam->UdelejSQL();
            });
    connect(pridej(ms, QStringLiteral("FILTR - smazat poslední"), {}, true), &QAction::triggered,
            this, [this] {
                StavFiltru f = HistorieFiltru().smazPosledni();
                m_stav.FiltrSQL = f.sql;
                m_stav.FiltrPopis = f.popis;
                m_seznam->UdelejSQL();
            });
    ms->addSeparator();
    // The item starts checked. A stored "Checked" value replaces that when the properties are
    // restored in showEvent.
    m_zobrazovatRadky = pridej(ms, QStringLiteral("Zobrazovat řádky dokladu"), {}, true);
    m_zobrazovatRadky->setCheckable(true);
    m_zobrazovatRadky->setChecked(true);
    connect(m_zobrazovatRadky, &QAction::triggered, this, &TForm1::Zobrazovatdkydokladu1Click);
    ms->addSeparator();
    connect(pridej(ms, QStringLiteral("Zobrazit skl. kartu"), {}, true), &QAction::triggered, this,
            [this] { pohled(0, false); });
    connect(pridej(ms, QStringLiteral("Historie partie"), {}, true), &QAction::triggered, this,
            [this] { pohled(1, false); });
    connect(pridej(ms, QStringLiteral("Zobrazit ULČ"), {}, true), &QAction::triggered, this,
            [this] { pohled(2, false); });
    // The rows pane offers the same three views for the component's lot.
    QMenu* mr = m_seznam->menuRadku();
    const QStringList pohledy = {QStringLiteral("Zobrazit skl. kartu"),
                                 QStringLiteral("Historie partie"), QStringLiteral("Zobrazit ULČ")};
    for (int i = 0; i < pohledy.size(); ++i) {
        QAction* a = mr->addAction(pohledy[i]);
        // The rows pane's actions end in "2" instead of "1", as in "Zobrazitsklkartu2", so their
        // names differ from the list's. Their index is the view kind passed to pohled.
        a->setObjectName(jmenoAkce(pohledy[i]).replace(QLatin1Char('1'), QLatin1Char('2')));
        connect(a, &QAction::triggered, this, [this, i] { pohled(i, true); });
    }

    // Year changes are ignored until the show phase is done, so filling the box and restoring the
    // stored index start no query.
    connect(m_rok, &QComboBox::currentIndexChanged, this, [this] {
        if (m_fazeZobrazeniHotova)
            suiComboBoxRokChange();
    });
}

// Adds one condition built from the current cell. The column's field name, title, type, shown text
// and stored text go to PridejPodminku with the chosen operator. The result is pushed onto the
// filter history and becomes the current filter, and the list query is rebuilt.
void TForm1::pridejFiltr(int op) {
    const QModelIndex i = m_seznam->gridSeznam()->currentIndex();
    // Nothing happens when there is no current cell, or when the list does not allow filtering by
    // that column.
    if (!i.isValid() || !m_seznam->lzeFiltrovatPodle(i))
        return;
    const ModelVysledku* m = m_seznam->modelSeznamu();
    const QString pole = m->pole(i.column());
    const Vysledek& v = m->vysledek();
    const int f = v.index(pole);
    StavFiltru n = PridejPodminku(
        {m_stav.FiltrSQL, m_stav.FiltrPopis}, pole,
        m->headerData(i.column(), Qt::Horizontal, Qt::DisplayRole).toString(), v.pole()[f].typ,
        i.data().toString(), v.text(i.row(), f), OperatoryFiltru()[op]);
    HistorieFiltru().pridej(n);
    m_stav.FiltrSQL = n.sql;
    m_stav.FiltrPopis = n.popis;
    m_seznam->UdelejSQL();
}

void TForm1::suiComboBoxRokChange() {
    // Index 0 is "Vše" and -1 is an empty box; both pass an empty year. Any other index passes the
    // chosen year's text.
    m_seznam->nastavRok(m_rok->currentIndex() <= 0 ? QString() : m_rok->currentText());
    m_seznam->UdelejSQL();
}

void TForm1::Zobrazovatdkydokladu1Click() {
    m_seznam->nastavZobrazovatRadky(m_zobrazovatRadky->isChecked());
}

void TForm1::NavratDoSeznamu(const QString& pamatovanyDoklad) {
    // Collapses the editor pane: the list takes the splitter's full height and the editor gets 0.
    m_rozdelovac->setSizes({m_rozdelovac->height(), 0});
    m_seznam->nastavRok(m_rok->currentIndex() <= 0 ? QString() : m_rok->currentText());
    m_seznam->UdelejSQL(pamatovanyDoklad);
    // From the keyboard the work goes on in the list.
    m_seznam->gridSeznam()->setFocus();
    m_stav.ZapisSled(701);
}

void TForm1::obnovVelikost() {
    const IniSoubor& ini = m_ulozene->ini();
    const QString sekce = m_ulozene->sekce();
    bool okW = false, okH = false;
    // A value that is not a number fails toInt and is ignored.
    const int w = ini.cti(sekce, QStringLiteral("Form1_Width")).toInt(&okW);
    const int h = ini.cti(sekce, QStringLiteral("Form1_Height")).toInt(&okH);
    // Sizes below 200 × 150 are ignored. Larger ones are bounded by the screen's available area,
    // so a stored 2000 × 1200 on an available 1366 × 728 becomes 1366 × 728.
    if (okW && okH && w >= 200 && h >= 150) {
        QSize velikost(w, h);
        if (QScreen* s = screen())
            velikost = velikost.boundedTo(s->availableGeometry().size());
        resize(velikost);
    }
    // Only the exact text "True" maximizes the window. The size restored above stays the normal
    // size.
    if (ini.cti(sekce, QStringLiteral("Form1_Maximized")) == QLatin1String("True"))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::ulozVelikost() const {
    const IniSoubor& ini = m_ulozene->ini();
    const QString sekce = m_ulozene->sekce();
    const bool max = isMaximized();
    // A maximized window stores its normal size, so the next start has a size to return to when it
    // is no longer maximized.
    const QSize velikost = max ? normalGeometry().size() : size();
    ini.zapis(sekce, QStringLiteral("Form1_Width"), QString::number(velikost.width()));
    ini.zapis(sekce, QStringLiteral("Form1_Height"), QString::number(velikost.height()));
    ini.zapis(sekce, QStringLiteral("Form1_Maximized"),
              max ? QStringLiteral("True") : QStringLiteral("False"));
}

void TForm1::UkonciProgram() {
    // close() goes through closeEvent, where the end steps run.
    close();
}

bool TForm1::editorOtevren() const {
    // The editor counts as open while it reports a non-empty mode.
    return !m_editor->rezim().isEmpty();
}

void TForm1::povolPolozkySeznamu(bool ano) {
    // Only the three list items that open or print a document are switched, and each one only if
    // it is built.
    for (const char* j : {"Novdoklad1", "Opravit1", "Tiskdokladu1"})
        if (QAction* a = akce(QString::fromLatin1(j)); a && a->property("zabudovano").toBool())
            a->setEnabled(ano);
}

void TForm1::otevriEditor() {
    // The rows pane is collapsed. For a splitter 600 high the sizes become 100 and 500, and the
    // editor never gets less than 100.
    m_seznam->sbalPanely();
    // The list keeps a strip of 100 at the top; the editor takes the rest.
    m_rozdelovac->setSizes({100, qMax(100, m_rozdelovac->height() - 100)});
}

void TForm1::Novdoklad1Click() {
    // A new document needs the work tables and a closed editor. The work tables are absent without
    // a connection, or when another copy of the program holds them.
    if (!m_pracovni || editorOtevren())
        return;
    // The items are disabled first so they cannot start a second document. If the editor refuses,
    // they are enabled again and the splitter is left as it was.
    povolPolozkySeznamu(false);
    if (!m_editor->NovyDoklad()) {
        povolPolozkySeznamu(true);
        return;
    }
    otevriEditor();
}

int TForm1::radekProPrikaz(const QStringList& predane) const {
    // A row counts only if it has a document number. The columns to hand on are then checked by
    // lzePredat.
    const int r = m_seznam->vybranyRadek();
    if (r < 0 || m_seznam->modelSeznamu()->text(r, QStringLiteral("cislodokla")).isEmpty())
        return -1;
    return m_seznam->lzePredat(false, r, predane) ? r : -1;
}

void TForm1::suiDBGrid1DblClick() {
    if (!m_pracovni || editorOtevren())
        return;
    // Uses the same guards as a new document, and also needs a selected row with a document
    // number.
    const int r = m_seznam->vybranyRadek();
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    const QString cislo = v.text(r, QStringLiteral("cislodokla"));
    if (cislo.isEmpty())
        return;
    // A number the list marked is not looked up: as read it may be another document's. (Any
    // other text is found, for all the rows the correction copies, when it opens.)
    if (const QString mimo = m_seznam->mimoCp1250(r);
        PoleMimoCp1250(QStringLiteral("cislodokla"), mimo)) {
        dotaz(ZpravaDokladMimoCp1250(cislo, SloupceMimoCp1250Dokladu(mimo)), {QStringLiteral("OK")},
              Ikona::Stop);
        return;
    }
    povolPolozkySeznamu(false);
    // The correction is given the number, the row's slonaukzuz date-time and its nc text. On
    // failure the items come back and the list is rebuilt on that number.
    if (!m_editor->OtevriOpravu(cislo, v.datumCas(r, QStringLiteral("slonaukzuz")),
                                v.text(r, QStringLiteral("nc")))) {
        povolPolozkySeznamu(true);
        NavratDoSeznamu(cislo);
        return;
    }
    otevriEditor();
}

void TForm1::zavriEditor(const QString& pamatovanyDoklad) {
    // Takes the same steps as after a posting, without the print.
    povolPolozkySeznamu(true);
    NavratDoSeznamu(pamatovanyDoklad);
}

void TForm1::pohled(int druh, bool zRadku) {
    // With zRadku, the rows pane's model and current row are used; otherwise the list's selected
    // row. With no row, nothing is shown.
    const ModelVysledku* m = zRadku ? m_seznam->modelRadku() : m_seznam->modelSeznamu();
    const int r = zRadku ? m_seznam->gridRadky()->currentIndex().row() : m_seznam->vybranyRadek();
    if (r < 0)
        return;
    const Vysledek& v = m->vysledek();
    auto t = [&](const char* p) { return v.text(r, QString::fromLatin1(p)); };
    // Kind 0 is the stock card, 1 the lot history, and any other value the ULČ view. Each kind
    // hands on its own columns, which lzePredat checks before any view opens.
    const QStringList predane =
        druh == 0   ? QStringList{QStringLiteral("stredisko"), QStringLiteral("partiecela")}
        : druh == 1 ? QStringList{QStringLiteral("partiecela"), QStringLiteral("partie"),
                                  QStringLiteral("nazevosiva"), QStringLiteral("stredisko")}
                    : QStringList{QStringLiteral("ulc")};
    if (!m_seznam->lzePredat(zRadku, r, predane))
        return;
    switch (druh) {
    case 0:
        ZobrazKartu(t("stredisko"), t("partiecela"), t("lomeni"));
        break;
    case 1:
        HistoriePartie(t("partiecela"), t("lomeni"), t("partie"), t("nazevosiva"), t("stredisko"));
        break;
    default:
        ZobrazULC(m_stav, t("ulc"));
    }
}

void TForm1::volbaStrediska() {
    // A cancelled choice gives no value and nothing changes. Otherwise the state and the label
    // take the code, and the list is rebuilt with nothing remembered to select.
    std::optional<QString> s = VyberStredisko(this, m_stav.stredisko);
    if (!s)
        return;
    m_stav.stredisko = *s;
    m_label1->setText(*s);
    NavratDoSeznamu();
}
