/*
 * Shows a report in a preview window where the user pages through it, zooms, prints it with
 * copies, saves it as a PDF into a folder or mails it, and on closing files the PDF into the
 * doklady table. The constructor takes the output kind from the tag, builds the controls and wires
 * them in propoj; spust restores the window's geometry before exec, and showEvent restores the
 * saved control values. The preview and the print button both run Sestava::tiskni, while the
 * folder, mail and closing steps export through OrbeluExport. done clears the report pointer, and
 * from then on the paint handler and the action handlers do nothing.
 */
#include "tform6.h"

#include "dotaz.h"
#include "hodiny.h"
#include "hodnoty.h"
#include "kurzor.h"
#include "nastavenismesi.h"
#include "posta.h"
#include "pracuji.h"
#include "sestava.h"
#include "stanice.h"
#include "transakce.h"
#include "vystup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Function-local statics, so each hook is shared by every dialog; while a hook is empty, the
// built-in Qt behaviour is used instead.
std::function<QStringList()>& seznamTiskaren() {
    static std::function<QStringList()> f;
    return f;
}
// Run on each printer that the print button makes, after its name, full page and document name are
// set and before the copy count is decided.
std::function<void(QPrinter&)>& pripravaTiskarny() {
    static std::function<void(QPrinter&)> f;
    return f;
}
// Called with the title and the starting folder; an empty answer is treated as a cancelled choice.
std::function<QString(const QString&, const QString&)>& volbaSlozky() {
    static std::function<QString(const QString&, const QString&)> f;
    return f;
}

// A message with a single OK button; the button pressed is not used.
void Hlaseni(const QString& text, Ikona ikona, QWidget* rodic) {
    dotaz(text, {QStringLiteral("OK")}, ikona, rodic);
}

} // namespace

// The list is read once when the controls are built, so a new list only reaches dialogs built
// afterwards.
void NastavSeznamTiskaren(std::function<QStringList()> seznam) {
    seznamTiskaren() = std::move(seznam);
}
void NastavPripravuTiskarny(std::function<void(QPrinter&)> priprava) {
    pripravaTiskarny() = std::move(priprava);
}
void NastavVolbuSlozky(std::function<QString(const QString&, const QString&)> v) {
    volbaSlozky() = std::move(v);
}

NahledSestavy::NahledSestavy(QPrinter* tiskarna, QWidget* rodic)
    : QPrintPreviewWidget(tiskarna, rodic) {}

// The preview's factor as a whole percent, e.g. 0.9 gives 90; the saved settings keep it under the
// key Zoom.
int NahledSestavy::zoom() const {
    return qRound(zoomFactor() * 100);
}

// The percent is clamped to 10..1000 and then turned into a factor, e.g. 1500 becomes 10.0 and 90
// becomes 0.9.
void NahledSestavy::nastavZoom(int procent) {
    setZoomMode(QPrintPreviewWidget::CustomZoom);
    setZoomFactor(qBound(10, procent, 1000) / 100.0);
}

// Tags 17 and 20 get a file suffix, a mail subject and text, and a save message. Tag 43 gets only
// a description, and any other tag gets empty texts. An empty suffix hides the folder and mail
// buttons and makes their handlers do nothing.
DruhVystupu DruhPodleTagu(int tag) {
    DruhVystupu d;
    d.tag = tag;
    switch (tag) {
    case 17:
        d.pripona = QStringLiteral("SM.pdf");
        d.popis = QStringLiteral("míchací protokol");
        d.predmet = QStringLiteral("Smes ");
        d.uvodMailu = QStringLiteral("V priloze zasiláme smes cislo: ");
        d.hlaseniUlozeni = QStringLiteral("sm.pdf!");
        break;
    case 20:
        d.pripona = QStringLiteral("MP.pdf");
        d.popis = QStringLiteral("míchací protokol UKZUZ");
        d.predmet = QStringLiteral("Michaci protokol ");
        d.uvodMailu = QStringLiteral("V priloze zasiláme michaci protokol cislo: ");
        d.hlaseniUlozeni = QStringLiteral("mp.pdf!");
        break;
    case 43:
        d.popis = QStringLiteral("míchací protokol rozpis");
        break;
    default:
        break;
    }
    return d;
}

