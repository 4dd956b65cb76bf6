/*
 * Reads, edits and writes back the cost-centre list. NactiStrediSez decodes the file from
 * Windows-1250 and turns every line end into "\n". TFstrediska shows that text; its done() first
 * checks the lines against JePlatneStredisko, and only then does the dialog hide. The
 * non-spontaneous hide then writes the text through ZapisStrediSez, which encodes each line and
 * ends it with CRLF. Because of this order, the text that is written is the one done() has already
 * cleaned. UpravStrediska reads the file first and opens the modal editor only when the read
 * succeeds.
 */
#include "tfstrediska.h"

#include "cp1250pole.h"
#include "dotaz.h"
#include "kodovani.h"
#include "tfstredisko.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
// Builds the intro, the file's absolute path with native separators in quotes, then "\r" and the
// reason.
QString ZpravaSouboru(const QString& uvod, const QString& cesta, const QString& duvod) {
    return QStringLiteral("%1 \"%2\".\r%3")
        .arg(uvod, QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath()), duvod);
}
} // namespace

// A relative name, so QFile resolves it against the current working directory.
QString SouborStredisek() {
    return QStringLiteral("stredi.sez");
}

std::optional<QString> NactiStrediSez(QWidget* rodic) {
    QFile f(SouborStredisek());
    if (!f.open(QIODevice::ReadOnly)) {
        dotaz(ZpravaSouboru(QStringLiteral("Nelze otevřít soubor"), f.fileName(), f.errorString()),
              {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return std::nullopt;
    }
    QString text = ZCp1250(f.readAll());
    // CRLF is replaced before any lone CR, so "a\r\nb\rc" becomes "a\nb\nc"; in the other order
    // each CRLF would become two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool ZapisStrediSez(const QString& text, QWidget* rodic) {
    // For example, "12\n34\n" splits into ["12","34",""] and is written as "12\r\n34\r\n". An
    // empty text leaves no lines and writes an empty file.
    QStringList radky = text.split(QLatin1Char('\n'));
    // The text area's last line break is the end of the last line, not an empty line.
    if (!radky.isEmpty() && radky.last().isEmpty())
        radky.removeLast();
    QByteArray data;
    QString chyba;
    for (const QString& r : radky) {
        QByteArray b;
        // One line that cannot be encoded stops the whole write before the file is opened.
        if (!DoCp1250(r, b, &chyba)) {
            dotaz(ZpravaSouboru(QStringLiteral("Nelze zapsat soubor"), SouborStredisek(), chyba),
                  {QStringLiteral("OK")}, Ikona::Stop, rodic);
            return false;
        }
        data += b + "\r\n";
    }
    QSaveFile f(SouborStredisek());
    // QSaveFile replaces the file only on commit, so an open, short-write or commit failure leaves
    // the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        dotaz(ZpravaSouboru(QStringLiteral("Nelze zapsat soubor"), SouborStredisek(),
                            f.errorString()),
              {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return false;
    }
    return true;
}

TFstrediska::TFstrediska(const QString& text, QWidget* rodic)
    : QDialog(rodic), m_text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TFstrediska"));
    setWindowTitle(QStringLiteral("Střediska"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    auto* popis = new QLabel(QStringLiteral("čísla středisek, každé na samostatném řádku"), this);
    popis->setWordWrap(true);
    v->addWidget(popis);

    m_text->setObjectName(QStringLiteral("MemoStrediska"));
    m_text->setPlainText(text);
    m_text->setTabChangesFocus(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    HlidejCp1250(m_text);
    v->addWidget(m_text, 1);

    // Enter belongs to the text, so the button is not the default.
    v->addLayout(RadekOK(this, false));
    resize(320, 380);
}

QString TFstrediska::text() const {
    return m_text->toPlainText();
}

// Lines are trimmed and blank ones are skipped. When every code is valid, the text is left exactly
// as typed.
void TFstrediska::done(int r) {
    QStringList platne, neplatne;
    for (const QString& radek : text().split(QLatin1Char('\n'))) {
        const QString k = radek.trimmed();
        if (k.isEmpty())
            continue;
        (JePlatneStredisko(k) ? platne : neplatne) << k;
    }
    if (!neplatne.isEmpty()) {
        // Unless dotaz answers 2 (the second button, "Vynechat neplatná"), the editor stays open
        // with focus in the text.
        if (dotaz(ZpravaNeplatneStredisko(neplatne),
                  {QStringLiteral("Opravit"), QStringLiteral("Vynechat neplatná")}, Ikona::Varovani,
                  this) != 2) {
            m_text->setFocus();
            return;
        }
        // The text becomes only the valid trimmed codes, each followed by "\n". For example,
        // "12\nx\n345" becomes "12\n345\n", and no valid codes at all give an empty text.
        m_text->setPlainText(platne.isEmpty() ? QString()
                                              : platne.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    QDialog::done(r);
}

// A spontaneous hide, one coming from the window system, writes nothing. A failed write shows its
// message but does not keep the editor open.
void TFstrediska::hideEvent(QHideEvent* e) {
    // However the editor closes, the list goes back to the file.
    if (!e->spontaneous())
        ZapisStrediSez(text(), this);
    QDialog::hideEvent(e);
}

// True only says the file was read and the editor shown, not that writing it back succeeded.
bool UpravStrediska(QWidget* rodic) {
    std::optional<QString> text = NactiStrediSez(rodic);
    if (!text)
        return false;
    TFstrediska d(*text, rodic);
    d.exec();
    return true;
}
