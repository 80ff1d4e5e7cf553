/*
 * Keeps two parallel vectors, the named controls and the atoms they carry, which change together
 * so that one index serves both. Tag and Untag pair each atom added with one release.
 */
#include "shared/win32/win32_control_table.h"

#include "shared/core/text/utf16.h"
#include "shared/win32/win32_control_name.h"

namespace sh3::win32 {

namespace {

// Gives `control` its name to carry; the atom is the table's to release.
ATOM Tag(HWND control, const std::string& name)
{
    if (name.empty())
        return 0;
    // Global atoms are counted, so two controls may carry the same name and each releases its own
    // reference.
    const ATOM atom = GlobalAddAtomW(Utf8ToWide(name).c_str());
    SetPropW(control, kControlNameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
    return atom;
}

void Untag(HWND control, ATOM atom)
{
    // The control may already be destroyed; its atom must still be released, as global atoms
    // outlive the window.
    if (IsWindow(control))
        RemovePropW(control, kControlNameProperty);
    if (atom != 0)
        GlobalDeleteAtom(atom);
}

}  // namespace

ControlTable::~ControlTable()
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        Untag(controls_[i].second, atoms_[i]);
}

void ControlTable::Add(std::string name, HWND control)
{
    atoms_.push_back(Tag(control, name));
    controls_.emplace_back(std::move(name), control);
}

void ControlTable::Rename(HWND control, std::string name)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].second == control) {
            // The old name goes first: untagging after tagging would remove the new property.
            Untag(control, atoms_[i]);
            atoms_[i] = Tag(control, name);
            controls_[i].first = std::move(name);
            return;
        }
}

void ControlTable::Remove(HWND control)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].second == control) {
            Untag(control, atoms_[i]);
            controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(i));
            atoms_.erase(atoms_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

HWND ControlTable::Find(std::string_view name) const
{
    // With duplicate names, the one added first is found.
    for (const auto& [controlName, control] : controls_)
        if (controlName == name)
            return control;
    return nullptr;
}

}  // namespace sh3::win32