TForm6::TForm6(StavProgramu& stav, int tag, const QString& cisloDokladu, Sestava& sestava,
               QWidget* rodic)
    : QDialog(rodic, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint),
      m_stav(stav), m_druh(DruhPodleTagu(tag)), m_cisloDokladu(cisloDokladu), m_sestava(&sestava),
      m_tiskarnaNahledu(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_ulozene(NastaveniSmesi(stav.adresarProgramu).ini(), QStringLiteral("TForm6")),
      m_geometrie(m_ulozene.ini(), QStringLiteral("TForm6")) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Kavlin05 tisk - náhled výstupu"));
    // Full page with zero margins, so the report places its own margins on an A4 sheet in the
    // report's orientation.
    m_tiskarnaNahledu->setFullPage(true);
    m_tiskarnaNahledu->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), sestava.orientace, QMarginsF(0, 0, 0, 0)));

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(6, 6, 6, 6);
    auto* panel = new QGridLayout;
    panel->setHorizontalSpacing(8);
    hlavni->addLayout(panel);

    // Three rows of labelled controls and the action buttons two by two beside them: the
    // panel fits a window of about 650 pixels, so a small screen shows every control apart.
    postavNastaveni(panel);
    postavStranky(panel);
    postavAkce(panel);

    // Added after the panel, with stretch 1, so the preview takes all the height left below the
    // controls.
    m_nahled = new NahledSestavy(m_tiskarnaNahledu.get(), this);
    m_nahled->setObjectName(QStringLiteral("QRPreview1"));
    m_nahled->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_nahled->nastavZoom(90);
    hlavni->addWidget(m_nahled, 1);

    // A plain object holds the last chosen folder as a dynamic property, so the settings store can
    // save it like the widgets' properties.
    m_slozka = new QObject(this);
    m_slozka->setObjectName(QStringLiteral("LMDBrowseDlg1"));
    m_slozka->setProperty("SelectedFolder", QString());

    // Both the index and the text of the printer list are stored, along with the zoom, the folder
    // and the copy count, in the TForm6 section.
    m_ulozene.pridej(m_tiskarny, "currentIndex", QStringLiteral("ItemIndex"));
    m_ulozene.pridej(m_tiskarny, "currentText", QStringLiteral("Text"));
    m_ulozene.pridej(m_zoom, "value", QStringLiteral("Position"));
    m_ulozene.pridej(m_nahled, "Zoom", QStringLiteral("Zoom"));
    m_ulozene.pridej(m_slozka, "SelectedFolder", QStringLiteral("SelectedFolder"));
    m_ulozene.pridej(m_kopie, "value", QStringLiteral("Value"));
    // Position, size and maximised state go to a separate store, which obnovGeometrii reads.
    for (const char* v : {"Left", "Top", "Width", "Height", "Maximalizovano"})
        m_geometrie.pridej(this, v, QString::fromLatin1(v));

    // Without a screen the widget keeps its own size.
    const QScreen* obrazovka = rodic ? rodic->screen() : QGuiApplication::primaryScreen();
    if (obrazovka)
        resize(VychoziVelikost(obrazovka->availableGeometry()));

    // Run once so that the mail button's enabled state matches the starting address.
    propoj();
    suiEditEmailChange();
}

QPushButton* TForm6::noveTlacitko(const QString& jmeno, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(jmeno);
    b->setToolTip(tip);
    // With auto-default off, Enter typed in the e-mail field does not press whichever button last
    // had focus.
    b->setAutoDefault(false);
    return b;
}

QLabel* TForm6::novyPopisek(const QString& text, QWidget* pro) {
    auto* l = new QLabel(text, this);
    l->setBuddy(pro);
    return l;
}

