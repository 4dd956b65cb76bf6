#pragma once
// The cost-centre choice "Vyber číslo střediska": the codes of "stredi.sez" to pick from,
// or any code typed in; however the dialog closes, its text is the choice.
#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;

// A cost centre that the document numbering can use: two or three digits.
bool JePlatneStredisko(const QString& kod);
// The message for a refused cost centre.
QString ZpravaNeplatneStredisko(const QStringList& kody);

class TFstredisko : public QDialog {
    Q_OBJECT
public:
    // The width of the cost-centre columns.
    static constexpr int DelkaKodu = 3;
    TFstredisko(const QStringList& strediska, const QString& aktualni, QWidget* rodic = nullptr);
    // The combo box's text without surrounding spaces.
    QString stredisko() const;

protected:
    // However the dialog is closed, a code that is not two or three digits is refused with
    // a message and the dialog stays open.
    void done(int r) override;

private:
    QComboBox* m_vyber;
};

// The usable codes of "stredi.sez" in their order, once each; blank lines and codes that
// are not two or three digits are left out.
QStringList SeznamStredisek(const QString& textSouboru);

// The menu's command: the chosen (or typed) valid code; nullopt only when "stredi.sez" cannot
// be read, after its message, and then the dialog does not open.
std::optional<QString> VyberStredisko(QWidget* rodic, const QString& aktualni);
