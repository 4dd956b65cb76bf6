#pragma once
// The dialog "  Tisk štítků na vzorky": how many sample labels, and on which of the four
// places of a partly used sheet printing starts (a two-by-two picture of the sheet).
#include "ulozeni.h"

#include <QDialog>

class QButtonGroup;
class QSpinBox;

class TFstit : public QDialog {
    Q_OBJECT
public:
    // ini: the program's settings file, in which the count is remembered.
    explicit TFstit(const IniSoubor& ini, QWidget* rodic = nullptr);
    ~TFstit() override;

    int pocet() const;
    int zacatek() const; // 1 top left, 2 top right, 3 bottom left, 4 bottom right

public slots:
    void done(int r) override;

private:
    QSpinBox* m_pocet = nullptr;
    QButtonGroup* m_zacatek = nullptr;
    UlozeneVlastnosti m_ulozene;
};
