#pragma once

#include "common/TExtType.h"

#include <QString>

#include <functional>

// The catalog's type of an upper-case extension (etNotSet when unknown); the
// preview asks through this so that its rules can be tried on any catalog.
using TExtTypeOf = std::function<TExtType(const QString &Extension)>;
