#pragma once
// What a rule of the editor answers: the text the user is shown when a value is refused,
// nothing when it is taken.
#include <QString>
#include <optional>

using Odmitnuti = std::optional<QString>;
