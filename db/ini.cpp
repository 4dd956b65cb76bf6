#include "ini.h"

#include "kodovani.h"
#include "soubory.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <atomic>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {
bool jeSekce(const QString& radek, QString* jmeno) {
    QString t = radek.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    qsizetype konec = t.indexOf(QLatin1Char(']'));
    if (konec < 0)
        return false;
    if (jmeno)
        *jmeno = t.mid(1, konec - 1).trimmed();
    return true;
}

// Splits "key=value"; a line without '=' or starting with ';' carries no key.
bool jeKlic(const QString& radek, QString* klic, QString* hodnota) {
    QString t = radek.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    qsizetype rovno = t.indexOf(QLatin1Char('='));
    if (rovno <= 0)
        return false;
    if (klic)
        *klic = t.left(rovno).trimmed();
    if (hodnota) {
        QString h = t.mid(rovno + 1).trimmed();
        // The profile functions drop one pair of enclosing quotes.
        if (h.size() >= 2 && ((h.startsWith(QLatin1Char('"')) && h.endsWith(QLatin1Char('"'))) ||
                              (h.startsWith(QLatin1Char('\'')) && h.endsWith(QLatin1Char('\'')))))
            h = h.mid(1, h.size() - 2);
        *hodnota = h;
    }
    return true;
}

QString slozeno(const QString& s) {
    return s.toCaseFolded();
}

// Whether a line is a section header, without copying it unless it may be one.
bool jeHlavicka(const QString& radek, QString* jmeno) {
    for (QChar c : radek) {
        if (c.isSpace())
            continue;
        return c == QLatin1Char('[') && jeSekce(radek, jmeno);
    }
    return false;
}

// A parsed file: every line as its bytes (written back untouched) and decoded, with the
// header lines of each section. Keys are found by walking their section, which holds a few
// lines, so a big file costs no index entry per key. Never changed once shared; a write
// makes a new one.
struct Obsah {
    QList<QByteArray> surove;
    QStringList radky;
    QHash<QString, QList<qsizetype>> sekce; // folded name -> its header lines in file order

    void indexuj() {
        sekce.clear();
        for (qsizetype i = 0; i < radky.size(); ++i) {
            QString jmeno;
            if (jeHlavicka(radky[i], &jmeno))
                sekce[slozeno(jmeno)] << i;
        }
    }

    // Calls f(line, key) for every key line of the section, in file order, until it
    // answers true; answers the line it stopped at or -1.
    template <typename F> qsizetype projdi(const QString& jmeno, F f) const {
        const auto it = sekce.constFind(slozeno(jmeno));
        if (it == sekce.constEnd())
            return -1;
        for (qsizetype h : *it) {
            for (qsizetype i = h + 1; i < radky.size() && !jeHlavicka(radky[i], nullptr); ++i) {
                QString k;
                if (jeKlic(radky[i], &k, nullptr) && f(i, k))
                    return i;
            }
        }
        return -1;
    }

    qsizetype najdi(const QString& jmeno, const QString& klic) const {
        return projdi(jmeno, [&](qsizetype, const QString& k) {
            return k.compare(klic, Qt::CaseInsensitive) == 0;
        });
    }

    QByteArray data() const {
        qsizetype n = 0;
        for (const QByteArray& r : surove)
            n += r.size() + 2;
        QByteArray d;
        d.reserve(n);
        for (const QByteArray& r : surove) {
            d += r;
            d += "\r\n";
        }
        return d;
    }
};

