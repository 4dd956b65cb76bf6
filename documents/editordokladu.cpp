#include "editordokladu.h"

#include "casceniku.h"
#include "cp1250pole.h"
#include "dotaz.h"
#include "editorradku.h"
#include "hlavickadokladu.h"
#include "hodiny.h"
#include "hodnoty.h"
#include "kdejeskl.h"
#include "kdejesklokno.h"
#include "kurzor.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QStringList jazyky = {QStringLiteral("Česky"), QStringLiteral("Anglicky"),
                            QStringLiteral("Francouzky"), QStringLiteral("Latinsky"),
                            QStringLiteral("Německy")};
const QString kodyJazyku = QStringLiteral("CAFLN");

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

// The mixing date is one field to the user: Tab leaves it instead of stepping through its
// day, month and year (a typed separator or a whole part moves on inside it).
class PoleDatumu : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
                const bool dalsi = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
                QWidget::focusNextPrevChild(dalsi);
                return true;
            }
        }
        return QDateEdit::event(e);
    }
    // A part typed whole moves on by itself; the separator typed after it ("20.11.2026")
    // must not skip the next part as well.
    void keyPressEvent(QKeyEvent* k) override {
        if (k->text() == QLatin1String(".") && m_poSkoku) {
            m_poSkoku = false;
            return;
        }
        const Section pred = currentSection();
        QDateEdit::keyPressEvent(k);
        m_poSkoku = !k->text().isEmpty() && k->text().at(0).isDigit() && currentSection() != pred;
    }
    // Reached by the keyboard (or given back after a refusal) the date is typed from its
    // day, whole: "20112026".
    void focusInEvent(QFocusEvent* e) override {
        QDateEdit::focusInEvent(e);
        m_poSkoku = false;
        if (e->reason() != Qt::MouseFocusReason)
            setSelectedSection(QDateTimeEdit::DaySection);
    }

private:
    bool m_poSkoku = false;
};

// A price as "### ### ##0.00": rounded once from the exact value, thousands grouped.
QString textCeny(Desetinne c) {
    const QString t = c.text(2);
    const bool zaporne = t.startsWith(QLatin1Char('-'));
    const QString bez = zaporne ? t.mid(1) : t;
    const qsizetype tecka = bez.indexOf(QLatin1Char('.'));
    QString cele = bez.left(tecka);
    for (qsizetype i = cele.size() - 3; i > 0; i -= 3)
        cele.insert(i, QChar(0x00A0));
    return (zaporne ? QStringLiteral("-") : QString()) + cele + QLatin1Char(',') +
           bez.mid(tecka + 1);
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
    ls->addWidget(vytvorHlavicku(smes));
    m_radky = new EditorRadku(m_stav, m_procenta, m_celkem, smes);
    ls->addWidget(m_radky, 1);
    connect(m_radky, &EditorRadku::hlavickaZmenena, this, &EditorDokladu::zobrazHlavicku);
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

QLineEdit* EditorDokladu::novePole(QWidget* rodic, const QString& jmeno, int delka, bool jenCteni) {
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QStringLiteral("DBEdit") + jmeno);
    if (delka > 0) {
        e->setMaxLength(delka);
        // Codes and numbers are shown whole, however narrow the page gets.
        if (delka <= 20)
            e->setMinimumWidth(
                e->fontMetrics().horizontalAdvance(QString(delka, QLatin1Char('0'))) + 16);
    }
    e->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #f0f0f0; }"));
    NastavJenCteni(e, jenCteni);
    m_pole.insert(jmeno, e);
    HlidejCp1250(e);
    connect(e, &QLineEdit::editingFinished, this, [this, jmeno, e] {
        if (!e->isReadOnly())
            ulozPole(jmeno, e->text());
    });
    return e;
}

