#pragma once
// What a tab may ask of the main window: the little it needs, not the whole window.

namespace vantrix {

class ShellAccess {
public:
    virtual ~ShellAccess() = default;
    // The toolbar's Save button; enabled means an ARM image holds unsaved patches.
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual bool saveEnabled() const = 0;
};

} // namespace vantrix
