/*
 * Decides which cost-centre codes are usable and lets the user choose one. JePlatneStredisko is
 * the single rule; both this chooser and the list editor use it, and ZpravaNeplatneStredisko words
 * the refusal. VyberStredisko reads the list file and filters it with SeznamStredisek into unique
 * valid codes. It then shows them in TFstredisko's editable combo box, preset to the current code.
 * Because done() refuses any text that breaks the rule, the text read after exec is a valid code.
 */
#include "tfstredisko.h"

#include "cp1250pole.h"
#include "dotaz.h"
#include "tfstrediska.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

// The anchored pattern must match the whole string: "07" and "123" pass, while "7", "1234" and
// "1a" do not. Callers trim the text first. The static expression is compiled once.
bool JePlatneStredisko(const QString& kod) {
    static const QRegularExpression cislice(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2,3}")));
    return cislice.match(kod).hasMatch();
}

QString ZpravaNeplatneStredisko(const QStringList& kody) {
    // At most five codes are shown, each cut to 20 characters and quoted. Seven codes, for
    // example, show five and then "…". Exactly one code gets the singular wording.
    QStringList ukazane = kody.mid(0, 5);
    for (QString& k : ukazane)
        k = QStringLiteral("\"") + k.left(20) + QStringLiteral("\"");
    if (kody.size() > ukazane.size())
        ukazane << QStringLiteral("…");
    return (kody.size() == 1 ? QStringLiteral("Neplatné číslo střediska ")
                             : QStringLiteral("Neplatná čísla středisek ")) +
           ukazane.join(QStringLiteral(", ")) +
           QStringLiteral(".\rČíslo střediska musí mít dvě nebo tři číslice.");
}

TFstredisko::TFstredisko(const QStringList& strediska, const QString& aktualni, QWidget* rodic)
    : QDialog(rodic), m_vyber(new QComboBox(this)) {
    setObjectName(QStringLiteral("TFstredisko"));
    setWindowTitle(QStringLiteral("Vyber číslo střediska"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 14, 14, 12);
    v->setSpacing(10);

    auto* radek = new QHBoxLayout;
    auto* popis = new QLabel(QStringLiteral("Středisko"), this);
    radek->addWidget(popis);
    m_vyber->setObjectName(QStringLiteral("ComboBoxStredisko"));
    m_vyber->setEditable(true);
    // A typed code stays exactly as typed: no inline completion to a longer listed code,
    // and Enter does not add it to the list.
    m_vyber->setCompleter(nullptr);
    m_vyber->setInsertPolicy(QComboBox::NoInsert);
    m_vyber->addItems(strediska);
    // DelkaKodu limits typing to three characters, the longest valid code.
    m_vyber->lineEdit()->setMaxLength(DelkaKodu);
    HlidejCp1250(m_vyber);
    // Set after addItems, so a current code that is not in the list still shows. selectAll lets
    // typing replace it.
    m_vyber->setEditText(aktualni);
    m_vyber->lineEdit()->selectAll();
    m_vyber->setMinimumWidth(110);
    QFont f = m_vyber->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    m_vyber->setFont(f);
    popis->setBuddy(m_vyber);
    radek->addWidget(m_vyber, 1);
    v->addLayout(radek);

    v->addLayout(RadekOK(this));
    setMinimumWidth(280);
}

QString TFstredisko::stredisko() const {
    return m_vyber->currentText().trimmed();
}

// This also holds for cancelling: the dialog cannot be closed while its text is invalid. Focus and
// selection return to the code so it can be retyped.
void TFstredisko::done(int r) {
    if (!JePlatneStredisko(stredisko())) {
        dotaz(ZpravaNeplatneStredisko({stredisko()}), {QStringLiteral("OK")}, Ikona::Stop, this);
        m_vyber->setFocus();
        m_vyber->lineEdit()->selectAll();
        return;
    }
    QDialog::done(r);
}

// Each line is trimmed and only its first occurrence is kept. For example, "12\n 12\nabc\n034"
// gives ["12","034"].
QStringList SeznamStredisek(const QString& textSouboru) {
    QStringList kody;
    for (const QString& r : textSouboru.split(QLatin1Char('\n'))) {
        const QString k = r.trimmed();
        if (JePlatneStredisko(k) && !kody.contains(k))
            kody << k;
    }
    return kody;
}

std::optional<QString> VyberStredisko(QWidget* rodic, const QString& aktualni) {
    std::optional<QString> text = NactiStrediSez(rodic);
    if (!text)
        return std::nullopt;
    TFstredisko d(SeznamStredisek(*text), aktualni, rodic);
    // exec's result is not looked at, so a cancelled dialog also returns its current valid text.
    d.exec();
    return d.stredisko();
}
