#pragma once
// "Uložené texty": the saved texts of one label field, from which the user picks a value
// and which the user extends or prunes on the spot. The list lives in the file named
// after the field + ".txt" in the working directory and is written back at every close.
#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class TftextUloz : public QDialog {
    Q_OBJECT
public:
    explicit TftextUloz(const QStringList& texty, QWidget* rodic = nullptr);
    ~TftextUloz() override;

    QStringList texty() const;
    // The selected text, or none.
    std::optional<QString> vybrany() const;

private:
    void ButtonPlusClick();
    void ButtonMinusClick();
    void ButtonZapsatClick();
    void ButtonOKClick();

    QListWidget* m_seznam = nullptr;
    QWidget* m_radekNovy = nullptr;
    QLineEdit* m_novy = nullptr;
};

// Shows the saved texts of the field (e.g. "SIDLO": the file "SIDLO.txt") and answers the
// text picked with "OK", or none. The list, with what was added and removed, is written
// back to its file whether or not a text was taken.
std::optional<QString> UlozTexty(const QString& pole, QWidget* rodic);