void TForm6::postavNastaveni(QGridLayout* panel) {
    m_tiskarny = new QComboBox(this);
    m_tiskarny->setObjectName(QStringLiteral("suiComboBox1"));
    m_tiskarny->setMinimumWidth(150);
    m_tiskarny->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_tiskarny->setMinimumContentsLength(16);
    m_tiskarny->addItems(seznamTiskaren() ? seznamTiskaren()()
                                          : QPrinterInfo::availablePrinterNames());
    // No printer is chosen until the user or the saved settings pick one; the print button refuses
    // to print while the index is -1.
    m_tiskarny->setCurrentIndex(-1);
    panel->addWidget(novyPopisek(QStringLiteral("Výstup na tiskárnu"), m_tiskarny), 0, 0);
    panel->addWidget(m_tiskarny, 0, 1);

    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setObjectName(QStringLiteral("suiTrackBar1"));
    m_zoom->setRange(30, 300);
    m_zoom->setTickPosition(QSlider::TicksBelow);
    m_zoom->setTickInterval(30);
    m_zoom->setPageStep(30);
    m_zoom->setSingleStep(2);
    // The start value is set before propoj connects valueChanged, so it does not change the
    // preview's own 90 percent.
    m_zoom->setValue(50);
    m_zoom->setMinimumWidth(120);
    panel->addWidget(novyPopisek(QStringLiteral("Zoom"), m_zoom), 1, 0);
    panel->addWidget(m_zoom, 1, 1);

    m_kopie = new QSpinBox(this);
    m_kopie->setObjectName(QStringLiteral("suiSpinEdit1"));
    // One to nine copies; the print button decides whether the printer or repeated runs make them.
    m_kopie->setRange(1, 9);
    m_kopie->setValue(1);
    panel->addWidget(novyPopisek(QStringLiteral("Počet výtisků"), m_kopie), 0, 2);
    panel->addWidget(m_kopie, 0, 3);

    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("suiEditEmail"));
    m_email->setMinimumWidth(180);
    panel->addWidget(novyPopisek(QStringLiteral("E-mail"), m_email), 2, 0);
    panel->addWidget(m_email, 2, 1, 1, 3);
}

void TForm6::postavStranky(QGridLayout* panel) {
    auto* stranky = new QHBoxLayout;
    stranky->setSpacing(2);
    m_prvni = noveTlacitko(QStringLiteral("suiButtonPrvni"), QStringLiteral("<<"),
                           QStringLiteral("první"));
    m_predchozi = noveTlacitko(QStringLiteral("suiButtonPredchozi"), QStringLiteral("<"),
                               QStringLiteral("předešlá"));
    m_dalsi = noveTlacitko(QStringLiteral("suiButtonDalsi"), QStringLiteral(">"),
                           QStringLiteral("další"));
    m_posledni = noveTlacitko(QStringLiteral("suiButtonPosledni"), QStringLiteral(">>"),
                              QStringLiteral("poslední"));
    // Both labels start at 1 and are refreshed by obnovIndikator whenever the preview changes.
    m_strana = new QLabel(QStringLiteral("1"), this);
    m_strana->setObjectName(QStringLiteral("LabelStrana"));
    m_pocet = new QLabel(QStringLiteral("1"), this);
    m_pocet->setObjectName(QStringLiteral("LabelPocetStran"));
    QFont tucne = m_pocet->font();
    tucne.setBold(true);
    m_pocet->setFont(tucne);
    // The page numbers between the backward and forward buttons.
    for (QPushButton* b : {m_prvni, m_predchozi}) {
        b->setFixedWidth(32);
        stranky->addWidget(b);
    }
    stranky->addSpacing(6);
    stranky->addWidget(m_strana);
    stranky->addWidget(new QLabel(QStringLiteral("/"), this));
    stranky->addWidget(m_pocet);
    stranky->addSpacing(6);
    for (QPushButton* b : {m_dalsi, m_posledni}) {
        b->setFixedWidth(32);
        stranky->addWidget(b);
    }
    panel->addLayout(stranky, 1, 2, 1, 2);
}

void TForm6::postavAkce(QGridLayout* panel) {
    m_doSlozky = noveTlacitko(QStringLiteral("suiButtonSlozka"), QStringLiteral("do složky"));
    m_odeslat = noveTlacitko(QStringLiteral("suiButtonEmail"),
                             QStringLiteral("odeslat e-mail\npoštovním klientem"));
    m_tisk = noveTlacitko(QStringLiteral("suiButtonTisk"), QStringLiteral("tisk"));
    m_zpet = noveTlacitko(QStringLiteral("suiButtonZpet"), QStringLiteral("zpět"));
    auto* akce = new QGridLayout;
    akce->addWidget(m_doSlozky, 0, 0);
    akce->addWidget(m_odeslat, 1, 0);
    akce->addWidget(m_tisk, 0, 1);
    akce->addWidget(m_zpet, 1, 1);
    for (QPushButton* b : {m_doSlozky, m_odeslat, m_tisk, m_zpet}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        b->setMinimumWidth(64);
    }
    panel->addLayout(akce, 0, 4, 3, 1);
    panel->setColumnStretch(1, 3);
    panel->setColumnStretch(5, 2);
    // The breakdown is a working sheet: it is neither saved to a folder nor mailed.
    if (m_druh.pripona.isEmpty()) {
        m_doSlozky->setVisible(false);
        m_odeslat->setVisible(false);
    }
}

