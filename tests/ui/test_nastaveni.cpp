// The settings dialog, the cost-centre choice and list editor, the busy window.
#include "dotaz.h"
#include "ini.h"
#include "kodovani.h"
#include "maleoperace.h"
#include "pracuji.h"
#include "testdb.h"
#include "tfmozno.h"
#include "tfstrediska.h"
#include "tfstredisko.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
// The section every key of the dialog is written under; the test of values restored on show writes
// "[tfmozno]" and "EDITICO_TEXT" and still expects them read, so lookups must not depend on case.
const QString Sekce = QStringLiteral("TFmozno");

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// expected content instead of failing here.
QByteArray precti(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Raw bytes give the tests exact control over line ends and encoding. ASSERT_TRUE in a void helper
// only leaves the helper; the calling test goes on.
void zapisBajty(const QString& cesta, const QByteArray& b) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A failed conversion is recorded as a test failure, but whatever the conversion left in b is
// still returned.
QByteArray cp1250(const QString& t) {
    QByteArray b;
    EXPECT_TRUE(DoCp1250(t, b));
    return b;
}

// Each test works in its own working directory ("stredi.sez" lives there) and records the
// messages instead of showing them.
class Nastaveni : public ::testing::Test {
protected:
    // A fresh temporary directory per test keeps "stredi.sez" and "smesi.ini" apart between tests.
    // Every message is answered 1 and its text kept in zpravy.
    void SetUp() override {
        m_puvodni = QDir::currentPath();
        m_adr = TestTmpDir();
        ASSERT_TRUE(QDir::setCurrent(m_adr));
        NastavOdpovidac([this](const ZaznamDotazu& z) {
            zpravy << z.text;
            return 1;
        });
    }
    // Both hooks hold lambdas that capture this fixture or its locals, so they are cleared before
    // the fixture goes; the working directory is restored last.
    void TearDown() override {
        NastavOdpovidac({});
        NastavZaznamPracuji({});
        QDir::setCurrent(m_puvodni);
    }
    QString ini() const { return m_adr + QStringLiteral("smesi.ini"); }
    QString adr() const { return m_adr; }

    // Runs f on the modal dialog that the code under test opens, as soon as it is up.
    void naModalnim(std::function<void(QWidget*)> f) {
        // A zero-delay timer fires only once an event loop runs, here the modal dialog's own loop.
        // So naModalnim must be called before the call that opens the dialog. If nothing modal is
        // up when it fires, f is never run and videlModalni stays false.
        QTimer::singleShot(0, qApp, [this, f] {
            QWidget* w = QApplication::activeModalWidget();
            videlModalni = w != nullptr;
            if (w)
                f(w);
        });
    }

    QStringList zpravy;
    bool videlModalni = false;

private:
    QString m_puvodni;
    QString m_adr;
};

// Types text as the keyboard would, key by key with the key's code (a completer reacts to
// it); Qt Test's own keyClicks knows ASCII only.
void napis(QWidget* w, const QString& text) {
    // Walks the text by code point: a surrogate pair is taken as one two-unit character and i
    // skips its second unit.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype delka = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString znak = text.mid(i, delka);
        i += delka - 1;
        // For a single unit the key code is the upper-case code point, so 'a' gives 0x41,
        // Qt::Key_A. A pair has no key code and goes as Qt::Key_unknown with its text.
        const int klavesa =
            delka == 1 ? text.at(i).toUpper().unicode() : static_cast<int>(Qt::Key_unknown);
        // Press and release carry the same text and are delivered synchronously, so the widget has
        // handled each character before the next is sent.
        QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, znak);
        QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, znak);
        QApplication::sendEvent(w, &stisk);
        QApplication::sendEvent(w, &uvolneni);
    }
}

// A missing child records a failure naming the object and returns nullptr.
template <typename T> T* najdi(QWidget* w, const char* jmeno) {
    T* c = w->findChild<T*>(QLatin1String(jmeno));
    EXPECT_NE(c, nullptr) << jmeno;
    return c;
}

// The three ways a user ends a dialog; the tests repeat their checks for each one.
enum class Zavreni { OK, Krizek, Esc };