// Lines end with CR LF, a lone CR or a lone LF; an empty last line is the end of the file.
std::shared_ptr<Obsah> rozeber(const QByteArray& bajty) {
    auto o = std::make_shared<Obsah>();
    const QString text = ZCp1250(bajty);
    // Windows-1250 has one character per byte, so the decoded text splits where the bytes
    // do; a decoder that did otherwise is answered by decoding line by line.
    const bool souhlasi = text.size() == bajty.size();
    const qsizetype n = bajty.size();
    const qsizetype odhad = bajty.count('\n') + bajty.count('\r') + 1;
    o->surove.reserve(odhad);
    o->radky.reserve(odhad);
    qsizetype zacatek = 0;
    auto pridej = [&](qsizetype konec) {
        QByteArray r = bajty.mid(zacatek, konec - zacatek);
        o->radky << (souhlasi ? text.mid(zacatek, konec - zacatek) : ZCp1250(r));
        o->surove << std::move(r);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bajty[i];
        if (c != '\r' && c != '\n')
            continue;
        pridej(i);
        if (c == '\r' && i + 1 < n && bajty[i + 1] == '\n')
            ++i;
        zacatek = i + 1;
    }
    pridej(n);
    if (o->radky.last().isEmpty()) {
        o->radky.removeLast();
        o->surove.removeLast();
    }
    o->indexuj();
    return o;
}

// What tells that the file on disk is still the one parsed.
struct Podpis {
    bool existuje = false;
    qint64 velikost = -1;
    qint64 zmenaNs = 0;
    qint64 stavNs = 0;
    quint64 uzel = 0;
    quint64 zarizeni = 0;
    bool operator==(const Podpis&) const = default;
};

Podpis podpisSouboru(const QString& cesta) {
    Podpis p;
#ifdef Q_OS_LINUX
    struct stat st;
    if (::stat(QFile::encodeName(cesta).constData(), &st) != 0)
        return p;
    p.existuje = true;
    p.velikost = st.st_size;
    p.zmenaNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    p.stavNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    p.uzel = st.st_ino;
    p.zarizeni = st.st_dev;
#else
    QFileInfo fi(cesta);
    if (!fi.exists())
        return p;
    p.existuje = true;
    p.velikost = fi.size();
    p.zmenaNs = fi.lastModified().toMSecsSinceEpoch() * 1000000;
    p.stavNs = fi.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return p;
}

// A file changed within this time of its last reading may have been changed again within
// the same tick of the file system's clock, unseen by its times: its bytes are compared.
constexpr qint64 NejistotaNs = 2'000'000'000;

bool nejisty(const Podpis& p) {
    const qint64 ted = QDateTime::currentMSecsSinceEpoch() * 1000000;
    return p.existuje && (ted - p.zmenaNs < NejistotaNs || ted - p.stavNs < NejistotaNs);
}

struct Zaznam {
    std::shared_ptr<const Obsah> obsah;
    Podpis podpis;
    bool overovat = false; // the times alone do not prove it unchanged yet
    size_t otisk = 0;      // of the bytes, while overovat
};

QMutex zamek;
QHash<QString, Zaznam> zaznamy;
std::atomic<qint64> cteni = 0;

QString absolutni(const QString& cesta) {
    return QFileInfo(cesta).absoluteFilePath();
}

QByteArray precti(const QString& cesta, bool* ok) {
    QFile f(cesta);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// The parsed content of the file as it is now; caller holds the lock.
std::shared_ptr<const Obsah> aktualni(const QString& cesta) {
    const Podpis p = podpisSouboru(cesta);
    auto it = zaznamy.find(cesta);
    QByteArray bajty;
    bool precteno = false;
    if (it != zaznamy.end() && it->podpis == p) {
        if (!it->overovat)
            return it->obsah;
        bool ok = false;
        bajty = precti(cesta, &ok);
        precteno = true;
        if (ok && qHash(bajty) == it->otisk) {
            it->overovat = nejisty(p);
            return it->obsah;
        }
    }
    if (!precteno) {
        bool ok = false;
        bajty = precti(cesta, &ok);
    }
    ++cteni;
    Zaznam z;
    z.obsah = rozeber(bajty);
    z.podpis = p;
    z.overovat = nejisty(p);
    z.otisk = qHash(bajty);
    zaznamy.insert(cesta, z);
    return z.obsah;
}

std::shared_ptr<const Obsah> obsahSouboru(const QString& cesta) {
    QMutexLocker l(&zamek);
    return aktualni(absolutni(cesta));
}

// Writes a changed copy and keeps it as the file's content.
bool uloz(const QString& cesta, std::shared_ptr<Obsah> novy) {
    novy->indexuj();
    const QByteArray data = novy->data();
    // The file may hold passwords: a new one is readable by its owner only, and the saving
    // keeps the mode of the file it replaces.
    ZajistiSoukromySoubor(cesta);
    QSaveFile f(cesta);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        return false;
    Zaznam z;
    z.obsah = std::move(novy);
    z.podpis = podpisSouboru(cesta);
    z.overovat = nejisty(z.podpis);
    z.otisk = qHash(data);
    zaznamy.insert(cesta, z);
    return true;
}
} // namespace