void TForm6::propoj() {
    // Each page request from the preview is a full run of the report from the data; a failed run
    // shows the report's own error message.
    connect(m_nahled, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        // Released from the report once the dialog has closed.
        if (!m_sestava)
            return;
        if (m_sestava->tiskni(*p) < 0)
            Hlaseni(m_sestava->chyba(), Ikona::Stop, this);
    });
    // Keeps the page indicator in step after every re-layout of the preview.
    connect(m_nahled, &QPrintPreviewWidget::previewChanged, this, &TForm6::obnovIndikator);
    connect(m_zoom, &QSlider::valueChanged, this, &TForm6::suiTrackBar1Change);
    connect(m_prvni, &QPushButton::clicked, this, &TForm6::suiButtonPrvniClick);
    connect(m_predchozi, &QPushButton::clicked, this, &TForm6::suiButtonPredchoziClick);
    connect(m_dalsi, &QPushButton::clicked, this, &TForm6::suiButtonDalsiClick);
    connect(m_posledni, &QPushButton::clicked, this, &TForm6::suiButtonPosledniClick);
    connect(m_tisk, &QPushButton::clicked, this, &TForm6::suiButtonTiskClick);
    connect(m_doSlozky, &QPushButton::clicked, this, &TForm6::suiButtonSlozkaClick);
    connect(m_odeslat, &QPushButton::clicked, this, &TForm6::suiButtonEmailClick);
    connect(m_email, &QLineEdit::textChanged, this, &TForm6::suiEditEmailChange);
    // Leaving through reject still passes through done, which files the PDF and saves the
    // settings.
    connect(m_zpet, &QPushButton::clicked, this, &QDialog::reject);
}

TForm6::~TForm6() = default;

// On a 1366 x 728 work area this gives min(1200, 1342) x min(700, 680) = 1200 x 680.
QSize TForm6::VychoziVelikost(const QRect& obrazovka) {
    // Room for the window's frame and title bar is left around it.
    return QSize(qMin(1200, obrazovka.width() - 24), qMin(700, obrazovka.height() - 48));
}

// The unmaximised rectangle, so a maximised window still stores the size it returns to.
QRect TForm6::normalniGeometrie() const {
    return isMaximized() || isFullScreen() ? normalGeometry() : geometry();
}

void TForm6::obnovGeometrii() {
    const QScreen* obrazovka = screen();
    const QRect plocha = obrazovka ? obrazovka->availableGeometry() : QRect();
    if (QWidget* vlastnik = parentWidget())
        move(vlastnik->window()->frameGeometry().center() - rect().center());
    // These defaults are set before obnov, so with nothing stored the window is centred on its
    // owner and opens maximised.
    m_ulozenaGeometrie = geometry();
    m_maximalizovano = true; // the first opening fills the screen
    m_geometrie.obnov();
    QRect g = m_ulozenaGeometrie;
    if (plocha.isValid()) {
        // A size stored on a larger screen is brought back within this one; the window's
        // own area leaves room above it for the title bar that the window manager adds.
        const QRect vnitrni = plocha.adjusted(4, 32, -4, -4);
        // Worked case: on a 1366 x 768 area the inner rectangle runs from (4,32) and is 1358 x
        // 732. A stored 1600 x 900 shrinks to that size. Stored at left 100, its right edge would
        // be 1457, so it moves to right 1361, that is left 4.
        g.setSize(g.size().boundedTo(vnitrni.size()).expandedTo(minimumSizeHint()));
        if (!vnitrni.contains(g)) {
            g.moveRight(qMin(g.right(), vnitrni.right()));
            g.moveBottom(qMin(g.bottom(), vnitrni.bottom()));
            // Left and top are applied last, so when minimumSizeHint makes the window larger than
            // the area, its top-left corner and title bar stay visible.
            g.moveLeft(qMax(g.left(), vnitrni.left()));
            g.moveTop(qMax(g.top(), vnitrni.top()));
        }
    }
    setGeometry(g);
    // Maximised only after setGeometry, so the bounded rectangle becomes the one that a restore
    // returns to.
    if (m_maximalizovano)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm6::spust() {
    // The geometry is set before exec shows the window, so it appears in its final place.
    obnovGeometrii();
    exec();
}

int TForm6::pocetStran() const {
    return m_nahled->pageCount();
}

int TForm6::aktualniStrana() const {
    return m_nahled->currentPage();
}

void TForm6::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show that comes from the window system, such as restoring a minimised window, keeps the
    // current values.
    if (e->spontaneous())
        return;
    // Lets done run again when the same dialog is shown once more.
    m_zavira = false;
    m_ulozene.obnov();
    // Any scratch PDF left by an earlier filing is deleted before this showing.
    QFile::remove(m_stav.adresarProgramu + QStringLiteral("data/dok.pdf"));
    m_email->clear();
    suiEditEmailChange();
    // The preview made its pages when it was first shown; making them again here would run
    // the report, and its queries, twice.
    obnovIndikator();
}

