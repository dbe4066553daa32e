#!/usr/bin/env python3
"""Interns the window-manager atoms that a bare X server lacks.

On a desktop the window manager has created these atoms long before a plug-in opens a window, and JUCE's X11 code
uses them without checking. The test display has no window manager, so they are created here; the server must run
with -noreset, or it forgets them when this client disconnects.
"""
import ctypes

ATOMS = ("WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE "
         "_NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN").split()

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("no X display")
for name in ATOMS:
    x11.XInternAtom(display, name.encode(), 0)
x11.XCloseDisplay(display)
