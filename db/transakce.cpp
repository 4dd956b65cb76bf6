#include "transakce.h"

#include "hodnoty.h"

namespace {
// A statement that cleans up after a block leaves the error of the statement that ended the
// block in place: that is the one the caller reports, and a clean-up that went through
// would otherwise have cleared it.
template <class F> bool Uklizeci(Spojeni& s, F prikaz) {
    const QString chyba = s.chyba();
    const unsigned kod = s.kodChyby();
    const bool ok = prikaz();
    if (!chyba.isEmpty())
        s.vratChybu(chyba, kod);
    return ok;
}
} // namespace

Transakce::Transakce(Spojeni& s) : m_s(s) {
    if (m_s.proved(QStringLiteral("BEGIN")))
        m_stav = Stav::Otevrena;
}

bool Transakce::potvrd() {
    if (m_stav != Stav::Otevrena)
        return false;
    if (m_s.proved(QStringLiteral("COMMIT"))) {
        m_stav = Stav::Ukoncena;
        return true;
    }
    // A lost connection ended the transaction on the server, and the failed COMMIT has
    // ended the interrupted state here; a ROLLBACK would only make the connection again.
    if (JeZtrataSpojeni(m_s.kodChyby()))
        m_stav = Stav::Ukoncena;
    return false;
}

Transakce::~Transakce() {
    if (m_stav != Stav::Otevrena || !m_s.jePripojeno())
        return;
    Uklizeci(m_s, [this] { return m_s.proved(QStringLiteral("ROLLBACK")); });
}

DocasnaTabulka::DocasnaTabulka(Spojeni& s, const QString& jmeno)
    : m_s(s), m_jmeno(SqlJmeno(jmeno)) {}

DocasnaTabulka::~DocasnaTabulka() {
    if (!m_hotovo && m_s.jePripojeno())
        Uklizeci(m_s, [this] { return zahod(); });
}

bool DocasnaTabulka::vytvor(const QString& definice) {
    m_hotovo = false;
    int chybny = -1;
    return m_s.provedVice(
        {QStringLiteral("DROP TABLE IF EXISTS ") + m_jmeno,
         QStringLiteral("CREATE TABLE ") + m_jmeno + QStringLiteral("\n ") + definice},
        &chybny);
}

bool DocasnaTabulka::zrus() {
    if (m_hotovo)
        return true;
    const bool ok = zahod();
    m_hotovo = ok;
    return ok;
}

bool DocasnaTabulka::zahod() {
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS ") + m_jmeno;
    if (m_s.proved(drop))
        return true;
    // A drop cut on its way is not repeated by the connection (it writes); this one may
    // go again, as a second drop of a table that is gone does nothing.
    return JeZtrataSpojeni(m_s.kodChyby()) && m_s.jePripojeno() && m_s.proved(drop);
}