void zavri(QDialog* d, Zavreni jak) {
    switch (jak) {
    case Zavreni::OK:
        QTest::mouseClick(najdi<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
        break;
    case Zavreni::Krizek:
        d->close(); // what the window's close button does
        break;
    case Zavreni::Esc:
        QTest::keyClick(d, Qt::Key_Escape);
        break;
    }
}

// One text field: the panel it sits on, its object name, its ini key, what is typed and what
// should be stored.
struct Pole {
    int panel;
    const char* jmeno;
    const char* klic;
    const char* napsano;
    // For example EditICO: 11 digits typed, the first 10 kept.
    const char* ulozeno; // what the length limit lets through
};

// Every text key of the section, typed one character past its limit where it has one.
const Pole TextovaPole[] = {
    {0, "suiEdit1", "suiEdit1_Text", "Jana Nováková", "Jana Nováková"},
    {1, "Editpodnik", "Editpodnik_Text", "012345", "0123"},
    {1, "EditICO", "EditICO_Text", "12345678901", "1234567890"},
    {1, "Editnazev", "Editnazev_Text", "Osiva Žďár nad Sázavou a.s. XYZ",
     "Osiva Žďár nad Sázavou a.s. XY"},
    {1, "Editsidlo", "Editsidlo_Text", "Žďár nad Sázavou, okres Žďár n.S.",
     "Žďár nad Sázavou, okres Žďár n"},
    {1, "Editulice", "Editulice_Text", "Novoměstská 1234/56, areál skladu",
     "Novoměstská 1234/56, areál skl"},
    {1, "EditPSC", "EditPSC_Text", "591 011", "591 01"},
    {1, "Editposta", "Editposta_Text", "Žďár nad Sázavou 1 - pošta", "Žďár nad Sázavou 1 - poš"},
    {1, "EditTelefon", "EditTelefon_Text", "+420 566 123 456, 566 123", "+420 566 123 456, 566 12"},
    {1, "EditFax", "EditFax_Text", "+420 566 123 457, 566 12899", "+420 566 123 457, 566 12"},
    {1, "EditEmail", "EditEmail_Text", "expedice.semena@osiva-zdar.cz.sk",
     "expedice.semena@osiva-zdar.cz."},
    {1, "Editkdevysta", "Editkdevysta_Text", "Žďár nad Sázavou-sklad 123",
     "Žďár nad Sázavou-sklad 12"},
    {2, "EditUkzJmeno", "EditUkzJmeno_Text", "osiva.zdar", "osiva.zdar"},
    {2, "EditUkzHeslo", "EditUkzHeslo_Text", "Tajné'heslo\\1", "Tajné'heslo\\1"},
    {2, "EditUkzID", "EditUkzID_Text", "SZR-000123", "SZR-000123"},
};

// vychozi is the checked state shown when the ini has no value for the key.
struct Prepinac {
    const char* jmeno;
    const char* klic;
    bool vychozi;
};

const Prepinac Prepinace[] = {
    {"suiCheckBoxTestVerze", "suiCheckBoxTestVerze_Checked", true},
    {"suiCheckBoxTnaKG", "suiCheckBoxTnaKG_Checked", false},
    {"suiCheckBoxPotvrzovat", "suiCheckBoxPotvrzovat_Checked", false},
    {"suiCheckBoxMPdoULC", "suiCheckBoxMPdoULC_Checked", false},
};

// Clicking the header of the panel already open folds it, so the click happens only when another
// panel (or none) is open; the second check proves the click opened it.
void otevriPanel(TFmozno& d, int i) {
    auto* h = d.panel(i)->findChild<QToolButton*>();
    ASSERT_NE(h, nullptr);
    if (d.otevrenyPanel() != i)
        QTest::mouseClick(h, Qt::LeftButton);
    ASSERT_EQ(d.otevrenyPanel(), i);
}
} // namespace

