/*
 * Builds the header of the document editor as a grid of labelled fields, each tied by name to a
 * column of the work tables' header record, and runs each field's rule when it is left. novePole
 * registers every line edit in m_pole under its column name, and ulozPole writes the field's text
 * into the record when editing finishes. zobraz does the opposite pass, filling every field from
 * the record with m_plni set so that nothing is written back. Two fields do not come from the
 * record: DATUMROZHO comes from the shared ObalKarty, and SLONAUKZUZ from the sent time given at
 * construction. zobraz and the price button use the work tables without checking for them, so they
 * expect them to be set.
 */
#include "editorhlavicky.h"

#include "cp1250pole.h"
#include "dotaz.h"
#include "editorradku.h"
#include "hlavickadokladu.h"
#include "hodiny.h"
#include "hodnoty.h"
#include "obalkarty.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "prazdnedatum.h"
#include "radky.h"
#include "stavprogramu.h"
#include "vyberceniku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// The combo's entries and kodyJazyku run in step: the entry at index i is stored as the character
// at i. For example, "Latinsky" at index 3 is stored as "L".
const QStringList jazyky = {QStringLiteral("Česky"), QStringLiteral("Anglicky"),
                            QStringLiteral("Francouzky"), QStringLiteral("Latinsky"),
                            QStringLiteral("Německy")};
const QString kodyJazyku = QStringLiteral("CAFLN");

// The mixing date is one field to the user: Tab leaves it instead of stepping through its
// day, month and year (a typed separator or a whole part moves on inside it).
class PoleDatumu : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Tab and Backtab without Ctrl or Alt leave the field. Backtab, or Tab with Shift, goes
    // backwards.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
                const bool dalsi = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
                // The QWidget version is called on purpose: QDateTimeEdit's own override moves
                // between the sections of the date instead of leaving the field.
                QWidget::focusNextPrevChild(dalsi);
                return true;
            }
        }
        return QDateEdit::event(e);
    }
    // A part typed whole moves on by itself; the separator typed after it ("20.11.2026")
    // must not skip the next part as well.
    void keyPressEvent(QKeyEvent* k) override {
        // This "." arrives just after a digit has already moved the edit on to the next section.
        // It is swallowed once, so "20.11.2026" and "20112026" both fill day 20, month 11 and year
        // 2026.
        if (k->text() == QLatin1String(".") && m_poSkoku) {
            m_poSkoku = false;
            return;
        }
        const Section pred = currentSection();
        QDateEdit::keyPressEvent(k);
        // Set only when a digit changed the current section. For example, typing "2" then "0" in
        // the day moves the edit to the month, so a "." typed next is skipped.
        m_poSkoku = !k->text().isEmpty() && k->text().at(0).isDigit() && currentSection() != pred;
    }
    // Reached by the keyboard (or given back after a refusal) the date is typed from its
    // day, whole: "20112026".
    void focusInEvent(QFocusEvent* e) override {
        QDateEdit::focusInEvent(e);
        m_poSkoku = false;
        // A mouse click keeps the section under the pointer.
        if (e->reason() != Qt::MouseFocusReason)
            setSelectedSection(QDateTimeEdit::DaySection);
    }

private:
    bool m_poSkoku = false;
};

// A price as "### ### ##0.00": rounded once from the exact value, thousands grouped.
QString textCeny(Desetinne c) {
    // c.text(2) gives two decimals with a dot. The sign is taken off first so it is never grouped.
    // For example, -1234567.891 becomes "1234567.89", is grouped into "1 234 567" with no-break
    // spaces, and is returned as "-1 234 567,89".
    const QString t = c.text(2);
    const bool zaporne = t.startsWith(QLatin1Char('-'));
    const QString bez = zaporne ? t.mid(1) : t;
    const qsizetype tecka = bez.indexOf(QLatin1Char('.'));
    QString cele = bez.left(tecka);
    // Working from the right end leftwards keeps each insertion from shifting the places still to
    // come. i > 0 stops a space from leading: "123456" gets one space, at 3.
    for (qsizetype i = cele.size() - 3; i > 0; i -= 3)
        cele.insert(i, QChar(0x00A0));
    return (zaporne ? QStringLiteral("-") : QString()) + cele + QLatin1Char(',') +
           bez.mid(tecka + 1);
}
} // namespace

