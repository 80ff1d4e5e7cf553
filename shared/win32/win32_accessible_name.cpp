#include "shared/win32/win32_accessible_name.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <unordered_map>

#include "shared/core/text/utf16.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x5348334E;  // "SH3N"
const IID kAccessibleInterface = __uuidof(IAccessible);

// oleacc (and oleaut32, which it brings) are loaded when a screen reader
// first asks for a control's object, not with the program: most players
// never use one, and every library loaded at start costs start-up time.
struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;

    // All three are needed: get_accName calls sysAllocStringLen without a check of its own,
    // relying on wrappers being made only when this is true.
    bool Loaded() const { return createStdAccessibleObject && lresultFromObject && sysAllocStringLen; }
};

// Gives null when the library did not load or lacks the function, which Loaded then reports.
template <typename Function> Function Find(HMODULE library, const char* name)
{
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const AccessibilityLibrary& Accessibility()
{
    // Runs once, on the first call, and a failure is remembered too: loading is not tried again.
    // The libraries are never freed, so the pointers stay good until the program ends.
    static const AccessibilityLibrary library = [] {
        AccessibilityLibrary found;
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        found.createStdAccessibleObject =
            Find<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        found.lresultFromObject = Find<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
        found.sysAllocStringLen = Find<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        return found;
    }();
    return library;
}

// Tells a question about the control itself from one about a part of it, such as an entry of a
// list.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// What a box or list holds chosen, as a screen reader reads it: a
// drop-down list's chosen entry, a list's selected entries one after the
// other ("1, 2, 5"); empty for none and for other controls.
std::wstring ChosenText(HWND control)
{
    auto entry = [control](bool box, int index) {
        const LRESULT length =
            SendMessageW(control, box ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length < 0)
            return std::wstring();
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(control, box ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    };
    if (HasWindowClass(control, L"ComboBox")) {
        const auto chosen = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        return chosen < 0 ? std::wstring() : entry(true, chosen);
    }
    if (!HasWindowClass(control, L"ListBox"))
        return {};
    std::wstring chosen;
    const auto count = static_cast<int>(SendMessageW(control, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageW(control, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            chosen += (chosen.empty() ? L"" : L", ") + entry(false, i);
    return chosen;
}

// The system's object for a control, with another name; a drop-down list
// and a list also say what they are and what they hold chosen (the
// system's object calls every control a client area and, for these, has
// no value). Everything else, state, place and children included, is the
// system's.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* inner, const std::wstring& name, HWND control)
        : inner_(inner), name_(name), control_(control)
    {
    }
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // These three have to lead to the wrapper itself; handed on to the inner object, they
        // would give the client the system's name again.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kAccessibleInterface) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return inner_->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local variable, since count_ no longer exists after the delete.
        const LONG left = InterlockedDecrement(&count_);
        if (left == 0) {
            inner_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return inner_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override
    {
        return inner_->Invoke(id, riid, locale, flags, params, result, exception, argError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!IsSelf(child))
            return inner_->get_accName(child, name);
        if (name == nullptr)
            return E_POINTER;
        *name = Accessibility().sysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return inner_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        const bool box = HasWindowClass(control_, L"ComboBox");
        if (!IsSelf(child) || (!box && !HasWindowClass(control_, L"ListBox")))
            return inner_->get_accValue(child, value);
        if (value == nullptr)
            return E_POINTER;
        const std::wstring chosen = ChosenText(control_);
        *value = Accessibility().sysAllocStringLen(chosen.data(), static_cast<UINT>(chosen.size()));
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return inner_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const bool box = HasWindowClass(control_, L"ComboBox");
        if (!IsSelf(child) || (!box && !HasWindowClass(control_, L"ListBox")))
            return inner_->get_accRole(child, role);
        if (role == nullptr)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = box ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_LIST;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return inner_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return inner_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return inner_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return inner_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release.
    ~NamedAccessible() = default;

    IAccessible* inner_;
    std::wstring name_;
    HWND control_;
    // Starts at 1 for the creator, which AnswerWithName gives up with its own Release.
    LONG count_ = 1;
};

// The names given, by control, to give a control a name again (controls
// live on the window's thread, as this table does).
struct Named {
    std::wstring name;
    std::wstring chosen;  // as last told
    bool reading = false;
};

std::unordered_map<HWND, Named*>& NamedControls()
{
    static std::unordered_map<HWND, Named*> named;
    return named;
}

// Tells a screen reader that a box or list holds another entry chosen, once
// a message to it has changed that.
void TellChangedChoice(HWND control, Named& named)
{
    if (named.reading)
        return;
    named.reading = true;
    std::wstring chosen = ChosenText(control);
    named.reading = false;
    if (chosen == named.chosen)
        return;
    named.chosen = std::move(chosen);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    if (HasWindowClass(control, L"ListBox"))
        NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, control, OBJID_CLIENT, CHILDID_SELF);
}

// The control's name is the subclass's own data (a std::wstring the
// control owns until it is destroyed), so that the many messages a control
// gets ask the window system for nothing more (a window property would be
// a round trip to the window system for each, under wine).
LRESULT CALLBACK AnswerWithName(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data)
{
    auto* named = reinterpret_cast<Named*>(data);
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && Accessibility().Loaded()) {
        IAccessible* inner = nullptr;
        if (SUCCEEDED(Accessibility().createStdAccessibleObject(control, OBJID_CLIENT, kAccessibleInterface,
                                                                reinterpret_cast<void**>(&inner)))) {
            auto* object = new NamedAccessible(inner, named->name, control);
            const LRESULT result = Accessibility().lresultFromObject(kAccessibleInterface, wParam, object);
            object->Release();
            return result;
        }
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, AnswerWithName, kSubclassId);
        NamedControls().erase(control);
        delete named;
        return DefSubclassProc(control, message, wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    // Keys, clicks, the wheel and the window's own choosing.
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_COMMAND:  // the open list of a drop-down list
    case CB_SETCURSEL:
    case CB_RESETCONTENT:
    case CB_SELECTSTRING:
    case LB_SETSEL:
    case LB_SETCURSEL:
    case LB_RESETCONTENT:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
        TellChangedChoice(control, *named);
        break;
    default:
        break;
    }
    return result;
}

}  // namespace

void SetAccessibleName(HWND control, std::string_view name)
{
    if (control == nullptr)
        return;
    if (auto named = NamedControls().find(control); named != NamedControls().end()) {
        named->second->name = Utf8ToWide(name);
        return;
    }
    auto* kept = new Named{Utf8ToWide(name), ChosenText(control)};
    if (SetWindowSubclass(control, AnswerWithName, kSubclassId, reinterpret_cast<DWORD_PTR>(kept)))
        NamedControls().emplace(control, kept);
    else
        delete kept;
}

}  // namespace sh3::win32
