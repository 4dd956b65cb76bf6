#include "benchokno.h"

#include "benchserver.h"
#include "dotaz.h"

#include <QTest>

#include <cstdio>

std::unique_ptr<TForm1> SpustOknoBenchmarku(const QString& koren, int port,
                                            const QStringList& cekaneDotazy,
                                            bool bezTiskuPoZapisu) {
    ZalozAdresarSady(koren, port, QStringLiteral("05"));
    NastavOdpovidac([cekaneDotazy](const ZaznamDotazu& z) {
        bool cekany = false;
        for (const QString& d : cekaneDotazy)
            cekany = cekany || z.text.startsWith(d);
        if (!cekany)
            std::fprintf(stderr, "dotaz: %s\n", qPrintable(z.text));
        return 1;
    });
    VolbyStartu v;
    v.adresarProgramu = koren + QStringLiteral("smesi/");
    v.prvniArgument = QStringLiteral("modul");
    v.casovacUvodu = false;
    v.bezTiskuPoZapisu = bezTiskuPoZapisu;
    auto okno = std::make_unique<TForm1>(v);
    okno->show();
    if (!QTest::qWaitFor([&] { return okno->fazeZobrazeniHotova(); }, 60000))
        return nullptr;
    return okno;
}
