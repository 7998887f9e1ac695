#pragma once
// The changes view's list (ListView6): a row per pending change, ascending, with where it came
// from, its label, range and size; a change that cannot be written (it touches a byte of
// another, or reaches outside the image) is marked and says why, naming both changes. A list
// that could not be prepared follows as a row of its own, saying why.

#include "settings/language_texts.h"
#include "window/changes/pending_collection.h"

#include <QIcon>
#include <QString>

#include <string>
#include <vector>

class QTreeWidget;

namespace vantrix {

enum ChangesColumn { kFromColumn, kLabelColumn, kRangeColumn, kSizeColumn, kConflictColumn };

// Shows collected in list. names holds what each of its lists is called; mark is the icon of a
// row that cannot be written.
void ShowCollectedChanges(QTreeWidget* list, const CollectedChanges& collected,
                          const std::vector<QString>& names, const std::string& imagePath,
                          const LanguageTexts& texts, const QIcon& mark);

// Where the selected rows' changes came from, as the collection shown numbered them.
std::vector<ChangeOrigin> SelectedOrigins(const QTreeWidget* list);

} // namespace vantrix