void TForm6::suiTrackBar1Change(int pozice) {
    m_nahled->nastavZoom(pozice);
}

void TForm6::ukazStranu(int strana) {
    const int pocet = m_nahled->pageCount();
    // A page before the first or after the last is not asked for: the page stays put.
    if (strana >= 1 && strana <= pocet)
        m_nahled->setCurrentPage(strana);
    obnovIndikator();
}

void TForm6::obnovIndikator() {
    // The preview tells the page on the screen itself, also after the user scrolled it,
    // so the indicator and the page buttons always start from what is shown.
    const int pocet = m_nahled->pageCount();
    m_pocet->setText(QString::number(pocet));
    // Clamped to 1..pageCount, but never below 1: with 0 pages, min(page, 0) is 0 and max(1, 0) is
    // 1, so the labels read 1/0.
    m_strana->setText(QString::number(qMax(1, qMin(m_nahled->currentPage(), pocet))));
}

void TForm6::suiButtonPrvniClick() {
    ukazStranu(1);
}

void TForm6::suiButtonPredchoziClick() {
    ukazStranu(aktualniStrana() - 1);
}

void TForm6::suiButtonDalsiClick() {
    ukazStranu(aktualniStrana() + 1);
}

void TForm6::suiButtonPosledniClick() {
    ukazStranu(m_nahled->pageCount());
}

void TForm6::suiEditEmailChange() {
    m_odeslat->setEnabled(PouzitelnaAdresa(m_email->text()));
}

void TForm6::suiButtonTiskClick() {
    // Index -1 means no printer was chosen.
    if (m_tiskarny->currentIndex() < 0) {
        Hlaseni(QStringLiteral("Není vybrána tiskárna."), Ikona::Varovani, this);
        return;
    }
    if (!m_sestava)
        return;
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPrinterName(m_tiskarny->currentText());
    tiskarna.setFullPage(true);
    tiskarna.setDocName(m_sestava->nazev);
    if (pripravaTiskarny())
        pripravaTiskarny()(tiskarna);
    // A printer that makes copies itself gets the count; for the others each copy is
    // a run of its own.
    const int kopii = m_kopie->value();
    tiskarna.setCopyCount(kopii);
    int behu = 1;
    // A printer that cannot make copies, or that clamps the count, gets 1 copy and the report runs
    // once per copy; e.g. 3 copies become three runs, each starting from the data again.
    if (!tiskarna.supportsMultipleCopies() || tiskarna.copyCount() != kopii) {
        tiskarna.setCopyCount(1);
        behu = kopii;
    }
    // The wait cursor lasts for all the runs and goes back when the handler returns.
    KurzorCekani kurzor;
    if (m_sestava->tiskni(tiskarna, behu) < 0)
        Hlaseni(m_sestava->chyba(), Ikona::Stop, this);
}

void TForm6::suiButtonSlozkaClick() {
    const QString titulek = QStringLiteral("Kavlin05 - složka pro doklad");
    const QString zacatek = m_slozka->property("SelectedFolder").toString();
    // The search starts from the folder chosen last; an empty answer counts as cancel.
    QString slozka = volbaSlozky() ? volbaSlozky()(titulek, zacatek)
                                   : QFileDialog::getExistingDirectory(this, titulek, zacatek);
    // The folder is remembered only when something can actually be saved into it.
    if (!slozka.isEmpty() && m_sestava && !m_druh.pripona.isEmpty()) {
        m_slozka->setProperty("SelectedFolder", slozka);
        // The slash joins folder and file name: document 123 with suffix SM.pdf gives
        // folder/123SM.pdf, and the message then reads "Protokol uložen do 123sm.pdf!".
        if (!slozka.endsWith(QLatin1Char('/')))
            slozka += QLatin1Char('/');
        try {
            OrbeluExport(*m_sestava, slozka + m_cisloDokladu + m_druh.pripona);
            Hlaseni(QStringLiteral("Protokol uložen do ") + m_cisloDokladu + m_druh.hlaseniUlozeni,
                    Ikona::Informace, this);
        } catch (const ChybaVystupu& e) {
            Hlaseni(e.zprava(), Ikona::Stop, this);
        }
    }
    // The working directory goes back to the program directory whether or not anything was saved.
    QDir::setCurrent(m_stav.adresarProgramu);
}