// The ini is removed on each pass so every closing way starts from no file, and the dialog lives
// in an inner scope so it is gone before the file is read.
TEST_F(Nastaveni, KazdyKlicSeZapiseAtSeZavreJakkoli) {
    for (Zavreni jak : {Zavreni::OK, Zavreni::Krizek, Zavreni::Esc}) {
        SCOPED_TRACE(static_cast<int>(jak));
        QFile::remove(ini());
        {
            TFmozno d(IniSoubor(ini()), QStringLiteral("07"));
            d.show();
            for (const Pole& p : TextovaPole) {
                otevriPanel(d, p.panel);
                QLineEdit* e = najdi<QLineEdit>(&d, p.jmeno);
                napis(e, QString::fromUtf8(p.napsano));
            }
            otevriPanel(d, 0);
            for (const Prepinac& p : Prepinace)
                najdi<QCheckBox>(&d, p.jmeno)->click();
            // Whichever way it is closed, the dialog must end hidden and have saved.
            zavri(&d, jak);
            EXPECT_FALSE(d.isVisible());
        }
        IniSoubor s(ini());
        for (const Pole& p : TextovaPole)
            EXPECT_EQ(s.cti(Sekce, QLatin1String(p.klic), QStringLiteral("(chybí)")),
                      QString::fromUtf8(p.ulozeno))
                << p.klic;
        // Each switch was clicked once, so its stored value is the opposite of its default:
        // TestVerze, default true, must read "False".
        for (const Prepinac& p : Prepinace)
            EXPECT_EQ(s.cti(Sekce, QLatin1String(p.klic)),
                      p.vychozi ? QStringLiteral("False") : QStringLiteral("True"))
                << p.klic;
        // 15 text keys plus 4 switches make 19: the dialog writes no other key of the section.
        EXPECT_EQ(s.klice(Sekce).size(), std::size(TextovaPole) + std::size(Prepinace));
        // The file is Windows-1250, as the other modules of the suite read it.
        EXPECT_TRUE(precti(ini()).contains(cp1250(QStringLiteral("Editnazev_Text=Osiva Žďár"))));
    }
    // Every typed character fits Windows-1250 and cutting at the length limit gives no message, so
    // nothing may have been reported.
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
}

// With no ini the fields start empty and the switches at their defaults, and merely closing writes
// them: switches as "True"/"False", text keys present with an empty value.
TEST_F(Nastaveni, BezIniVychoziHodnotyASeZapisi) {
    {
        TFmozno d(IniSoubor(ini()), QStringLiteral("00"));
        d.show();
        for (const Pole& p : TextovaPole)
            EXPECT_TRUE(najdi<QLineEdit>(&d, p.jmeno)->text().isEmpty()) << p.jmeno;
        for (const Prepinac& p : Prepinace)
            EXPECT_EQ(najdi<QCheckBox>(&d, p.jmeno)->isChecked(), p.vychozi) << p.jmeno;
        d.close();
    }
    IniSoubor s(ini());
    for (const Prepinac& p : Prepinace)
        EXPECT_EQ(s.cti(Sekce, QLatin1String(p.klic)),
                  p.vychozi ? QStringLiteral("True") : QStringLiteral("False"));
    EXPECT_TRUE(s.obsahuje(Sekce, QStringLiteral("EditICO_Text")));
    // The default "x" is not returned, which shows the key exists with an empty value.
    EXPECT_EQ(s.cti(Sekce, QStringLiteral("EditICO_Text"), QStringLiteral("x")), QString());
}

// The dialog is built before the file exists; the assertions pass only if the values are read when
// it is shown.
TEST_F(Nastaveni, HodnotySeObnoviPriZobrazeni) {
    TFmozno d(IniSoubor(ini()), QStringLiteral("07"));
    // Written after the dialog was made: the values come when it is shown.
    zapisBajty(ini(), cp1250(QStringLiteral("[tfmozno]\r\nEDITICO_TEXT=26123456\r\n"
                                            "Editnazev_Text=Osiva Žďár\r\n"
                                            "suiCheckBoxTestVerze_Checked=False\r\n"
                                            "suiCheckBoxMPdoULC_Checked=True\r\n")));
    d.show();
    EXPECT_EQ(najdi<QLineEdit>(&d, "EditICO")->text(), QStringLiteral("26123456"));
    EXPECT_EQ(najdi<QLineEdit>(&d, "Editnazev")->text(), QStringLiteral("Osiva Žďár"));
    EXPECT_FALSE(najdi<QCheckBox>(&d, "suiCheckBoxTestVerze")->isChecked());
    EXPECT_TRUE(najdi<QCheckBox>(&d, "suiCheckBoxMPdoULC")->isChecked());
    // TnaKG has no value in the file, so it keeps its default, unchecked.
    EXPECT_FALSE(najdi<QCheckBox>(&d, "suiCheckBoxTnaKG")->isChecked());
}

