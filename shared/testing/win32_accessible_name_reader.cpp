#include "shared/testing/win32_accessible_name_reader.h"

#include <oleacc.h>

#include <string>
#include <string_view>

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

namespace {

// The control's own object (its client area), or nullptr.
IAccessible* ClientObject(HWND control)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The child id that names the object itself.
VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Reads one text of the control's object: its name or its value.
std::string ReadText(HWND control, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*))
{
    IAccessible* object = ClientObject(control);
    if (object == nullptr)
        return {};
    BSTR text = nullptr;
    std::string read_;
    if ((object->*read)(Self(), &text) == S_OK && text != nullptr)
        read_ = WideToUtf8(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    object->Release();
    return read_;
}

}  // namespace

std::string AccessibleValueOf(HWND control)
{
    return ReadText(control, &IAccessible::get_accValue);
}

long AccessibleRoleOf(HWND control)
{
    IAccessible* object = ClientObject(control);
    if (object == nullptr)
        return 0;
    VARIANT role;
    VariantInit(&role);
    const long found = object->get_accRole(Self(), &role) == S_OK && role.vt == VT_I4 ? role.lVal : 0;
    VariantClear(&role);
    object->Release();
    return found;
}

std::string AccessibleNameOf(HWND control)
{
    return ReadText(control, &IAccessible::get_accName);
}

}  // namespace sh3::win32
