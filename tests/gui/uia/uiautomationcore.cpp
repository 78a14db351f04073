// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for Windows' UI Automation core, for the test of what the
// program raises to a screen reader under Wine (whose own core has no
// client and says that none listens). It says that a client listens and
// writes every raise, one line each, to the file named by
// CONTABRIO_UIA_LOG (UTF-8, fields split by tabs):
//
//   event        <event>         <sender>
//   property     <property>      <new value>  <sender>
//   notification <text>          <sender>
//   connect      <window handle>
//
// where <sender> is the element's control type, name, full description,
// whether it has the keyboard focus (1 or 0) and its culture (an LCID in
// hex, or "-"), read from the provider as a client would read them.
#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <string>

namespace {

constexpr PROPERTYID kControlType = 30003;
constexpr PROPERTYID kName = 30005;
constexpr PROPERTYID kHasKeyboardFocus = 30008;
constexpr PROPERTYID kCulture = 30015;
constexpr PROPERTYID kFullDescription = 30159;

std::string Utf8(const wchar_t* text, int length = -1) {
  if (!text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length == -1 && !out.empty()) out.pop_back();  // the terminating NUL
  // One line a raise: a text's own line ends and tabs are shown escaped.
  std::string clean;
  for (char c : out) {
    if (c == '\n')
      clean += "\\n";
    else if (c == '\r')
      clean += "\\r";
    else if (c == '\t')
      clean += "\\t";
    else
      clean += c;
  }
  return clean;
}

std::string Value(const VARIANT& v) {
  char number[32];
  switch (v.vt) {
    case VT_BSTR: return Utf8(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal)));
    case VT_I4:
      std::snprintf(number, sizeof number, "%ld", static_cast<long>(v.lVal));
      return number;
    case VT_BOOL: return v.boolVal ? "1" : "0";
    case VT_R8: std::snprintf(number, sizeof number, "%g", v.dblVal); return number;
    case VT_EMPTY: return "-";
    default: std::snprintf(number, sizeof number, "(type %u)", v.vt); return number;
  }
}

std::string Property(IRawElementProviderSimple* element, PROPERTYID id) {
  VARIANT v;
  VariantInit(&v);
  if (!element || FAILED(element->GetPropertyValue(id, &v))) return "-";
  std::string text;
  if (id == kCulture && v.vt == VT_I4) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04lx", static_cast<unsigned long>(v.lVal));
    text = hex;
  } else {
    text = Value(v);
  }
  VariantClear(&v);
  return text;
}

const char* ControlType(IRawElementProviderSimple* element) {
  VARIANT v;
  VariantInit(&v);
  if (!element || FAILED(element->GetPropertyValue(kControlType, &v)) || v.vt != VT_I4) return "-";
  switch (v.lVal) {
    case 50000: return "Button";
    case 50004: return "Edit";
    case 50006: return "Image";
    case 50009: return "Menu";
    case 50010: return "MenuBar";
    case 50011: return "MenuItem";
    case 50013: return "RadioButton";
    case 50020: return "Text";
    case 50025: return "Custom";
    case 50026: return "Group";
    case 50030: return "Document";
    case 50032: return "Window";
    case 50033: return "Pane";
    default: return "Other";
  }
}

std::string Sender(IRawElementProviderSimple* element) {
  return std::string(ControlType(element)) + '\t' + Property(element, kName) + '\t' +
         Property(element, kFullDescription) + '\t' + Property(element, kHasKeyboardFocus) + '\t' +
         Property(element, kCulture);
}

const char* EventName(EVENTID id) {
  switch (id) {
    case 20005: return "FocusChanged";
    case 20012: return "ElementSelected";
    case 20014: return "TextSelectionChanged";
    case 20015: return "TextChanged";
    case 20016: return "WindowOpened";
    case 20017: return "WindowClosed";
    default: return nullptr;
  }
}

const char* PropertyName(PROPERTYID id) {
  switch (id) {
    case 30005: return "Name";
    case 30045: return "ValueValue";
    case 30047: return "RangeValueValue";
    case 30086: return "ToggleState";
    default: return nullptr;
  }
}

void Write(const std::string& line) {
  static FILE* log = [] {
    const wchar_t* path = _wgetenv(L"CONTABRIO_UIA_LOG");
    return path ? _wfopen(path, L"ab") : nullptr;
  }();
  if (!log) return;
  std::fputs((line + '\n').c_str(), log);
  std::fflush(log);
}

std::string Number(long id, const char* name) {
  if (name) return name;
  return std::to_string(id);
}

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening() { return TRUE; }

__declspec(dllexport) LRESULT WINAPI
    UiaReturnRawElementProvider(HWND window, WPARAM, LPARAM, IRawElementProviderSimple*) {
  char handle[32];
  std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(window));
  Write(std::string("connect\t") + handle);
  return 0;
}

__declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** element) {
  if (element) *element = nullptr;
  return E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID id) {
  Write("event\t" + Number(id, EventName(id)) + '\t' + Sender(element));
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* element, PROPERTYID id,
                                           VARIANT, VARIANT now) {
  Write("property\t" + Number(id, PropertyName(id)) + '\t' + Value(now) + '\t' + Sender(element));
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple* element, int, int, BSTR text, BSTR) {
  Write("notification\t" + Utf8(text, static_cast<int>(SysStringLen(text))) + '\t' +
        Sender(element));
  return S_OK;
}

}  // extern "C"
