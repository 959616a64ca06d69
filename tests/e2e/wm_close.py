#!/usr/bin/python3
"""Asks an X window to close as its close box does: sends it WM_DELETE_WINDOW.

Usage: wm_close.py WINDOW_ID  (decimal or 0x...; DISPLAY names the display)

Works without a window manager, unlike _NET_CLOSE_WINDOW (wmctrl -c), which only a window
manager acts on. Exits 2 if the window does not take part in WM_DELETE_WINDOW.
"""
import sys

from Xlib import X, display, protocol


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    dpy = display.Display()
    window = dpy.create_resource_object("window", int(sys.argv[1], 0))
    wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
    wm_delete = dpy.intern_atom("WM_DELETE_WINDOW")
    if wm_delete not in (window.get_wm_protocols() or []):
        print("window %s does not take WM_DELETE_WINDOW" % sys.argv[1], file=sys.stderr)
        sys.exit(2)
    event = protocol.event.ClientMessage(
        window=window, client_type=wm_protocols,
        data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    # An empty event mask delivers the event to the client that created the window.
    window.send_event(event, event_mask=0)
    dpy.sync()


if __name__ == "__main__":
    main()
