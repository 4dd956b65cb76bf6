#pragma once
// The dialog "Odeslání míchacího protokolu na ÚKZÚZ": it checks the request before it is
// sent, hands it to the authority's sender program and records the acceptance.
#include "relace.h"
#include "stavprogramu.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TFodesUKZUZ : public QDialog {
    Q_OBJECT
public:
    // In the print mode the dialog closes itself once the protocol has been accepted.
    TFodesUKZUZ(StavProgramu& stav, const AdresarovyServer& adresar, const QString& cislodokla,
                bool rezimTisku, QWidget* rodic = nullptr);
    // Removes the templates, the request and the response again.
    ~TFodesUKZUZ() override;

    bool odeslano() const { return m_odeslano; }
    bool rezimTisku() const { return m_rezimTisku; }
    // What the check before sending found (the list shown in the dialog).
    const QStringList& nalezy() const { return m_nalezy; }

    void suiButtonOdeslatClick();
    void suiButtonChybaClick();

private:
    // The request of the document as it stands, and the findings of the check shown.
    std::optional<QString> pozadavek(QString* chyba);
    void ukazNalezy(const QStringList& nalezy, const QString& chyba = {});
    bool spustOdesilatele(const QString& heslo);

    StavProgramu& m_stav;
    AdresarovyServer m_adresar;
    QString m_cislo;
    QString m_adr;
    bool m_rezimTisku;
    bool m_odeslano = false;
    QStringList m_nalezy;
    QLabel* m_stavText = nullptr;
    QListWidget* m_seznamNalezu = nullptr;
    QPushButton* m_odeslat = nullptr;
    QPushButton* m_chyba = nullptr;
    QPushButton* m_zpet = nullptr;
};

// The dialog for one document, modal; answers whether the protocol was accepted. With
// predTiskem it is the print mode: used before the protocol is printed, it closes itself
// after a successful send.
bool OdesliProtokolUKZUZ(StavProgramu& stav, const AdresarovyServer& adresar,
                         const QString& cislodokla, bool predTiskem, QWidget* rodic = nullptr);
