#pragma once
// What a tab hands over to the changes view: the changes its own output would write now,
// prepared as that output prepares them, or why they cannot be. The main window gives the view
// every tab that holds changes; the view knows them by this interface alone, so no tab sees
// another. A tab also emits pendingChangesChanged() whenever what it would hand over changes.

#include "files/failure.h"
#include "files/output_file.h"
#include "image/replacements.h"
#include "settings/message_catalogue.h"

#include <vector>

namespace vantrix {

struct PendingList {
    std::vector<Replacement> replacements; // what the tab's output would write, labelled
    ProtectedFiles files;                  // the files they were read from: no output replaces one
    Failure failure;                       // why the tab's changes cannot be prepared now
    Message message = Message::OperationFailed; // the message the tab shows that failure with
};

class PendingChangesSource {
public:
    virtual ~PendingChangesSource() = default;
    // The ticked rows' replacements on the open image; empty when none is ticked.
    virtual PendingList pendingChanges() const = 0;
    // The view has patched them into the ARM image: the tab settles them as its own patch does.
    virtual void pendingChangesPatched() {}
};

} // namespace vantrix
