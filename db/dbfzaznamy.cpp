/*
 * Manages the records and memo texts of a dBase table on disk: header updates, reading records by
 * index, navigation over non-deleted records that pass the filter, and the edit cycle. m_stav
 * moves from browsing to editing (uprav) or inserting (pridej), and back through uloz, which
 * writes the buffer, or zrus, which drops it. Every navigation and whole-table operation calls
 * dokonci first, so a pending edit is saved rather than lost. m_pocet counts physical records,
 * including deleted ones, while m_aktivnich counts only undeleted ones. Memo texts occupy whole
 * blocks of the memo file and are always appended after its current end.
 */
#include "dbf.h"

#include "dbfvnitrni.h"
#include "hodiny.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace DbfVnitrni;

// ---------------------------------------------------------------- records on disk

bool TabulkaDbf::zapisHlavicku() {
    // Date of the last update and the record count, bytes 1 to 7 of the header.
    QDate dnes = Hodiny::dnes();
    char h[7];
    // The year is stored as an offset from 1900 and held to 0..255. The record count follows as a
    // little-endian 32-bit number.
    h[0] = static_cast<char>(std::clamp(dnes.year() - 1900, 0, 255));
    h[1] = static_cast<char>(dnes.month());
    h[2] = static_cast<char>(dnes.day());
    qToLittleEndian<quint32>(m_pocet, h + 3);
    if (!zapisPresne(m_fd, 1, h, sizeof h))
        return chybaZapisu(m_cesta);
    return true;
}

bool TabulkaDbf::nactiZaznam(qint64 i, QByteArray& cil) const {
    cil.resize(m_delkaZaznamu);
    // The record is read at header length plus index times record length; the error message
    // numbers records from 1.
    if (!ctiPresne(m_fd, m_delkaHlavicky + i * m_delkaZaznamu, cil.data(), m_delkaZaznamu)) {
        m_chyba = QStringLiteral("Soubor „%1“ nelze přečíst (záznam %2).").arg(m_cesta).arg(i + 1);
        return false;
    }
    return true;
}

bool TabulkaDbf::jeViditelny(const QByteArray& zaznam) const {
    // A record whose first byte is not Platny is deleted. With a filter, the field with trailing
    // spaces removed must equal the stored value byte for byte.
    if (zaznam.isEmpty() || zaznam[0] != Platny)
        return false;
    if (m_filtrPole < 0)
        return true;
    const DefinicePole& d = m_pole[m_filtrPole];
    return bezKoncovychMezer(zaznam.mid(m_posun[m_filtrPole], d.delka)) == m_filtrHodnota;
}

qint64 TabulkaDbf::najdi(qint64 od, int smer) const {
    QByteArray z;
    // The scan steps by smer (+1 or -1) from od until it leaves 0..m_pocet-1. The result is -1
    // when nothing is visible or a read fails, with m_chyba set in the latter case.
    for (qint64 i = od; i >= 0 && i < static_cast<qint64>(m_pocet); i += smer) {
        if (!nactiZaznam(i, z))
            return -1;
        if (jeViditelny(z))
            return i;
    }
    return -1;
}

void TabulkaDbf::prazdnyZaznam() {
    // A blank buffer of spaces; pending memo texts go with it.
    m_zaznam = QByteArray(m_delkaZaznamu, ' ');
    m_memoNove.clear();
}

bool TabulkaDbf::najedNa(qint64 i) {
    m_memoNove.clear();
    // A negative index means no current record: position -1 and a blank buffer. A failed read
    // leaves position and buffer as they were.
    if (i < 0) {
        m_pozice = -1;
        prazdnyZaznam();
        return true;
    }
    QByteArray z;
    if (!nactiZaznam(i, z))
        return false;
    m_zaznam = z;
    m_pozice = i;
    return true;
}

bool TabulkaDbf::dokonci() {
    if (!jeOtevrena()) {
        m_chyba = QStringLiteral("Tabulka není otevřena.");
        return false;
    }
    // While browsing there is nothing to finish; otherwise the pending record is saved and a save
    // failure is passed on.
    if (m_stav == Stav::Prochazeni)
        return true;
    return uloz();
}

int TabulkaDbf::pocet() const {
    if (!jeOtevrena())
        return 0;
    // Without a filter the kept counter answers at once. With one, every call scans the whole
    // file.
    if (m_filtrPole < 0)
        return static_cast<int>(m_aktivnich);
    int n = 0;
    for (qint64 i = najdi(0, 1); i >= 0; i = najdi(i + 1, 1))
        ++n;
    return n;
}

