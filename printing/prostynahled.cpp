/*
 * Builds a modal preview dialog around a Sestava: a QPrintPreviewWidget that asks the report to
 * paint on the dialog's own high-resolution A4 printer, a row of page, zoom, print and close
 * buttons, and a page indicator. The printer is set up once in the constructor (no margins, the
 * report's orientation and name, the copy count), and that one printer serves both the preview and
 * the printing. Printing asks a replaceable chooser kept in a function-local static and opens the
 * print dialog when none is set. Copies are either left to the printer or made as separate runs of
 * the report.
 */
#include "prostynahled.h"

#include "dotaz.h"
#include "kurzor.h"
#include "sestava.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// One chooser for the whole program, empty until NastavVolbuTiskarnyNahledu sets it; while empty,
// or after an empty function is set, tiskni opens the print dialog.
std::function<bool(QPrinter&)>& volbaTiskarny() {
    static std::function<bool(QPrinter&)> f;
    return f;
}
} // namespace

void NastavVolbuTiskarnyNahledu(std::function<bool(QPrinter&)> volba) {
    volbaTiskarny() = std::move(volba);
}

ProstyNahled::ProstyNahled(Sestava& sestava, const QString& titulek, int kopii, QWidget* rodic)
    : QDialog(rodic, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_sestava(sestava), m_tiskarna(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("ProstyNahled"));
    setWindowTitle(titulek);
    // With full page and zero margins the report lays out against the whole A4 sheet, with no
    // printer margins added.
    m_tiskarna->setFullPage(true);
    m_tiskarna->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), sestava.orientace, QMarginsF(0, 0, 0, 0)));
    m_tiskarna->setDocName(sestava.nazev);
    // A count below one becomes one (0 or -2 → 1).
    m_tiskarna->setCopyCount(qMax(1, kopii));

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(6, 6, 6, 6);
    auto* panel = new QHBoxLayout;
    hlavni->addLayout(panel);
    // The toolbar's left-to-right order is the order of the calls below. With autoDefault off, a
    // focused button never becomes the dialog's default, so Enter does not press it.
    auto tlacitko = [this, panel](const char* jmeno, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        panel->addWidget(b);
        return b;
    };
    QPushButton* prvni = tlacitko("ButtonPrvni", QStringLiteral("<<"), QStringLiteral("první"));
    QPushButton* predchozi =
        tlacitko("ButtonPredchozi", QStringLiteral("<"), QStringLiteral("předešlá"));
    m_strana = new QLabel(this);
    m_strana->setObjectName(QStringLiteral("LabelStrana"));
    panel->addWidget(m_strana);
    QPushButton* dalsi = tlacitko("ButtonDalsi", QStringLiteral(">"), QStringLiteral("další"));
    QPushButton* posledni =
        tlacitko("ButtonPosledni", QStringLiteral(">>"), QStringLiteral("poslední"));
    panel->addSpacing(16);
    QPushButton* cela = tlacitko("ButtonCelaStrana", QStringLiteral("celá strana"), {});
    QPushButton* sirka = tlacitko("ButtonSirka", QStringLiteral("na šířku"), {});
    QPushButton* vetsi = tlacitko("ButtonVetsi", QStringLiteral("+"), QStringLiteral("zvětšit"));
    QPushButton* mensi = tlacitko("ButtonMensi", QStringLiteral("-"), QStringLiteral("zmenšit"));
    panel->addStretch(1);
    QPushButton* tisk = tlacitko("ButtonTisk", QStringLiteral("Tisk"), {});
    QPushButton* zavrit = tlacitko("ButtonZavrit", QStringLiteral("Zavřít"), {});

    // The preview paints on m_tiskarna, the same printer tiskni later prints on, so the previewed
    // page layout is the printed one.
    m_nahled = new QPrintPreviewWidget(m_tiskarna.get(), this);
    m_nahled->setObjectName(QStringLiteral("QRPreview"));
    m_nahled->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_nahled->fitInView();
    hlavni->addWidget(m_nahled, 1);

    // Runs each time the preview renders its pages, calling the report without a run count; a
    // negative answer is the report's error, shown with its text.
    connect(m_nahled, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        // The preview shows one copy; the copies are the printer's business.
        if (m_sestava.tiskni(*p) < 0)
            dotaz(m_sestava.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
    });
    // Keeps the page indicator current after the pages are rendered again or the view changes.
    connect(m_nahled, &QPrintPreviewWidget::previewChanged, this, &ProstyNahled::obnovIndikator);
    propojStranky(prvni, predchozi, dalsi, posledni);
    connect(cela, &QPushButton::clicked, m_nahled, &QPrintPreviewWidget::fitInView);
    connect(sirka, &QPushButton::clicked, m_nahled, &QPrintPreviewWidget::fitToWidth);
    connect(vetsi, &QPushButton::clicked, m_nahled, [this] { m_nahled->zoomIn(); });
    connect(mensi, &QPushButton::clicked, m_nahled, [this] { m_nahled->zoomOut(); });
    connect(tisk, &QPushButton::clicked, this, &ProstyNahled::tiskni);
    connect(zavrit, &QPushButton::clicked, this, &QDialog::accept);

    // Without a parent the primary screen is used. The size is at most 1000 × 720 and shrinks to
    // the available area less 24 by 48 pixels, so 1280 × 680 available gives 1000 × 632.
    const QScreen* obrazovka = rodic ? rodic->screen() : QGuiApplication::primaryScreen();
    if (obrazovka) {
        const QRect g = obrazovka->availableGeometry();
        resize(qMin(1000, g.width() - 24), qMin(720, g.height() - 48));
    }
}

