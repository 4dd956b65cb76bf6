#pragma once
// A scripted answerer for the message dialog: while it lives, every message is recorded
// and answered with the next scripted button (1, the first button, once the script is used
// up), so a test can both steer a question and check what the user was told.
#include "dotaz.h"

#include <QList>
#include <QStringList>

class ScenarOdpovedi {
public:
    explicit ScenarOdpovedi(QList<int> odpovedi = {}) : m_odpovedi(std::move(odpovedi)) {
        NastavOdpovidac([this](const ZaznamDotazu& z) {
            m_zaznamy << z;
            return m_odpovedi.isEmpty() ? 1 : m_odpovedi.takeFirst();
        });
    }
    ~ScenarOdpovedi() { NastavOdpovidac({}); }
    ScenarOdpovedi(const ScenarOdpovedi&) = delete;
    ScenarOdpovedi& operator=(const ScenarOdpovedi&) = delete;

    void pridej(int tlacitko) { m_odpovedi << tlacitko; }
    const QList<ZaznamDotazu>& zaznamy() const { return m_zaznamy; }
    QStringList texty() const {
        QStringList t;
        for (const ZaznamDotazu& z : m_zaznamy)
            t << z.text;
        return t;
    }

private:
    QList<int> m_odpovedi;
    QList<ZaznamDotazu> m_zaznamy;
};