// The number shown comes from the constructor argument, "12", not from EditcisloPC_Text, and keys
// the dialog does not edit keep their stored values after it closes.
TEST_F(Nastaveni, CisloPocitaceJenZobrazene) {
    zapisBajty(ini(), "[TFmozno]\r\nEditcisloPC_Text=05\r\nEditIP_Text=server\r\n"
                      "suiComboBoxOddDiluPartie_Text=-\r\n");
    {
        TFmozno d(IniSoubor(ini()), QStringLiteral("12"));
        d.show();
        QLabel* l = najdi<QLabel>(&d, "LabelCisloPC");
        EXPECT_EQ(l->text(), QStringLiteral("12"));
        // The label must not be editable, so the shown number cannot be changed in the dialog.
        EXPECT_FALSE(l->textInteractionFlags() & Qt::TextEditable);
        // No field of the dialog holds the number.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            EXPECT_NE(e->text(), QStringLiteral("12")) << e->objectName().toStdString();
        d.close();
    }
    IniSoubor s(ini());
    EXPECT_EQ(s.cti(Sekce, QStringLiteral("EditcisloPC_Text")), QStringLiteral("05"));
    EXPECT_EQ(s.cti(Sekce, QStringLiteral("EditIP_Text")), QStringLiteral("server"));
    EXPECT_EQ(s.cti(Sekce, QStringLiteral("suiComboBoxOddDiluPartie_Text")), QStringLiteral("-"));
}

// "Ω" has no Windows-1250 byte, so typing it is refused with one message naming the character and
// the code page, and the text stays "Žďár ".
TEST_F(Nastaveni, ZnakMimoCp1250SeOdmitneSHlasenim) {
    TFmozno d(IniSoubor(ini()), QStringLiteral("07"));
    d.show();
    otevriPanel(d, 1);
    QLineEdit* e = najdi<QLineEdit>(&d, "Editnazev");
    napis(e, QStringLiteral("Žďár Ω"));
    EXPECT_EQ(e->text(), QStringLiteral("Žďár "));
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("Ω"))) << zpravy[0].toStdString();
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("Windows-1250")));
    // Pasted text is refused whole; the length limit alone gives no message.
    e->clear();
    // A pasted string with one bad character ("→") is refused whole, leaving the field empty, and
    // gives the second message.
    e->insert(QStringLiteral("Osiva → Žďár"));
    EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(zpravy.size(), 2);
    QLineEdit* psc = najdi<QLineEdit>(&d, "EditPSC");
    // EditPSC keeps six characters: "5910123" becomes "591012" with no new message.
    napis(psc, QStringLiteral("5910123"));
    EXPECT_EQ(psc->text(), QStringLiteral("591012"));
    EXPECT_EQ(zpravy.size(), 2);
    d.close();
    // The field was left empty by the refused paste, so an empty value is stored, not the default
    // "x".
    EXPECT_EQ(IniSoubor(ini()).cti(Sekce, QStringLiteral("Editnazev_Text"), QStringLiteral("x")),
              QString());
}

// Height rule: 155 with every panel folded, otherwise the open panel's full height plus 135. Only
// the open panel's fields may be visible, each must lie inside the dialog, and the OK button must
// stay inside too.
TEST_F(Nastaveni, PanelySeSkladaji) {
    TFmozno d(IniSoubor(ini()), QStringLiteral("07"));
    d.show();
    auto zkontroluj = [&](int otevreny) {
        SCOPED_TRACE(otevreny);
        // Pending layout and resize events are run first so the measured heights are current.
        QCoreApplication::processEvents();
        const int vyska = otevreny < 0 ? 155 : d.plnaVyskaPanelu(otevreny) + 135;
        EXPECT_EQ(d.height(), vyska);
        EXPECT_EQ(d.otevrenyPanel(), otevreny);
        for (int i = 0; i < TFmozno::PocetPanelu; ++i) {
            bool maBytOtevreny = i == otevreny;
            for (QLineEdit* e : d.panel(i)->findChildren<QLineEdit*>()) {
                EXPECT_EQ(e->isVisible(), maBytOtevreny) << e->objectName().toStdString();
                // Nothing of the open panel is cut off by the height the rule gives.
                if (maBytOtevreny) {
                    EXPECT_TRUE(d.rect().contains(e->mapTo(&d, e->rect().bottomRight())))
                        << e->objectName().toStdString();
                }
            }
        }
        if (otevreny >= 0) {
            EXPECT_EQ(d.panel(otevreny)->height(), d.plnaVyskaPanelu(otevreny));
        }
        QPushButton* ok = najdi<QPushButton>(&d, "ButtonOK");
        EXPECT_TRUE(d.rect().contains(ok->mapTo(&d, ok->rect().bottomRight())));
    };
    zkontroluj(-1);
    // The order 1, 0, 2, 1 switches straight from one open panel to another, so opening one must
    // fold the other.
    for (int i : {1, 0, 2, 1}) {
        otevriPanel(d, i);
        zkontroluj(i);
    }
    // The panels differ in height, so the dialog's height follows the one that is open.
    EXPECT_GT(d.plnaVyskaPanelu(1), d.plnaVyskaPanelu(2));
    // Clicking the open panel's header folds it again.
    QTest::mouseClick(d.panel(1)->findChild<QToolButton*>(), Qt::LeftButton);
    zkontroluj(-1);
    // Shown again, it starts folded whatever was open before.
    otevriPanel(d, 2);
    // Closing and showing again must start folded though panel 2 was open.
    d.close();
    d.show();
    zkontroluj(-1);
}

