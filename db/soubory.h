#pragma once
// File helpers shared by every layer.
#include <QByteArray>
#include <QString>

// Deletes every plain file matching a mask such as "/x/err/sm2602*.txt" (directories are
// skipped); stops at the first file that cannot be deleted and answers false then.
bool SmazSoubory(const QString& maska);
// Creates a directory with its missing parents; a trailing separator is ignored; nothing
// happens for an empty name, a name of two characters or fewer, or an existing directory.
void VytvorAdresar(const QString& cesta);
// Appends bytes to a file (created when missing); answers whether all was written.
bool PripojKSouboru(const QString& cesta, const QByteArray& data);
// Files that hold account data (the INI file with the authority's password, the SQL log,
// the script error file) are created readable and writable by their owner only: a missing
// file is created empty with that mode, an existing one keeps its own. Call it before
// writing such a file; the writers that replace a file keep the mode of the one they
// replace. Answers whether the file exists afterwards.
bool ZajistiSoukromySoubor(const QString& cesta);
// The directory of the running executable, ending with a separator.
QString AdresarProgramu();