// Each button keeps the page within 1..pageCount (the first and the last page stay put on "<" and
// ">") and refreshes the indicator right after.
void ProstyNahled::propojStranky(QPushButton* prvni, QPushButton* predchozi, QPushButton* dalsi,
                                 QPushButton* posledni) {
    connect(prvni, &QPushButton::clicked, this, [this] {
        m_nahled->setCurrentPage(1);
        obnovIndikator();
    });
    connect(predchozi, &QPushButton::clicked, this, [this] {
        m_nahled->setCurrentPage(qMax(1, m_nahled->currentPage() - 1));
        obnovIndikator();
    });
    connect(dalsi, &QPushButton::clicked, this, [this] {
        m_nahled->setCurrentPage(qMin(m_nahled->pageCount(), m_nahled->currentPage() + 1));
        obnovIndikator();
    });
    connect(posledni, &QPushButton::clicked, this, [this] {
        m_nahled->setCurrentPage(m_nahled->pageCount());
        obnovIndikator();
    });
}

ProstyNahled::~ProstyNahled() = default;

int ProstyNahled::pocetStran() const {
    return m_nahled->pageCount();
}

// The current page is clamped into 1..count, so with no pages yet the label reads "1 / 0".
void ProstyNahled::obnovIndikator() {
    const int pocet = m_nahled->pageCount();
    m_strana->setText(QString::number(qMax(1, qMin(m_nahled->currentPage(), pocet))) +
                      QStringLiteral(" / ") + QString::number(pocet));
}

// The chooser or the dialog may change the printer's settings, its copy count among them, so the
// count is read only after confirmation.
bool ProstyNahled::tiskni() {
    QPrinter& p = *m_tiskarna;
    const bool potvrzeno =
        volbaTiskarny() ? volbaTiskarny()(p) : QPrintDialog(&p, this).exec() == QDialog::Accepted;
    if (!potvrzeno)
        return false;
    // A printer that makes copies itself gets the count; for the others (a PDF file among
    // them) each copy is a run of its own. The preview's printer keeps its count.
    const int kopii = qMax(1, p.copyCount());
    // For example, 3 copies on a printer without multiple-copy support: the printer is set to 1
    // and the report runs 3 times; with support it runs once and the printer makes the 3.
    int behu = 1;
    if (!p.supportsMultipleCopies()) {
        p.setCopyCount(1);
        behu = kopii;
    }
    int stran = 0;
    {
        // The wait cursor covers only the printing; the scope ends before any error message
        // appears.
        KurzorCekani kurzor;
        stran = m_sestava.tiskni(p, behu);
    }
    // Restored before the error check, so the count also survives a failed print.
    p.setCopyCount(kopii);
    if (stran < 0) {
        dotaz(m_sestava.chyba(), {QStringLiteral("OK")}, Ikona::Stop, this);
        return false;
    }
    return true;
}

// The dialog lives on the stack; exec blocks until it closes, and the report, held by reference,
// must outlive it.
void UkazNahled(Sestava& sestava, const QString& titulek, int kopii, QWidget* rodic) {
    ProstyNahled n(sestava, titulek, kopii, rodic);
    n.exec();
}
