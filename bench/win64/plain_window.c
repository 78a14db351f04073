// SPDX-License-Identifier: GPL-3.0-or-later
/* The Windows floor below any toolkit: a plain Win32 window the size of
 * our main window (its client area and its menu bar), frameless as ours is,
 * with a menu bar of one menu and the blue client area with a line of text.
 * bench/win64-startup runs it beside the program and the Qt floor. */

#include <windows.h>

/* 9975 x 6450 twips at 15 twips a pixel, as the main window's design. */
enum { kWidth = 665, kClientHeight = 430 };

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dc, &client, blue);
      DeleteObject(blue);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      RECT text = {168, 8, client.right - 8, 170};
      DrawTextW(dc, L"Ciao, sono Contabrio!", -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, w, l);
  }
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
  (void)previous;
  (void)line;
  WNDCLASSW cls = {0};
  cls.lpfnWndProc = Procedure;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  cls.lpszClassName = L"PlainWindow";
  RegisterClassW(&cls);

  HMENU bar = CreateMenu();
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"English");
  AppendMenuW(menu, MF_STRING, 2, L"Autore\tF2");
  AppendMenuW(menu, MF_STRING, 3, L"Istruzioni\tF1");
  AppendMenuW(menu, MF_STRING, 4, L"Chiudi\tCtrl+C");
  AppendMenuW(bar, MF_POPUP, (UINT_PTR)menu, L"Menu");

  RECT frame = {0, 0, kWidth, kClientHeight};
  AdjustWindowRectEx(&frame, WS_POPUP, TRUE, WS_EX_APPWINDOW);
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, cls.lpszClassName, L"Contabrio", WS_POPUP,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, NULL, bar, instance, NULL);
  if (!window) return 1;
  ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return (int)message.wParam;
}