// Every field is named "DBEdit" plus its column name. delka 0 means no length limit and no minimum
// width. For delka up to 20, the field is made at least as wide as that many zeros plus 16 px.
// m_pole is where ulozPole, zobraz, the checks and the lock find the field by its name.
QLineEdit* EditorHlavicky::novePole(const QString& jmeno, int delka, bool jenCteni) {
    auto* e = new QLineEdit(this);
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
    // Read-only fields are skipped here. Fields filled by code, such as partiecela or the names,
    // are stored by the code that fills them.
    connect(e, &QLineEdit::editingFinished, this, [this, jmeno, e] {
        if (!e->isReadOnly())
            ulozPole(jmeno, e->text());
    });
    return e;
}

EditorHlavicky::EditorHlavicky(StavProgramu& stav, ObalKarty& obalKarty,
                               const QDateTime& odeslanoUKZUZ, QWidget* rodic)
    : QGroupBox(rodic), m_stav(stav), m_obalKarty(obalKarty), m_odeslanoUKZUZ(odeslanoUKZUZ) {
    setObjectName(QStringLiteral("EditorHlavicky"));
    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    vytvorPole(g);
    // The "<" button only passes its click on as vyberOdrudy; the document editor decides whether
    // the price-list picker opens.
    connect(m_odruda, &QPushButton::clicked, this, &EditorHlavicky::vyberOdrudy);
}

