#pragma once
// "Kontrola a tisk ULČ komponent": the component lots of a mixture with the ULČ of their
// stock cards and whether the laboratory protocol is stored; one protocol viewed, all of
// them printed as one PDF or mailed.
#include <QDialog>
#include <QString>

class ModelVysledku;
class QLineEdit;
class QPushButton;
class QTableView;
struct StavProgramu;

// Shows the dialog for the document modally.
void KontrolaUlcKomponent(StavProgramu& stav, const QString& cislodokla, QWidget* rodic = nullptr);

class TFkontFa : public QDialog {
    Q_OBJECT
public:
    TFkontFa(StavProgramu& stav, const QString& cislodokla, QWidget* rodic = nullptr);
    // The list of the components; false after a database error, which has been shown.
    bool nacti();

private:
    void suiDBGrid1DblClick(const QModelIndex& bunka);
    void suiButtonTiskClick();
    void suiButtonOdeslatClick();
    void EditEmailChange();
    // Writes the stored protocols of the listed components, in the list's order, into
    // "data/" + row number + ".pdf" and joins them into `vystup`; the numbers of those
    // protocols go to *ulc. False after a message (no protocol stored, a file, the tool).
    bool sestav(const QString& vystup, QStringList* ulc);
    bool spojPdf(const QString& nastroj, const QStringList& vstupy, const QString& vystup);

    StavProgramu& m_stav;
    QString m_cislodokla;
    ModelVysledku* m_model;
    QTableView* m_grid;
    QPushButton* m_zpet;
    QPushButton* m_tisk;
    QPushButton* m_odeslat;
    QLineEdit* m_email;
};
