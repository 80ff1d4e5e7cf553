#include "shared/testing/win32_accessible_name_reader.h"

#include <oleacc.h>

#include <string>
#include <string_view>

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

namespace {

// Reads one text of the control's object: its name or its value.
std::string ReadText(HWND control, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*))
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::string read_;
    if ((object->*read)(self, &text) == S_OK && text != nullptr)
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
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return 0;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    const long found = object->get_accRole(self, &role) == S_OK && role.vt == VT_I4 ? role.lVal : 0;
    VariantClear(&role);
    object->Release();
    return found;
}

std::string AccessibleNameOf(HWND control)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (object->get_accName(self, &name) == S_OK && name != nullptr)
        text = WideToUtf8(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
    object->Release();
    return text;
}

}  // namespace sh3::win32