void EditorHlavicky::vytvorPole(QGridLayout* g) {
    auto pole = [&](const QString& jmeno, int delka, bool jenCteni) {
        return novePole(jmeno, delka, jenCteni);
    };
    auto popisek = [&](const QString& t) { return new QLabel(t, this); };
    m_datum = new PoleDatumu(this);
    m_datum->setObjectName(QStringLiteral("DBDateEditDATUM"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The date is stored right away only while zobraz is not filling the fields, a header record
    // is open, and the date lies within range of today. An out-of-range date waits for the check
    // run when the field is left, which shows the refusal.
    connect(m_datum, &QDateEdit::editingFinished, this, [this] {
        if (!m_plni && m_tabulky && m_tabulky->hlavicka().jeOtevrena() &&
            DatumMichaniVRozsahu(m_datum->date(), Hodiny::dnes())) {
            m_tabulky->hlavicka().nastavDatum(PoleSmesi::DATUM, m_datum->date());
        }
    });
    // r moves down after the last widget of each row. The widgets use columns 0 to 6, and column 7
    // takes the stretch so the fields keep their widths.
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
    // Read-only: the checks of partie and podnik derive it.
    g->addWidget(pole(PoleSmesi::PARTIECELA, 16, true), r++, 6);
    g->addWidget(popisek(QStringLiteral("Druh")), r, 0);
    g->addWidget(pole(PoleSmesi::DRUH, 4, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZ_DRU, 40, true), r++, 2, 1, 3);
    g->addWidget(popisek(QStringLiteral("Odrůda")), r, 0);
    g->addWidget(pole(PoleSmesi::ODRUDA, 5, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZ_ODRU, 40, true), r, 2, 1, 3);
    m_odruda = new QPushButton(QStringLiteral("<"), this);
    m_odruda->setObjectName(QStringLiteral("suiButton25"));
    g->addWidget(m_odruda, r++, 5);
    g->addWidget(popisek(QStringLiteral("Nomenklatura")), r, 0);
    g->addWidget(pole(PoleSmesi::NOMENKLA, 12, true), r, 1);
    g->addWidget(pole(PoleSmesi::NAZEVOSIVA, 28, true), r, 2, 1, 3);
    g->addWidget(pole(PoleSmesi::MJ, 3, true), r, 5);
    g->addWidget(pole(PoleSmesi::STUPEN, 3, true), r++, 6);
    g->addWidget(popisek(QStringLiteral("Popis")), r, 0);
    g->addWidget(pole(PoleSmesi::POPIS, 40, false), r++, 1, 1, 4);
    vytvorCenyAMnozstvi(g, r);
    g->setColumnStretch(7, 1);
}

void EditorHlavicky::vytvorCenyAMnozstvi(QGridLayout* g, int r) {
    auto pole = [&](const QString& jmeno, int delka, bool jenCteni) {
        return novePole(jmeno, delka, jenCteni);
    };
    auto popisek = [&](const QString& t) { return new QLabel(t, this); };
    g->addWidget(popisek(QStringLiteral("NC")), r, 0);
    // NC and PC are shown grouped by textCeny. Only PC may be typed; NC is read-only.
    g->addWidget(pole(PoleSmesi::NC, 0, true), r, 1);
    g->addWidget(popisek(QStringLiteral("PC")), r, 2);
    g->addWidget(pole(PoleSmesi::PC, 0, false), r, 3);
    auto* zCeniku = new QPushButton(QStringLiteral("z ceníku"), this);
    zCeniku->setObjectName(QStringLiteral("suiButton2"));
    connect(zCeniku, &QPushButton::clicked, this, &EditorHlavicky::suiButton2Click);
    g->addWidget(zCeniku, r++, 4);
    m_procenta = new QCheckBox(QStringLiteral("zadávat procenta"), this);
    m_procenta->setObjectName(QStringLiteral("suiCheckBoxProcenta"));
    connect(m_procenta, &QCheckBox::clicked, this, &EditorHlavicky::suiCheckBoxProcentaClick);
    g->addWidget(m_procenta, r, 0, 1, 2);
    g->addWidget(popisek(QStringLiteral("Celkem")), r, 2);
    m_celkem = new QLineEdit(this);
    m_celkem->setObjectName(QStringLiteral("RxCalcEditCelkem"));
    m_celkem->setEnabled(false);
    g->addWidget(m_celkem, r, 3);
    m_celkemMj = popisek(QString());
    g->addWidget(m_celkemMj, r++, 4);
    g->addWidget(popisek(QStringLiteral("Namícháno")), r, 0);
    g->addWidget(pole(PoleSmesi::MNOZSTVI, 0, true), r, 1);
    g->addWidget(pole(PoleSmesi::PR, 0, true), r++, 2);
    g->addWidget(popisek(QStringLiteral("Směs pro")), r, 0);
    m_cinnost = new QComboBox(this);
    m_cinnost->setObjectName(QStringLiteral("DBComboBoxCINNOST"));
    // The empty first entry is what a header with an empty CINNOST selects.
    m_cinnost->addItems(
        {QString(), QStringLiteral("pícní využití"), QStringLiteral("jiné než pícní využití")});
    g->addWidget(m_cinnost, r, 1, 1, 2);
    g->addWidget(popisek(QStringLiteral("Jazyk protokolu")), r, 3);
    m_jazyk = new QComboBox(this);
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
    // activated comes only from the user's choice, not from the setCurrentIndex or setCurrentText
    // in zobraz, so filling the form stores nothing.
    connect(m_cinnost, &QComboBox::activated, this,
            [this] { ulozPole(PoleSmesi::CINNOST, m_cinnost->currentText()); });
    connect(m_jazyk, &QComboBox::activated, this,
            [this](int i) { ulozPole(PoleSmesi::JAZYK, kodyJazyku.mid(i, 1)); });
}

// Writes only when the form is not being filled, the header record is open and it has the named
// column. A browsed record is put into editing first. Number columns go through
// Desetinne::zTextuNeboNula. A refused text is shown with the table's error text.
void EditorHlavicky::ulozPole(const QString& jmeno, const QString& text) {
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

// Fields whose name is not a header column are cleared, except DATUMROZHO, which shows the stock
// card's date. NC and PC use textCeny, other numbers CisloCesky, and dates TextDatumu.
void EditorHlavicky::zobraz() {
    m_plni = true;
    TabulkaDbf& h = m_tabulky->hlavicka();
    for (auto it = m_pole.cbegin(); it != m_pole.cend(); ++it) {
        const QString& j = it.key();
        if (j == QLatin1String("DATUMROZHO")) {
            it.value()->setText(TextDatumu(m_obalKarty.datumrozho));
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
        // An invalid sent time, or one in year 2000 or earlier, shows "neodesláno". For example,
        // 11.11.1911 00:00 shows that way.
        if (j == QLatin1String("SLONAUKZUZ"))
            t = m_odeslanoUKZUZ.isValid() && m_odeslanoUKZUZ.date().year() > 2000
                    ? m_odeslanoUKZUZ.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                    : QStringLiteral("neodesláno");
        it.value()->setText(t);
        // Long texts in narrow fields show their start.
        it.value()->setCursorPosition(0);
    }
    // A header without a valid DATUM shows today's date.
    m_datum->setDate(h.datum(PoleSmesi::DATUM).isValid() ? h.datum(PoleSmesi::DATUM)
                                                         : QDate::currentDate());
    m_cinnost->setCurrentText(h.text(PoleSmesi::CINNOST));
    const int jazyk = static_cast<int>(kodyJazyku.indexOf(h.text(PoleSmesi::JAZYK)));
    // A code not in kodyJazyku gives -1 and shows as index 0, "Česky".
    m_jazyk->setCurrentIndex(jazyk < 0 ? 0 : jazyk);
    m_plni = false;
}

// The three lot fields are locked or opened together. A locked field also passes its rule
// unchecked.
void EditorHlavicky::zamkniPartii(bool ano) {
    for (const char* j : {"PARTIE", "PODNIK", "LOMENI"})
        NastavJenCteni(m_pole.value(QString::fromLatin1(j)), ano);
}

// When hidden, the ULČ date also passes unchecked.
void EditorHlavicky::ukazUlc(bool ano) {
    for (QWidget* w : {static_cast<QWidget*>(m_pole.value(PoleSmesi::ULC)),
                       static_cast<QWidget*>(m_pole.value(QStringLiteral("DATUMROZHO"))),
                       static_cast<QWidget*>(m_labelUlc), static_cast<QWidget*>(m_labelDatumUlc)})
        w->setVisible(ano);
}

// The rules by the identity of the field that was left. Any field that is not one of these passes;
// the document editor sends line fields to the lines.
bool EditorHlavicky::kontrolaPole(QWidget* w) {
    if (w == m_pole.value(PoleSmesi::PARTIE))
        return DBEdit11Exit();
    if (w == m_pole.value(PoleSmesi::PODNIK))
        return DBEdit7Exit();
    if (w == m_pole.value(PoleSmesi::LOMENI))
        return DBEdit1Exit();
    if (w == m_datum || (w && w->parentWidget() == m_datum))
        return DBDateEdit1Exit();
    if (w == m_pole.value(QStringLiteral("DATUMROZHO")))
        return DateEdit1ulcExit();
    return true;
}

// Each value is stored on its own, then one zobraz shows them all. The focus goes to PC, the price
// that comes next.
void EditorHlavicky::prevezmiCenik(const RadekCeniku& c) {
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
    zobraz();
    m_pole.value(PoleSmesi::PC)->setFocus();
}

void EditorHlavicky::fokusNaDatum() {
    m_datum->setFocus();
}

void EditorHlavicky::fokusNaPartii() {
    m_pole.value(PoleSmesi::PARTIE)->setFocus();
}

void EditorHlavicky::fokusNaOdrudu() {
    m_odruda->setFocus();
}

// The split of the lot decides whether podnik and lomeni may be typed: without a podnik of its
// own, lomeni becomes 0 and both fields are locked.
bool EditorHlavicky::DBEdit11Exit() {
    QLineEdit* e = m_pole[PoleSmesi::PARTIE];
    if (e->isReadOnly())
        return true;
    const QString partie = e->text();
    if (const Odmitnuti o = KontrolaPartieSmesi(partie)) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PARTIE, partie);
    QLineEdit* podnik = m_pole[PoleSmesi::PODNIK];
    QLineEdit* lomeni = m_pole[PoleSmesi::LOMENI];
    const PartieSmesi p = RozlozPartiiSmesi(partie, m_stav.podnik);
    podnik->setText(p.podnik);
    ulozPole(PoleSmesi::PODNIK, p.podnik);
    m_pole[PoleSmesi::PARTIECELA]->setText(p.partiecela);
    ulozPole(PoleSmesi::PARTIECELA, p.partiecela);
    if (!p.sPodnikem) {
        lomeni->clear();
        ulozPole(PoleSmesi::LOMENI, QStringLiteral("0"));
    }
    for (QLineEdit* x : {podnik, lomeni}) {
        x->setReadOnly(!p.sPodnikem);
        x->setEnabled(p.sPodnikem);
    }
    // The focus moves through the event loop, after the focus change that ran this check is over.
    if (p.sPodnikem)
        QTimer::singleShot(0, podnik, [podnik] { podnik->setFocus(); });
    return true;
}

bool EditorHlavicky::DBEdit7Exit() {
    QLineEdit* e = m_pole[PoleSmesi::PODNIK];
    if (e->isReadOnly())
        return true;
    if (const Odmitnuti o = KontrolaPodniku(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    ulozPole(PoleSmesi::PODNIK, e->text());
    // partiecela follows the partie text and the accepted podnik.
    const QString cela = PartieCela(m_pole[PoleSmesi::PARTIE]->text(), e->text());
    m_pole[PoleSmesi::PARTIECELA]->setText(cela);
    ulozPole(PoleSmesi::PARTIECELA, cela);
    return true;
}

bool EditorHlavicky::DBEdit1Exit() {
    QLineEdit* e = m_pole[PoleSmesi::LOMENI];
    if (e->isReadOnly())
        return true;
    if (const Odmitnuti o = KontrolaLomeni(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // Stored as the number LomeniZTextu reads, written back as digits.
    ulozPole(PoleSmesi::LOMENI, QString::number(LomeniZTextu(e->text())));
    return true;
}

// Each refusal emits datumOdmitnuto, which the document editor answers by turning to the first
// page, where the date is. The normalised date is written into an open record before the
// closed-period check, so a date refused by that check stays in the record.
bool EditorHlavicky::DBDateEdit1Exit() {
    if (const Odmitnuti o = KontrolaDatumuMichani(m_datum->date(), Hodiny::dnes())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        emit datumOdmitnuto();
        return false;
    }
    const QDate d = DatumNeboPrazdne(m_datum->date());
    if (m_tabulky && m_tabulky->hlavicka().jeOtevrena())
        m_tabulky->hlavicka().nastavDatum(PoleSmesi::DATUM, d);
    Vysledek v;
    // If the closed-period query fails, the date is accepted without that check.
    if (m_stav.relace.spojeni().proved(SqlUzavreneObdobi(), &v)) {
        if (const Odmitnuti o =
                KontrolaUzavrenehoObdobi(d, v.text(0, QStringLiteral("uzavreneuo")))) {
            dotaz(*o, {QStringLiteral("Zpět")}, Ikona::Stop);
            emit datumOdmitnuto();
            return false;
        }
    }
    return true;
}

bool EditorHlavicky::DateEdit1ulcExit() {
    QLineEdit* e = m_pole[QStringLiteral("DATUMROZHO")];
    // Hidden or locked, the ULČ date is not checked.
    if (e->isReadOnly() || e->isHidden())
        return true;
    if (const Odmitnuti o = KontrolaDatumuUlc(e->text())) {
        dotaz(*o, {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    // The posting writes this value to the card, so the field shows exactly what it holds.
    m_obalKarty.datumrozho = DatumUlc(e->text());
    e->setText(TextDatumu(m_obalKarty.datumrozho));
    return true;
}

// Reads pc from the first row of the price list for the header's nomenklatura. A browsed header
// record is put into editing first.
void EditorHlavicky::suiButton2Click() {
    Vysledek v;
    Spojeni& s = m_stav.relace.spojeni();
    if (!s.proved(QStringLiteral("select pc from cenik where nomenkla=") +
                      SqlText(m_tabulky->hlavicka().text(PoleSmesi::NOMENKLA)),
                  &v)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    TabulkaDbf& h = m_tabulky->hlavicka();
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
    h.nastavCislo(PoleSmesi::PC, v.cislo(0, QStringLiteral("pc")));
    zobraz();
}

void EditorHlavicky::suiCheckBoxProcentaClick() {
    const bool ano = m_procenta->isChecked();
    // The document editor connects this to the lines' nastavProcenta. Celkem is open and shows the
    // header's unit beside it only while percentages are entered.
    emit procentaZmenena(ano);
    m_celkem->setEnabled(ano);
    m_celkemMj->setText(ano ? m_tabulky->hlavicka().text(PoleSmesi::MJ) : QString());
    if (ano)
        m_celkem->setFocus();
}