// The list's " 205 " is trimmed and the empty line skipped, giving three entries; the passed "102"
// is the one offered.
TEST_F(Nastaveni, VolbaStrediskaBereNapsanyKodAtSeZavreJakkoli) {
    zapisBajty(SouborStredisek(), "101\r\n102\r\n 205 \r\n\r\n");
    for (Zavreni jak : {Zavreni::OK, Zavreni::Krizek, Zavreni::Esc}) {
        SCOPED_TRACE(static_cast<int>(jak));
        QStringList polozky;
        QString nabidnuty, titulek;
        naModalnim([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            titulek = d->windowTitle();
            auto* c = najdi<QComboBox>(d, "ComboBoxStredisko");
            for (int i = 0; i < c->count(); ++i)
                polozky << c->itemText(i);
            nabidnuty = c->currentText();
            // A code that is not in the list, though listed codes begin with it.
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            c->lineEdit()->setFocus();
            ASSERT_TRUE(c->lineEdit()->hasFocus());
            c->lineEdit()->selectAll();
            napis(c->lineEdit(), QStringLiteral("10"));
            zavri(d, jak);
        });
        // Whichever way the dialog is closed, the typed code is returned, not the offered one or
        // nothing.
        std::optional<QString> s = VyberStredisko(nullptr, QStringLiteral("102"));
        ASSERT_TRUE(videlModalni);
        EXPECT_EQ(titulek, QStringLiteral("Vyber číslo střediska"));
        EXPECT_EQ(polozky, (QStringList{QStringLiteral("101"), QStringLiteral("102"),
                                        QStringLiteral("205")}));
        EXPECT_EQ(nabidnuty, QStringLiteral("102"));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, QStringLiteral("10"));
    }
    EXPECT_TRUE(zpravy.isEmpty());
}

// The code editor keeps three characters: "7777" gives "777", and closing the window returns it
// with no message.
TEST_F(Nastaveni, KodStrediskaNejvyseTriZnaky) {
    zapisBajty(SouborStredisek(), "101\r\n");
    naModalnim([&](QWidget* w) {
        auto* c = najdi<QComboBox>(w, "ComboBoxStredisko");
        c->lineEdit()->selectAll();
        napis(c->lineEdit(), QStringLiteral("7777"));
        qobject_cast<QDialog*>(w)->close();
    });
    EXPECT_EQ(VyberStredisko(nullptr, QStringLiteral("101")), QStringLiteral("777"));
    EXPECT_TRUE(zpravy.isEmpty());
}

