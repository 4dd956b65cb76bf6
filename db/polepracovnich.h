#pragma once
// The field names of the work tables, named once. The tables take their structure from the
// server tables, so a name here is also the server column's (in upper case, as dBase keeps
// it). Only the fields the program reads or writes by name are listed.
#include <QString>

// smesi20.dbf, smesi.dbf and smesi10.dbf (smesi): the header row and the lines.
namespace PoleSmesi {
inline const QString CISLODOKLA = QStringLiteral("CISLODOKLA");
inline const QString ROKD = QStringLiteral("ROKD");
inline const QString STREDISKO = QStringLiteral("STREDISKO");
inline const QString PARTIE = QStringLiteral("PARTIE");
inline const QString PODNIK = QStringLiteral("PODNIK");
inline const QString LOMENI = QStringLiteral("LOMENI");
inline const QString PARTIECELA = QStringLiteral("PARTIECELA");
inline const QString NOMENKLA = QStringLiteral("NOMENKLA");
inline const QString NAZEVOSIVA = QStringLiteral("NAZEVOSIVA");
inline const QString MNOZSTVI = QStringLiteral("MNOZSTVI");
inline const QString MJ = QStringLiteral("MJ");
inline const QString PR = QStringLiteral("PR");
inline const QString NC = QStringLiteral("NC");
inline const QString PC = QStringLiteral("PC");
inline const QString DATUM = QStringLiteral("DATUM");
inline const QString ULC = QStringLiteral("ULC");
inline const QString SMES = QStringLiteral("SMES");
inline const QString DRUH = QStringLiteral("DRUH");
inline const QString ODRUDA = QStringLiteral("ODRUDA");
inline const QString STUPEN = QStringLiteral("STUPEN");
inline const QString NAZ_DRU = QStringLiteral("NAZ_DRU");
inline const QString NAZ_ODRU = QStringLiteral("NAZ_ODRU");
inline const QString POPIS = QStringLiteral("POPIS");
inline const QString CINNOST = QStringLiteral("CINNOST");
inline const QString JAZYK = QStringLiteral("JAZYK");
} // namespace PoleSmesi

// smepal.dbf and smepal10.dbf (smesipa): the pallets the lines took.
namespace PolePalet {
inline const QString CISLODOKLA = QStringLiteral("CISLODOKLA");
inline const QString CISLO = QStringLiteral("CISLO");
inline const QString PARTIECELA = QStringLiteral("PARTIECELA");
inline const QString LOMENI = QStringLiteral("LOMENI");
inline const QString STREDISKO = QStringLiteral("STREDISKO");
inline const QString MISTO = QStringLiteral("MISTO");
inline const QString POCET = QStringLiteral("POCET");
inline const QString VAHAO1 = QStringLiteral("VAHAO1");
inline const QString MJ = QStringLiteral("MJ");
inline const QString CELKEM = QStringLiteral("CELKEM");
inline const QString ZBYTEK = QStringLiteral("ZBYTEK");
inline const QString ZUSTATEK = QStringLiteral("ZUSTATEK");
inline const QString PUVPOCET = QStringLiteral("PUVPOCET");
inline const QString DATUMBAL = QStringLiteral("DATUMBAL");
} // namespace PolePalet

// smesiob.dbf (smesiobal): the packaging lines.
namespace PoleObalu {
inline const QString CISLODOKLA = QStringLiteral("CISLODOKLA");
inline const QString STREDISKO = QStringLiteral("STREDISKO");
inline const QString NOMENKLA = QStringLiteral("NOMENKLA");
inline const QString NAZEVOSIVA = QStringLiteral("NAZEVOSIVA");
inline const QString MNOZSTVI = QStringLiteral("MNOZSTVI");
inline const QString MJ = QStringLiteral("MJ");
inline const QString POCETO = QStringLiteral("POCETO");
inline const QString VAHAO1 = QStringLiteral("VAHAO1");
inline const QString VAHAO1KG = QStringLiteral("VAHAO1KG");
inline const QString NC = QStringLiteral("NC");
inline const QString PC = QStringLiteral("PC");
inline const QString DRUH = QStringLiteral("DRUH");
inline const QString ODRUDA = QStringLiteral("ODRUDA");
inline const QString STUPEN = QStringLiteral("STUPEN");
inline const QString NAZ_DRU = QStringLiteral("NAZ_DRU");
inline const QString NAZ_ODRU = QStringLiteral("NAZ_ODRU");
inline const QString NAVESKY = QStringLiteral("NAVESKY");
inline const QString CISLOPV9 = QStringLiteral("CISLOPV9");
} // namespace PoleObalu
