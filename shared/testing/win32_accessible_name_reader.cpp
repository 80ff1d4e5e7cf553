#include "shared/testing/win32_accessible_name_reader.h"

#include <oleacc.h>

#include <string>
#include <string_view>

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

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
