#pragma once
#include <QString>

// The address check of the e-mail button: the text holds "@", its first "." stands at
// the second position or later, and it falls into exactly two pieces at its "@"s.
bool PouzitelnaAdresa(const QString& text);
