/*
 * Gives a control the name that screen readers announce. SetAccessibleName stores the name and
 * subclasses the control; when a client asks for the control's accessible object, AnswerWithName
 * wraps the system's object in a NamedAccessible, which answers for the name and passes the other
 * accessibility calls on. The stored name lives until the control's WM_NCDESTROY, while each
 * wrapper has its own copy and lives as long as its references.
 */
#include "shared/win32/win32_accessible_name.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <unordered_map>

#include "shared/core/text/utf16.h"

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

// The system's object for a control, with another name. Everything else,
// the role, state, value, place and children included, is the system's.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `inner` without adding one; Release gives it back. The
    // name is copied, because a client may hold this object after the control and its stored name
    // are gone. A later SetAccessibleName therefore shows only in objects made after it.
    NamedAccessible(IAccessible* inner, const std::wstring& name) : inner_(inner), name_(name) { }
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
        // Parts of the control keep the names that the system gives them.
        if (!IsSelf(child))
            return inner_->get_accName(child, name);
        if (name == nullptr)
            return E_POINTER;
        *name = Accessibility().sysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        // The caller owns the string and frees it. An empty name still gives a string and S_OK;
        // null means that memory ran out.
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
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return inner_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return inner_->get_accRole(child, role);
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

    // An owned reference, held until the last Release.
    IAccessible* inner_;
    std::wstring name_;
    // Starts at 1 for the creator, which AnswerWithName gives up with its own Release.
    LONG count_ = 1;
};

// The names given, by control, to give a control a name again (controls
// live on the window's thread, as this table does).
std::unordered_map<HWND, std::wstring*>& NamedControls()
{
    // The pointers are borrowed: each string belongs to its control's subclass, which removes the
    // entry here when it deletes the string.
    static std::unordered_map<HWND, std::wstring*> named;
    return named;
}

// The control's name is the subclass's own data (a std::wstring the
// control owns until it is destroyed), so that the many messages a control
// gets ask the window system for nothing more (a window property would be
// a round trip to the window system for each, under wine).
LRESULT CALLBACK AnswerWithName(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data)
{
    auto* name = reinterpret_cast<std::wstring*>(data);
    // The cast compares only the low 32 bits: OBJID_CLIENT is -4, and an lParam of
    // 0x00000000FFFFFFFC or 0xFFFFFFFFFFFFFFFC becomes -4 alike. Accessibility() stands last, so
    // that the libraries load only for such a request and not for every message.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && Accessibility().Loaded()) {
        IAccessible* inner = nullptr;
        // When this fails, the message goes on to the default handling below and the control
        // answers without the given name.
        if (SUCCEEDED(Accessibility().createStdAccessibleObject(control, OBJID_CLIENT, kAccessibleInterface,
                                                                reinterpret_cast<void**>(&inner)))) {
            auto* named = new NamedAccessible(inner, *name);
            const LRESULT result = Accessibility().lresultFromObject(kAccessibleInterface, wParam, named);
            // Gives up the creator's reference. The object lives on through the references taken
            // for the client, or is deleted right here if none were taken.
            named->Release();
            return result;
        }
    }
    // The last message a window gets, so the name can go. The table entry has to go with it:
    // Windows reuses window handles, and a new control with the same one would otherwise have its
    // name written into a deleted string. The message still goes on to the control's own
    // procedure, which no longer needs the name.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, AnswerWithName, kSubclassId);
        NamedControls().erase(control);
        delete name;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Names a control, or renames one that already has a name; a null control is ignored. It has to be
// called on the control's own thread, as SetWindowSubclass does not work across threads.
void SetAccessibleName(HWND control, std::string_view name)
{
    if (control == nullptr)
        return;
    // The string is changed in place, because the subclass holds a pointer to this very object.
    if (auto named = NamedControls().find(control); named != NamedControls().end()) {
        *named->second = Utf8ToWide(name);
        return;
    }
    auto* kept = new std::wstring(Utf8ToWide(name));
    // From here on the subclass owns the string. If subclassing fails, no WM_NCDESTROY would reach
    // AnswerWithName to free it, so it is deleted at once and the control stays unnamed.
    if (SetWindowSubclass(control, AnswerWithName, kSubclassId, reinterpret_cast<DWORD_PTR>(kept)))
        NamedControls().emplace(control, kept);
    else
        delete kept;
}

}  // namespace sh3::win32
