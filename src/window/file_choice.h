#pragma once
// The file dialogs as every tab uses them: each starts in the folder remembered for its
// purpose and remembers the chosen file's folder there.

#include "window/dialogs.h"

#include <QString>

#include <string>

namespace vantrix {

// The chosen file ('/'-separated), its folder now in folder; empty, folder unchanged, when the
// user cancelled.
std::string OpenFileIn(Dialogs& dialogs, const QString& filter, std::string& folder);
std::string SaveFileIn(Dialogs& dialogs, const QString& filter, std::string& folder);

} // namespace vantrix
