#pragma once
// The workstation number names this workstation's scratch tables on the server and its
// files in the PDF directory, so only a value that makes a plain name is accepted.
#include <QString>

// 1 to 10 characters, each an ASCII letter or digit ("00", "07", "DU", "PC12").
bool PlatneCisloPC(const QString& cislo);
// The message at start for a refused value; zdroj says where the value came from.
QString ZpravaChybneCisloPC(const QString& cislo, const QString& zdroj);
// The name of a per-workstation scratch table: "tmp" + number + purpose; plain, and quoted
// for statements.
QString JmenoTabulkyStanice(const QString& cisloPC, const QString& ucel);
QString TabulkaStanice(const QString& cisloPC, const QString& ucel);