QGroupBox* EditorDokladu::vytvorHlavicku(QWidget* rodic) {
    auto* hlavicka = new QGroupBox(rodic);
    auto* g = new QGridLayout(hlavicka);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    auto pole = [&](const QString& jmeno, int delka, bool jenCteni) {
        return novePole(hlavicka, jmeno, delka, jenCteni);
    };
    auto popisek = [&](const QString& t) { return new QLabel(t, hlavicka); };
    m_datum = new PoleDatumu(hlavicka);
    m_datum->setObjectName(QStringLiteral("DBDateEditDATUM"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(m_datum, &QDateEdit::editingFinished, this, [this] {
        if (!m_plni && m_tabulky && m_tabulky->hlavicka().jeOtevrena() &&
            DatumMichaniVRozsahu(m_datum->date(), Hodiny::dnes())) {
            m_tabulky->hlavicka().nastavDatum(PoleSmesi::DATUM, m_datum->date());
        }
    });
    int r = 0;
    g->addWidget(popisek(QStringLiteral("Číslo dokladu")), r, 0);
    g->addWidget(pole(PoleSmesi::CISLODOKLA, 10, true), r, 1);
    g->addWidget(popisek(QStringLiteral("Datum míchání")), r, 2);
    g->addWidget(m_datum, r++, 3);
    g->addWidget(popisek(QStringLiteral("Partie")), r, 0);
    g->addWidget(pole(PoleSmesi::PARTIE, 9, false), r, 1);
    g->addWidget(popisek(QStringLiteral("podnik")), r, 2);
    g->addWidget(pole(PoleSmesi::PODNIK, 4, false), r, 3);
    g->addWidget(popisek(QStringLiteral("lomeni")), r, 4);
    g->addWidget(pole(PoleSmesi::LOMENI, 2, false), r, 5);
    g->addWidget(pole(PoleSmesi::PARTIECELA, 16, true), r++, 6);
    g->addWidget(popisek(QStringLiteral("Druh")), r, 0);
    g->addWidget(pole(PoleSmesi::DRUH, 4, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZ_DRU, 40, true), r++, 2, 1, 3);
    g->addWidget(popisek(QStringLiteral("Odrůda")), r, 0);
    g->addWidget(pole(PoleSmesi::ODRUDA, 5, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZ_ODRU, 40, true), r, 2, 1, 3);
    m_odruda = new QPushButton(QStringLiteral("<"), hlavicka);
    m_odruda->setObjectName(QStringLiteral("suiButton25"));
    g->addWidget(m_odruda, r++, 5);
    g->addWidget(popisek(QStringLiteral("Nomenklatura")), r, 0);
    g->addWidget(pole(PoleSmesi::NOMENKLA, 12, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZEVOSIVA, 28, true), r, 2, 1, 3);
    g->addWidget(pole(PoleSmesi::MJ, 3, true), r, 5);
    g->addWidget(pole(PoleSmesi::STUPEN, 3, true), r++, 6);
    g->addWidget(popisek(QStringLiteral("Popis")), r, 0);
    g->addWidget(pole(PoleSmesi::POPIS, 40, false), r++, 1, 1, 4);
    vytvorCenyAMnozstvi(hlavicka, g, r);
    g->setColumnStretch(7, 1);
    return hlavicka;
}

void EditorDokladu::vytvorCenyAMnozstvi(QGroupBox* hlavicka, QGridLayout* g, int r) {
    auto pole = [&](const QString& jmeno, int delka, bool jenCteni) {
        return novePole(hlavicka, jmeno, delka, jenCteni);
    };
    auto popisek = [&](const QString& t) { return new QLabel(t, hlavicka); };
    g->addWidget(popisek(QStringLiteral("NC")), r, 0);
    g->addWidget(pole(PoleSmesi::NC, 0, true), r, 1);
    g->addWidget(popisek(QStringLiteral("PC")), r, 2);
    g->addWidget(pole(PoleSmesi::PC, 0, false), r, 3);
    auto* zCeniku = new QPushButton(QStringLiteral("z ceníku"), hlavicka);
    zCeniku->setObjectName(QStringLiteral("suiButton2"));
    connect(zCeniku, &QPushButton::clicked, this, &EditorDokladu::suiButton2Click);
    g->addWidget(zCeniku, r++, 4);
    m_procenta = new QCheckBox(QStringLiteral("zadávat procenta"), hlavicka);
    m_procenta->setObjectName(QStringLiteral("suiCheckBoxProcenta"));
    connect(m_procenta, &QCheckBox::clicked, this, &EditorDokladu::suiCheckBoxProcentaClick);
    g->addWidget(m_procenta, r, 0, 1, 2);
    g->addWidget(popisek(QStringLiteral("Celkem")), r, 2);
    m_celkem = new QLineEdit(hlavicka);
    m_celkem->setObjectName(QStringLiteral("RxCalcEditCelkem"));
    m_celkem->setEnabled(false);
    g->addWidget(m_celkem, r, 3);
    m_celkemMj = popisek(QString());
    g->addWidget(m_celkemMj, r++, 4);
    g->addWidget(popisek(QStringLiteral("Namícháno")), r, 0);
    g->addWidget(pole(PoleSmesi::MNOZSTVI, 0, true), r, 1);
    g->addWidget(pole(PoleSmesi::PR, 0, true), r++, 2);
    g->addWidget(popisek(QStringLiteral("Směs pro")), r, 0);
    m_cinnost = new QComboBox(hlavicka);
    m_cinnost->setObjectName(QStringLiteral("DBComboBoxCINNOST"));
    m_cinnost->addItems(
        {QString(), QStringLiteral("pícní využití"), QStringLiteral("jiné než pícní využití")});
    g->addWidget(m_cinnost, r, 1, 1, 2);
    g->addWidget(popisek(QStringLiteral("Jazyk protokolu")), r, 3);
    m_jazyk = new QComboBox(hlavicka);
    m_jazyk->setObjectName(QStringLiteral("DBComboBoxJAZYK"));
    m_jazyk->addItems(jazyky);
    g->addWidget(m_jazyk, r++, 4);
    m_labelUlc = popisek(QStringLiteral("ULČ"));
    g->addWidget(m_labelUlc, r, 0);
    g->addWidget(pole(PoleSmesi::ULC, 20, false), r, 1);
    m_labelDatumUlc = popisek(QStringLiteral("Datum ULČ"));
    g->addWidget(m_labelDatumUlc, r, 2);
    // Not a column of the document: the ULČ date goes to the mixture's stock card.
    pole(QStringLiteral("DATUMROZHO"), 10, false)->setPlaceholderText(QStringLiteral("dd.mm.rrrr"));
    g->addWidget(m_pole.value(QStringLiteral("DATUMROZHO")), r, 3);
    g->addWidget(popisek(QStringLiteral("Odesláno na ÚKZÚZ")), r, 4);
    g->addWidget(pole(QStringLiteral("SLONAUKZUZ"), 0, true), r++, 5, 1, 2);
    connect(m_cinnost, &QComboBox::activated, this,
            [this] { ulozPole(PoleSmesi::CINNOST, m_cinnost->currentText()); });
    connect(m_jazyk, &QComboBox::activated, this,
            [this](int i) { ulozPole(PoleSmesi::JAZYK, kodyJazyku.mid(i, 1)); });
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
    connect(m_odruda, &QPushButton::clicked, this, [this] {
        if (m_tabulky && !RezimEditoru.isEmpty())
            m_vyberCeniku->otevri(0);
    });
    connect(m_vyberCeniku, &VyberCeniku::zpet, m_odruda, [o = m_odruda] { o->setFocus(); });
    connect(m_vyberCeniku, &VyberCeniku::prevzit, this, [this](const RadekCeniku& c) {
        const QList<QPair<QString, QString>> hodnoty = {{PoleSmesi::NOMENKLA, c.nomenkla},
                                                        {PoleSmesi::NAZEVOSIVA, c.nazevosiva},
                                                        {PoleSmesi::MJ, c.mj},
                                                        {PoleSmesi::DRUH, c.druh},
                                                        {PoleSmesi::ODRUDA, c.odruda},
                                                        {PoleSmesi::STUPEN, c.stupen},
                                                        {PoleSmesi::NAZ_DRU, c.naz_dru},
                                                        {PoleSmesi::NAZ_ODRU, c.naz_odru}};
        for (const auto& [pole, hodnota] : hodnoty)
            ulozPole(pole, hodnota);
        zobrazHlavicku();
        m_pole.value(PoleSmesi::PC)->setFocus();
    });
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
    m_radky->nastavPracovniTabulky(t);
}

void EditorDokladu::nastavPotvrzovani(bool povoleno) {
    m_potvrzovat = povoleno;
    m_potvrzena->setEnabled(povoleno);
}

void EditorDokladu::ulozPole(const QString& jmeno, const QString& text) {
    if (m_plni || !m_tabulky)
        return;
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (!h.jeOtevrena() || h.indexPole(jmeno) < 0)
        return;
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
    const int i = h.indexPole(jmeno);
    if (h.pole()[i].typ == TypDbf::Cislo)
        h.nastavCislo(jmeno, Desetinne::zTextuNeboNula(text));
    else if (!h.nastavText(jmeno, text))
        dotaz(h.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
}

void EditorDokladu::zobrazHlavicku() {
    m_plni = true;
    TabulkaDbf& h = m_tabulky->hlavicka();
    for (auto it = m_pole.cbegin(); it != m_pole.cend(); ++it) {
        const QString& j = it.key();
        if (j == QLatin1String("DATUMROZHO")) {
            it.value()->setText(TextDatumu(obalKarty.datumrozho));
            continue;
        }
        const int i = h.indexPole(j);
        if (i < 0) {
            it.value()->clear();
            continue;
        }
        QString t;
        if (h.pole()[i].typ == TypDbf::Cislo) {
            const Desetinne c = h.cislo(j);
            t = (j == QLatin1String("NC") || j == QLatin1String("PC")) ? textCeny(c)
                                                                       : CisloCesky(c);
        } else if (h.pole()[i].typ == TypDbf::Datum) {
            t = TextDatumu(h.datum(j));
        } else {
            t = h.text(j);
        }
        if (j == QLatin1String("SLONAUKZUZ"))
            t = OdeslanoUKZUZ.isValid() && OdeslanoUKZUZ.date().year() > 2000
                    ? OdeslanoUKZUZ.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                    : QStringLiteral("neodesláno");
        it.value()->setText(t);
        it.value()->setCursorPosition(0);
    }
    m_datum->setDate(h.datum(PoleSmesi::DATUM).isValid() ? h.datum(PoleSmesi::DATUM)
                                                         : QDate::currentDate());
    m_cinnost->setCurrentText(h.text(PoleSmesi::CINNOST));
    const int jazyk = static_cast<int>(kodyJazyku.indexOf(h.text(PoleSmesi::JAZYK)));
    m_jazyk->setCurrentIndex(jazyk < 0 ? 0 : jazyk);
    m_plni = false;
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
    const bool mpDoUlc = NastaveniSmesi(m_stav.adresarProgramu).mpDoUlc();
    for (QWidget* w : {static_cast<QWidget*>(m_pole.value(PoleSmesi::ULC)),
                       static_cast<QWidget*>(m_pole.value(QStringLiteral("DATUMROZHO"))),
                       static_cast<QWidget*>(m_labelUlc), static_cast<QWidget*>(m_labelDatumUlc)})
        w->setVisible(!mpDoUlc);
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
    const bool zamceno = StavZapisu == 1;
    for (const char* j : {"PARTIE", "PODNIK", "LOMENI"})
        NastavJenCteni(m_pole.value(QString::fromLatin1(j)), zamceno);
    // The price follows the lines as they are now: a document posted unconfirmed carries
    // NC 0, and confirming it without touching a line must still give it its price.
    CenaDoHlavicky(m_tabulky->radky(), m_tabulky->hlavicka(), m_stav.SM_vyrobky);
    zobrazHlavicku();
    m_potvrzena->setEnabled(m_potvrzovat);
    m_datum->setFocus();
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
    for (const char* j : {"PARTIE", "PODNIK", "LOMENI"})
        NastavJenCteni(m_pole.value(QString::fromLatin1(j)), false);
    m_potvrzena->setChecked(false);
    RezimEditoru.clear();
    return pamatovany;
}