// The file is encoded in Windows-1250 so "Č02" reaches the dialog as a real line.
TEST_F(Nastaveni, VolbaStrediskaZeSeznamu) {
    // "Č02" cannot be numbered: it is not offered.
    zapisBajty(SouborStredisek(), cp1250(QStringLiteral("101\r\nČ02\r\n205\r\n")));
    naModalnim([&](QWidget* w) {
        auto* c = najdi<QComboBox>(w, "ComboBoxStredisko");
        c->setFocus();
        // Down in a closed combo box moves to the next entry, as picking it would.
        QTest::keyClick(c, Qt::Key_Down);
        QTest::mouseClick(najdi<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    });
    std::optional<QString> s = VyberStredisko(nullptr, QStringLiteral("101"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(*s, QStringLiteral("205"));
}

// With no "stredi.sez" both functions report the full native path and return nothing or false
// without opening a dialog and without creating the file. processEvents lets the timer fire, so
// videlModalni false shows no modal dialog was up.
TEST_F(Nastaveni, ChybiSeznamStredisek) {
    naModalnim([](QWidget* w) { w->close(); });
    EXPECT_FALSE(VyberStredisko(nullptr, QStringLiteral("101")).has_value());
    EXPECT_FALSE(UpravStrediska(nullptr));
    QCoreApplication::processEvents();
    EXPECT_FALSE(videlModalni);
    ASSERT_EQ(zpravy.size(), 2);
    for (const QString& z : zpravy)
        EXPECT_TRUE(z.contains(QDir::toNativeSeparators(adr() + QStringLiteral("stredi.sez"))))
            << z.toStdString();
    EXPECT_FALSE(QFile::exists(SouborStredisek()));
}

// The editor shows the file with LF line ends and saves with CRLF after every line, the last
// included; the file is rewritten on each pass so each closing way starts from the same list.
TEST_F(Nastaveni, SeznamStrediskSeZapiseAtSeZavreJakkoli) {
    for (Zavreni jak : {Zavreni::OK, Zavreni::Krizek, Zavreni::Esc}) {
        SCOPED_TRACE(static_cast<int>(jak));
        zapisBajty(SouborStredisek(), cp1250(QStringLiteral("101\r\n102\r\n")));
        QString nacteny, titulek;
        naModalnim([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            titulek = d->windowTitle();
            auto* t = najdi<QPlainTextEdit>(d, "MemoStrediska");
            nacteny = t->toPlainText();
            t->moveCursor(QTextCursor::End);
            napis(t, QStringLiteral("305"));
            QTest::keyClick(t, Qt::Key_Return);
            // "Ω" in "4Ω06" is removed after the edit, leaving "406", and gives one message per
            // pass.
            napis(t, QStringLiteral("4Ω06"));
            // The refused character is taken out right after the edit.
            QCoreApplication::processEvents();
            zavri(d, jak);
        });
        ASSERT_TRUE(UpravStrediska(nullptr));
        ASSERT_TRUE(videlModalni);
        EXPECT_EQ(titulek, QStringLiteral("Střediska"));
        EXPECT_EQ(nacteny, QStringLiteral("101\n102\n"));
        EXPECT_EQ(precti(SouborStredisek()), QByteArray("101\r\n102\r\n305\r\n406\r\n"));
    }
    // One message per pass, three passes.
    ASSERT_EQ(zpravy.size(), 3);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("Ω")));
}

// Only codes the document numbering can use: two or three digits.
TEST_F(Nastaveni, VolbaStrediskaOdmitneNepouzitelnyKod) {
    // Two or three ASCII digits and nothing else: spaces, signs, separators, a trailing newline
    // and non-ASCII digits such as "١٢" are all refused.
    EXPECT_TRUE(JePlatneStredisko(QStringLiteral("10")));
    EXPECT_TRUE(JePlatneStredisko(QStringLiteral("999")));
    for (const char* k : {"", "1", "A1", "1A", "1 0", "-10", "1234", "١٢", "10;", "10\n"})
        EXPECT_FALSE(JePlatneStredisko(QString::fromUtf8(k))) << k;

    // Of these lines only "10" and "205" are offered: invalid ones are dropped, the padded one
    // trimmed and the repeated "10" listed once.
    zapisBajty(SouborStredisek(), "10\r\nA1\r\n 205 \r\n1234\r\n\x01\xff\r\n10\r\n7\r\n");
    QStringList polozky;
    bool otevrenoPoOdmitnuti = false;
    naModalnim([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        auto* c = najdi<QComboBox>(d, "ComboBoxStredisko");
        for (int i = 0; i < c->count(); ++i)
            polozky << c->itemText(i);
        // "A1" is refused on every way of closing, one message each, and the dialog stays open;
        // only then is the valid "20" accepted.
        for (Zavreni jak : {Zavreni::OK, Zavreni::Krizek, Zavreni::Esc}) {
            c->lineEdit()->setText(QStringLiteral("A1"));
            zavri(d, jak);
        }
        otevrenoPoOdmitnuti = d->isVisible();
        c->lineEdit()->setText(QStringLiteral("20"));
        zavri(d, Zavreni::OK);
    });
    std::optional<QString> s = VyberStredisko(nullptr, QStringLiteral("10"));
    ASSERT_TRUE(videlModalni);
    EXPECT_EQ(polozky, (QStringList{QStringLiteral("10"), QStringLiteral("205")}));
    EXPECT_TRUE(otevrenoPoOdmitnuti);
    EXPECT_EQ(s, QStringLiteral("20"));
    ASSERT_EQ(zpravy.size(), 3);
    EXPECT_EQ(zpravy[0], QStringLiteral("Neplatné číslo střediska \"A1\".\r"
                                        "Číslo střediska musí mít dvě nebo tři číslice."));
}

TEST_F(Nastaveni, SeznamStredisekOdmitneNepouzitelneKody) {
    // A stored list with bad lines opens as it is; closing asks to correct them or leave
    // them out. The first answer keeps the editor open, the second drops them.
    zapisBajty(SouborStredisek(), "10\r\nA1\r\n\r\n205\r\n");
    // The answerer reads odpoved when each question comes, so changing it inside the modal
    // callback changes the answer to the next question.
    int odpoved = 1;
    NastavOdpovidac([&](const ZaznamDotazu& z) {
        zpravy << z.text;
        return odpoved;
    });
    bool zustaloOtevreno = false;
    QString nacteny;
    naModalnim([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        auto* t = najdi<QPlainTextEdit>(d, "MemoStrediska");
        nacteny = t->toPlainText();
        t->moveCursor(QTextCursor::End);
        napis(t, QStringLiteral("30x"));
        zavri(d, Zavreni::OK);
        // Answer 1 to the invalid-codes question keeps the editor open; answer 2 on the next close
        // drops the bad lines. The empty line is skipped silently, so only "A1" and "30x" are
        // named and the saved list is "10" and "205".
        zustaloOtevreno = d->isVisible();
        odpoved = 2;
        zavri(d, Zavreni::Esc);
    });
    ASSERT_TRUE(UpravStrediska(nullptr));
    EXPECT_EQ(nacteny, QStringLiteral("10\nA1\n\n205\n"));
    EXPECT_TRUE(zustaloOtevreno);
    ASSERT_EQ(zpravy.size(), 2);
    EXPECT_TRUE(zpravy[0].startsWith(QStringLiteral("Neplatná čísla středisek \"A1\", \"30x\".")))
        << zpravy[0].toStdString();
    EXPECT_EQ(precti(SouborStredisek()), QByteArray("10\r\n205\r\n"));
}

// Pracuji shows a frameless top-level OknoPracuji owned by the main window, centred on it within 2
// pixels, whose phase and picture change over time; it records its title once and the window is
// destroyed when Pracuji goes out of scope.
TEST_F(Nastaveni, OknoPracujeBeziAZavreSe) {
    QStringList texty;
    NastavZaznamPracuji([&](const QString& t) { texty << t; });
    QWidget hlavni;
    hlavni.setGeometry(200, 150, 900, 600);
    hlavni.show();
    // QPointer turns null when the window is deleted, which is how its destruction is checked
    // after the scope ends.
    QPointer<OknoPracuji> okno;
    {
        Pracuji p(&hlavni, QStringLiteral("Kavlin05 - kontrola nové verze"));
        okno = hlavni.findChild<OknoPracuji*>();
        ASSERT_TRUE(okno);
        EXPECT_TRUE(okno->isVisible());
        EXPECT_TRUE(okno->isWindow());
        EXPECT_TRUE(okno->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_LE((okno->geometry().center() - hlavni.frameGeometry().center()).manhattanLength(),
                  2);
        const int f1 = okno->faze();
        const QImage a = okno->grab().toImage();
        // 300 ms of waiting must advance the phase and change the drawn gradient.
        Cekej(300);
        EXPECT_GT(okno->faze(), f1);
        const QImage b = okno->grab().toImage();
        EXPECT_NE(a, b) << "the gradient did not move";
    }
    EXPECT_TRUE(okno.isNull());
    EXPECT_EQ(texty, QStringList{QStringLiteral("Kavlin05 - kontrola nové verze")});
}