// ---------------------------------------------------------------- whole-table operations

bool TabulkaDbf::vyprazdni() {
    if (!jeOtevrena())
        return dokonci();
    // An unsaved edit or insert is dropped, not saved.
    m_stav = Stav::Prochazeni;
    // The count goes to zero first: at every moment the header promises no more records
    // than the file holds.
    m_pocet = 0;
    m_aktivnich = 0;
    if (!zapisHlavicku())
        return false;
    char eof = KonecSouboru;
    // Only an end marker remains after the header, and the file is cut just behind it.
    if (!zapisPresne(m_fd, m_delkaHlavicky, &eof, 1) || ::ftruncate(m_fd, m_delkaHlavicky + 1) != 0)
        return chybaZapisu(m_cesta);
    if (m_fdMemo >= 0) {
        // The memo file keeps only its first block, whose leading 32-bit value says the next free
        // block is 1.
        QByteArray blok0(BlokMemo, '\0');
        qToLittleEndian<quint32>(1, blok0.data());
        if (!zapisPresne(m_fdMemo, 0, blok0.constData(), blok0.size()) ||
            ::ftruncate(m_fdMemo, BlokMemo) != 0)
            return chybaZapisu(m_cestaMemo);
        m_velikostMemo = BlokMemo;
    }
    m_konec = true;
    return najedNa(-1);
}

bool TabulkaDbf::zhutni() {
    if (!dokonci())
        return false;
    QVector<int> memoPole;
    for (int i = 0; i < m_pole.size(); ++i)
        if (m_pole[i].typ == TypDbf::Memo)
            memoPole.push_back(i);
    // All records are read into memory at once, deleted ones included; only those marked Platny
    // are kept.
    QByteArray data(static_cast<qsizetype>(m_pocet) * m_delkaZaznamu, '\0');
    if (m_pocet > 0 && !ctiPresne(m_fd, m_delkaHlavicky, data.data(), data.size())) {
        m_chyba = QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(m_cesta, textChyby(errno));
        return false;
    }
    QByteArray zustava;
    quint32 zbyva = 0;
    for (qint64 r = 0; r < m_pocet; ++r) {
        const char* z = data.constData() + r * m_delkaZaznamu;
        if (z[0] == Platny) {
            zustava.append(z, m_delkaZaznamu);
            ++zbyva;
        }
    }
    data.clear();
    if (m_fdMemo >= 0) {
        // Memo texts of the remaining records are read first, then written one after the
        // other behind a fresh first block: the old blocks of deleted and replaced texts go.
        QVector<QByteArray> texty;
        // Every memo field of every kept record adds one entry, empty ones too, so index k below
        // follows the same record and field order. All texts must be read before any is written,
        // because writing restarts at block 1 and would overwrite texts still unread.
        for (quint32 r = 0; r < zbyva; ++r)
            for (int i : memoPole) {
                QByteArray t = zustava.mid(r * m_delkaZaznamu + m_posun[i], 10).trimmed();
                QByteArray obsah;
                // A blank or "0" pointer means no text.
                if (!t.isEmpty() && t.toULongLong() != 0 &&
                    !ctiMemo(static_cast<quint32>(t.toULongLong()), obsah))
                    return false;
                texty.push_back(obsah);
            }
        // Resetting the size makes zapisMemo append from block 1 again.
        m_velikostMemo = BlokMemo;
        qsizetype k = 0;
        for (quint32 r = 0; r < zbyva; ++r)
            for (int i : memoPole) {
                quint32 blok = 0;
                if (!texty[k].isEmpty() && !zapisMemo(texty[k], blok))
                    return false;
                QByteArray ukazatel =
                    blok ? QByteArray::number(blok).rightJustified(10, ' ') : QByteArray(10, ' ');
                std::memcpy(zustava.data() + r * m_delkaZaznamu + m_posun[i], ukazatel.constData(),
                            10);
                ++k;
            }
        if (::ftruncate(m_fdMemo, m_velikostMemo) != 0)
            return chybaZapisu(m_cestaMemo);
    }
    zustava.append(KonecSouboru);
    // The kept records are written over the start of the record area, followed by an end marker.
    // The count and the file length follow only after that.
    if (!zapisPresne(m_fd, m_delkaHlavicky, zustava.constData(), zustava.size()))
        return chybaZapisu(m_cesta);
    m_pocet = zbyva;
    m_aktivnich = zbyva;
    if (!zapisHlavicku())
        return false;
    if (::ftruncate(m_fd, m_delkaHlavicky + static_cast<qint64>(zbyva) * m_delkaZaznamu + 1) != 0)
        return chybaZapisu(m_cesta);
    return prvni();
}

