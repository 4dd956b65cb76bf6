#pragma once
// The plain print preview of the labels: the pages, the page buttons, the zoom and a print
// button. Unlike the documents' preview it stores nothing, neither a PDF nor a setting.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class Sestava;

class ProstyNahled : public QDialog {
    Q_OBJECT
public:
    // kopii: the copies the printer is set to; the preview itself shows one.
    ProstyNahled(Sestava& sestava, const QString& titulek, int kopii, QWidget* rodic = nullptr);
    ~ProstyNahled() override;

    QPrinter* tiskarna() const { return m_tiskarna.get(); }
    int pocetStran() const;

    // Prints on the printer the user confirms in the print dialog; answers whether it
    // printed.
    bool tiskni();

private:
    void propojStranky(QPushButton* prvni, QPushButton* predchozi, QPushButton* dalsi,
                       QPushButton* posledni);
    void obnovIndikator();

    Sestava& m_sestava;
    std::unique_ptr<QPrinter> m_tiskarna;
    QPrintPreviewWidget* m_nahled = nullptr;
    QLabel* m_strana = nullptr;
};

// Shows the report in the plain preview, modal, and returns when it has been closed.
void UkazNahled(Sestava& sestava, const QString& titulek, int kopii, QWidget* rodic);

// Test seam: replaces the print dialog (answers false for cancel; may send the printer to
// a PDF file), as the answerer of `dotaz` replaces the message box.
void NastavVolbuTiskarnyNahledu(std::function<bool(QPrinter&)> volba);