qint64 IniSoubor::pocetCteni() {
    return cteni;
}

QString IniSoubor::cti(const QString& sekce, const QString& klic, const QString& vychozi) const {
    const auto o = obsahSouboru(m_cesta);
    const qsizetype i = o->najdi(sekce, klic);
    QString h;
    if (i < 0 || !jeKlic(o->radky[i], nullptr, &h))
        return vychozi;
    return h;
}

bool IniSoubor::obsahuje(const QString& sekce, const QString& klic) const {
    return obsahSouboru(m_cesta)->najdi(sekce, klic) >= 0;
}

QStringList IniSoubor::klice(const QString& sekce) const {
    QStringList v;
    obsahSouboru(m_cesta)->projdi(sekce, [&](qsizetype, const QString& k) {
        v << k;
        return false;
    });
    return v;
}

bool IniSoubor::ctiBool(const QString& sekce, const QString& klic, bool vychozi) const {
    QString h = cti(sekce, klic, vychozi ? QStringLiteral("True") : QStringLiteral("False"));
    return h.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || h == QLatin1String("1");
}

int IniSoubor::ctiInt(const QString& sekce, const QString& klic, int vychozi) const {
    bool ok = false;
    int v = cti(sekce, klic).toInt(&ok);
    return ok ? v : vychozi;
}

bool IniSoubor::zapis(const QString& sekce, const QString& klic, const QString& hodnota) const {
    const QString novy = klic + QLatin1Char('=') + hodnota;
    QByteArray bajty;
    if (!DoCp1250(novy, bajty))
        return false;
    QMutexLocker l(&zamek);
    const QString cesta = absolutni(m_cesta);
    auto o = std::make_shared<Obsah>(*aktualni(cesta));
    QStringList& radky = o->radky;
    QList<QByteArray>& surove = o->surove;
    const qsizetype zacatek = o->sekce.value(slozeno(sekce)).value(0, -1);
    if (zacatek < 0) {
        if (!radky.isEmpty() && !radky.last().trimmed().isEmpty()) {
            radky << QString();
            surove << QByteArray();
        }
        const QString hlavicka = QLatin1Char('[') + sekce + QLatin1Char(']');
        QByteArray h;
        if (!DoCp1250(hlavicka, h))
            return false;
        radky << hlavicka << novy;
        surove << h << bajty;
        return uloz(cesta, std::move(o));
    }
    qsizetype konec = radky.size();
    for (qsizetype i = zacatek + 1; i < radky.size(); ++i)
        if (jeHlavicka(radky[i], nullptr)) {
            konec = i;
            break;
        }
    qsizetype posledniKlic = zacatek;
    for (qsizetype i = zacatek + 1; i < konec; ++i) {
        QString k;
        if (jeKlic(radky[i], &k, nullptr)) {
            if (k.compare(klic, Qt::CaseInsensitive) == 0) {
                radky[i] = novy;
                surove[i] = bajty;
                return uloz(cesta, std::move(o));
            }
            posledniKlic = i;
        }
    }
    radky.insert(posledniKlic + 1, novy);
    surove.insert(posledniKlic + 1, bajty);
    return uloz(cesta, std::move(o));
}

bool IniSoubor::smazKlic(const QString& sekce, const QString& klic) const {
    QMutexLocker l(&zamek);
    const QString cesta = absolutni(m_cesta);
    const auto puvodni = aktualni(cesta);
    const qsizetype i = puvodni->najdi(sekce, klic);
    if (i < 0)
        return true;
    auto o = std::make_shared<Obsah>(*puvodni);
    o->radky.removeAt(i);
    o->surove.removeAt(i);
    return uloz(cesta, std::move(o));
}