// ---------------------------------------------------------------- record operations

bool TabulkaDbf::pridej() {
    if (!dokonci())
        return false;
    prazdnyZaznam();
    // m_pozice is kept, so cancelling the insert returns to the record that was current before it.
    m_stav = Stav::Vkladani;
    m_konec = false;
    return true;
}

bool TabulkaDbf::uprav() {
    if (!dokonci())
        return false;
    // Editing needs a current record, which is lacking at an empty table or after all records were
    // deleted.
    if (m_pozice < 0) {
        m_chyba = QStringLiteral("Tabulka „%1“ nemá aktuální záznam k úpravě.").arg(m_cesta);
        return false;
    }
    m_stav = Stav::Uprava;
    return true;
}

bool TabulkaDbf::uloz() {
    if (!jeOtevrena()) {
        m_chyba = QStringLiteral("Tabulka není otevřena.");
        return false;
    }
    if (m_stav == Stav::Prochazeni)
        return true;
    // Memo texts go to fresh blocks first; the record then points at them. The blocks of a
    // replaced text stay unused until the table is packed, as dBase does.
    QByteArray zaznam = m_zaznam;
    for (auto it = m_memoNove.cbegin(); it != m_memoNove.cend(); ++it) {
        quint32 blok = 0;
        if (!it.value().isEmpty() && !zapisMemo(it.value(), blok))
            return false;
        QByteArray u =
            blok ? QByteArray::number(blok).rightJustified(10, ' ') : QByteArray(10, ' ');
        std::memcpy(zaznam.data() + m_posun[it.key()], u.constData(), 10);
    }
    if (m_stav == Stav::Vkladani) {
        // The record and a new end marker are written before the count grows, so a reader
        // never finds a count larger than the file.
        QByteArray s = zaznam + KonecSouboru;
        // The new record goes where the old end marker was, just behind the counted records.
        qint64 kam = m_delkaHlavicky + static_cast<qint64>(m_pocet) * m_delkaZaznamu;
        // A write that fails half-way (a full disk) leaves the file as it was before: the
        // end marker goes back behind the last counted record.
        auto vratKonec = [&] {
            char eof = KonecSouboru;
            zapisPresne(m_fd, kam, &eof, 1);
            if (::ftruncate(m_fd, kam + 1) != 0) {
                // Nothing more to undo; the count still tells the truth.
            }
        };
        if (!zapisPresne(m_fd, kam, s.constData(), s.size())) {
            chybaZapisu(m_cesta);
            vratKonec();
            return false;
        }
        ++m_pocet;
        if (!zapisHlavicku()) {
            --m_pocet;
            vratKonec();
            return false;
        }
        ++m_aktivnich;
        m_pozice = m_pocet - 1;
    } else {
        // An edited record is overwritten in place; the header is still rewritten to update its
        // date.
        if (!zapisPresne(m_fd, m_delkaHlavicky + m_pozice * m_delkaZaznamu, zaznam.constData(),
                         zaznam.size()))
            return chybaZapisu(m_cesta);
        if (!zapisHlavicku())
            return false;
    }
    m_zaznam = zaznam;
    m_memoNove.clear();
    m_stav = Stav::Prochazeni;
    m_konec = false;
    return true;
}

void TabulkaDbf::zrus() {
    // The record at m_pozice is reloaded from disk, discarding every change made to the buffer.
    // After an insert that is the record current before pridej, or a blank buffer if there was
    // none.
    if (m_stav == Stav::Uprava || m_stav == Stav::Vkladani) {
        m_stav = Stav::Prochazeni;
        najedNa(m_pozice);
    }
}

bool TabulkaDbf::smaz() {
    if (!jeOtevrena())
        return dokonci();
    // Deleting an unsaved insert only cancels it; nothing on disk changes.
    if (m_stav == Stav::Vkladani) {
        zrus();
        return true;
    }
    zrus();
    if (m_pozice < 0) {
        m_chyba = QStringLiteral("Tabulka „%1“ nemá aktuální záznam ke smazání.").arg(m_cesta);
        return false;
    }
    // Deletion only marks the record's first byte; the record keeps its place until zhutni.
    char p = Smazany;
    if (!zapisPresne(m_fd, m_delkaHlavicky + m_pozice * m_delkaZaznamu, &p, 1))
        return chybaZapisu(m_cesta);
    if (!zapisHlavicku())
        return false;
    --m_aktivnich;
    // The next visible record becomes current; failing that, the previous one; failing both, there
    // is no current record and m_konec is set.
    qint64 dalsi = najdi(m_pozice + 1, 1);
    if (dalsi < 0)
        dalsi = najdi(m_pozice - 1, -1);
    m_konec = dalsi < 0;
    return najedNa(dalsi);
}