void TForm6::suiButtonEmailClick() {
    if (!m_sestava || m_druh.pripona.isEmpty())
        return;
    // The sender comes from the settings, and the attachment is written to the program's pdf
    // folder, which is created when missing.
    const QString odesilatel = NastaveniSmesi(m_stav.adresarProgramu).email();
    const QString slozka = m_stav.adresarProgramu + QStringLiteral("pdf/");
    QDir().mkpath(slozka);
    const QString priloha = slozka + m_cisloDokladu + m_druh.pripona;
    try {
        OrbeluExport(*m_sestava, priloha);
    } catch (const ChybaVystupu& e) {
        Hlaseni(e.zprava(), Ikona::Stop, this);
        // An export that fails stops here, before any mail is composed.
        QDir::setCurrent(m_stav.adresarProgramu);
        return;
    }
    // The mail program's compose window has to come forward over this one.
    const bool bylMaximalizovan = isMaximized();
    showNormal();
    // The body is the kind's intro, the document number, a blank line and a generated-by line
    // stamped with the current time from Hodiny.
    const QDateTime ted = Hodiny::ted();
    const QString text = m_druh.uvodMailu + m_cisloDokladu + QStringLiteral("\n\n") +
                         QStringLiteral("Generovano systemem Kavlin05 - ") +
                         ted.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    const int vysledek = PosliMail(m_druh.predmet + m_cisloDokladu, text, priloha, {}, {},
                                   m_email->text(), {}, odesilatel, {});
    // Only a non-zero answer from PosliMail counts as a failure.
    if (vysledek != 0)
        Hlaseni(QStringLiteral("Chyba při odesílání e-mailu!"), Ikona::Varovani, this);
    // The maximised state given up for the compose window is restored afterwards.
    if (bylMaximalizovan)
        showMaximized();
    QDir::setCurrent(m_stav.adresarProgramu);
}

void TForm6::done(int r) {
    // The flag keeps a second close from filing the PDF again until showEvent clears the flag.
    if (m_zavira)
        return;
    m_zavira = true;
    m_stav.ZapisSled(691);
    // For every station but DU, the PDF is filed while the report is still attached.
    if (m_stav.CisloPC != QLatin1String("DU") && m_sestava) {
        try {
            ulozPdfDoDokladu();
        } catch (const ChybaVystupu& e) {
            // The steps after the failing one are not run; the busy window and the cursor
            // are already back, and the dialog closes so that the print ends.
            Hlaseni(e.zprava(), Ikona::Stop, this);
        }
    }
    m_ulozene.uloz();
    // Read before the store is saved, so it keeps the state at the moment of closing.
    m_maximalizovano = isMaximized();
    m_geometrie.uloz();
    // Detached before the dialog closes, so later paint requests and button handlers find no
    // report.
    m_sestava = nullptr;
    QDialog::done(r);
}

