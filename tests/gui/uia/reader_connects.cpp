// SPDX-License-Identifier: GPL-3.0-or-later
// Asks every window of Qt's, as a screen reader does when one comes to the
// front, for its UI Automation elements: WM_GETOBJECT with UiaRootObjectId,
// once for each window, until it is stopped. Qt's provider starts at the
// first such request.
#include <windows.h>

#include <set>

namespace {

constexpr LPARAM kUiaRootObjectId = -25;
std::set<HWND> asked;

BOOL CALLBACK Ask(HWND window, LPARAM) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (!IsWindowVisible(window) || wcsncmp(name, L"Qt", 2) != 0 || !asked.insert(window).second)
    return TRUE;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_GETOBJECT, 0, kUiaRootObjectId, SMTO_ABORTIFHUNG, 5000, &result);
  return TRUE;
}

}  // namespace

int main() {
  for (;;) {
    EnumWindows(Ask, 0);
    Sleep(100);
  }
}