bool TabulkaDbf::prvni() {
    if (!dokonci())
        return false;
    qint64 i = najdi(0, 1);
    m_konec = i < 0;
    return najedNa(i);
}

// At the last visible record dalsi stays there, sets m_konec and still returns true. With no
// current record it sets m_konec at once.
bool TabulkaDbf::dalsi() {
    if (!dokonci())
        return false;
    qint64 i = m_pozice < 0 ? -1 : najdi(m_pozice + 1, 1);
    if (i < 0) {
        m_konec = true;
        return true;
    }
    return najedNa(i);
}

// ---------------------------------------------------------------- memo file

bool TabulkaDbf::ctiMemo(quint32 blok, QByteArray& cil) const {
    // Block 0 holds the memo file's header, so a zero pointer, like a missing memo file, means an
    // empty text.
    cil.clear();
    if (m_fdMemo < 0 || blok == 0)
        return true;
    qint64 pozice = static_cast<qint64>(blok) * BlokMemo;
    if (pozice >= m_velikostMemo) {
        m_chyba = QStringLiteral("Soubor „%1“ je poškozen: blok poznámky %2 leží za jeho koncem.")
                      .arg(m_cestaMemo)
                      .arg(blok);
        return false;
    }
    QByteArray kus(BlokMemo, '\0');
    // The text ends at the first 0x1A or at the end of the file. MaxMemo is checked before each
    // block is added, so the result can pass it by less than one block.
    while (pozice < m_velikostMemo && cil.size() < MaxMemo) {
        qint64 n = std::min<qint64>(BlokMemo, m_velikostMemo - pozice);
        if (!ctiPresne(m_fdMemo, pozice, kus.data(), n)) {
            m_chyba = QStringLiteral("Soubor „%1“ nelze přečíst.").arg(m_cestaMemo);
            return false;
        }
        qsizetype konec = kus.left(n).indexOf(KonecSouboru);
        if (konec >= 0) {
            cil.append(kus.constData(), konec);
            return true;
        }
        cil.append(kus.constData(), n);
        pozice += n;
    }
    return true;
}

bool TabulkaDbf::zapisMemo(const QByteArray& data, quint32& blok) {
    // New texts go behind everything in the file, whatever its first block says: a stale
    // "next free block" can then never make two records share a text, nor a damaged one
    // send the text far beyond the end of the file.
    qint64 zacatek = std::max<qint64>((m_velikostMemo + BlokMemo - 1) / BlokMemo, 1);
    QByteArray s = data;
    s.append(KonecSouboru);
    s.append(KonecSouboru);
    // The text gets two end markers and is zero-padded to whole blocks, so a text one byte short
    // of a block takes two blocks.
    s = s.leftJustified(((s.size() + BlokMemo - 1) / BlokMemo) * BlokMemo, '\0');
    qint64 novyDalsi = zacatek + s.size() / BlokMemo;
    // Block numbers are 32-bit in the header and in the pointers, so a text that would end past
    // that range fails before anything is written.
    if (novyDalsi > 0xFFFFFFFFLL) {
        m_chyba = QStringLiteral("Soubor poznámek „%1“ je plný.").arg(m_cestaMemo);
        return false;
    }
    if (!zapisPresne(m_fdMemo, zacatek * BlokMemo, s.constData(), s.size()))
        return chybaZapisu(m_cestaMemo);
    char h[4];
    qToLittleEndian<quint32>(static_cast<quint32>(novyDalsi), h);
    if (!zapisPresne(m_fdMemo, 0, h, 4))
        return chybaZapisu(m_cestaMemo);
    m_velikostMemo = std::max(m_velikostMemo, novyDalsi * BlokMemo);
    blok = static_cast<quint32>(zacatek);
    return true;
}

bool NajedNaRadek(TabulkaDbf& t, int k) {
    // Moves to the k-th visible record, counting from 0, by stepping from the first; it fails when
    // fewer than k+1 records are visible. The time grows with k.
    if (k < 0 || !t.prvni() || t.jeKonec())
        return false;
    for (int i = 0; i < k; ++i)
        if (!t.dalsi() || t.jeKonec())
            return false;
    return true;
}