// Exports the report to data/dok.pdf, stages it as a row in a per-station scratch table, then, in
// one transaction, replaces the filed PDF of the same type and document number. ZapisSled marks
// the progress between the steps.
void TForm6::ulozPdfDoDokladu() {
    Relace& relace = m_stav.relace;
    Spojeni& s = relace.spojeni();
    const QString adr = m_stav.adresarProgramu;
    const QString dok = adr + QStringLiteral("data/dok.pdf");
    const QString tag = QString::number(m_druh.tag);
    const bool mpDoUlc = NastaveniSmesi(adr).mpDoUlc();

    // Whatever step fails, "zpět" comes back, the SQL log is on again as it was, and the
    // scratch file is gone (the scratch table goes with its guard).
    const bool logZapnut = relace.log().jeZapnuto();
    const auto obnova = qScopeGuard([&] {
        relace.log().zapni(logZapnut);
        m_zpet->setEnabled(true);
        QFile::remove(dok);
    });

    // Disabled so the dialog cannot be left halfway through the filing; the guard enables the
    // button again.
    m_zpet->setEnabled(false);
    {
        Pracuji pracuji(this, QStringLiteral("Kavlin05 - odesílám doklad PDF"));
        KurzorCekani kurzor;
        m_stav.ZapisSled(692);
        QDir().mkpath(adr + QStringLiteral("data"));
        OrbeluExport(*m_sestava, dok);
        m_stav.ZapisSled(693);

        // The scratch table is named after the station and the tag. The "limit 0,0" select gives
        // it the columns of doklady with no rows, so a plain "select *" copies it back.
        DocasnaTabulka tmp(s, JmenoTabulkyStanice(m_stav.CisloPC, QStringLiteral("pdf") + tag));
        if (!tmp.vytvor(QStringLiteral("select * from doklady limit 0,0")))
            throw ChybaVystupu(s.chyba());
        m_stav.ZapisSled(694);

        QFile f(dok);
        if (!f.open(QIODevice::ReadOnly))
            throw ChybaVystupu(QStringLiteral("Nelze číst soubor ") +
                               QDir::toNativeSeparators(dok) + QStringLiteral(": ") +
                               f.errorString());
        const QByteArray obsah = f.readAll();
        f.close();
        // The PDF travels as a bound parameter, and the log is off meanwhile.
        relace.log().zapni(false);
        // Only the PDF's bytes go as the bound parameter; the number, order and description are
        // quoted into the statement text by SqlText.
        const bool zapsano = s.provedSBinarnim(
            QStringLiteral("insert into ") + tmp.jmeno() +
                QStringLiteral(" (typ, cislodokladu, objednavka, popis, obsah)\n values (") + tag +
                QStringLiteral(", ") + SqlText(m_cisloDokladu) + QStringLiteral(", ") +
                SqlText(Objednavka) + QStringLiteral(", ") + SqlText(m_druh.popis) +
                QStringLiteral(", ?)"),
            obsah);
        // The log is turned back on as soon as the insert returns, so the statements that follow
        // are logged as before.
        relace.log().zapni(logZapnut);
        if (!zapsano)
            throw ChybaVystupu(s.chyba());
        m_stav.ZapisSled(695);

        // The earlier PDF is replaced in one transaction: an insert that fails leaves it.
        // The ULČ copy of the protocol belongs to the same filing and goes with it.
        const QString vlozeni =
            QStringLiteral("insert into doklady \n select * from ") + tmp.jmeno();
        // Delete comes before insert, so only the new row remains for this type and number.
        QStringList prikazy{QStringLiteral("delete from doklady\n where typ = ") + tag +
                                QStringLiteral("\n and cislodokladu = ") + SqlText(m_cisloDokladu),
                            vlozeni};
        // Worked case: document 123 in company P files the same row again as type 19 under key
        // mp123-P. The update runs after the first insert has copied the row, so both filings
        // exist.
        if (m_druh.tag == 20 && mpDoUlc && OdeslanoUKZUZ) {
            // The protocol is filed once more among the ULČ documents of the lot.
            const QString klic =
                QStringLiteral("mp") + m_cisloDokladu + QLatin1Char('-') + m_stav.podnik;
            prikazy << QStringLiteral("update ") + tmp.jmeno() + QStringLiteral(" set typ = 19,") +
                           QStringLiteral(" cislodokladu = ") + SqlText(klic) +
                           QStringLiteral(", popis = ") +
                           SqlText(QStringLiteral("ULC míchací proto"))
                    << QStringLiteral(
                           "delete from doklady\n where typ = 19\n and cislodokladu = ") +
                           SqlText(klic)
                    << vlozeni;
        }
        {
            // Any failure throws out of this block before potvrd, so the transaction ends without
            // being confirmed.
            Transakce t(s);
            int chybny = -1;
            if (!t.zahajena() || !s.provedVice(prikazy, &chybny) || !t.potvrd())
                throw ChybaVystupu(s.chyba());
        }
        // The scratch table is dropped only after the transaction has succeeded.
        if (!tmp.zrus())
            throw ChybaVystupu(s.chyba());
        m_stav.ZapisSled(696);
        QFile::remove(dok);
    }
    m_stav.ZapisSled(697);
}
