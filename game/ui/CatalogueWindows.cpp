// The opening catalogue's windows are declared with their subsystems (see
// CatalogueWindows.h); each registers its component in its own source.
#include "ui/CatalogueWindows.h"
