"""Prints the texts of the status-bar panels of the running IDE, one to a line, as an assistive
tool reads them over AT-SPI. The IDE must have started with the accessibility bus up."""
import sys

from gi.repository import Gio, GLib

TIMEOUT_MS = 5000


def main():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None,
                                GLib.VariantType.new('(s)'), 0, TIMEOUT_MS, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(node, interface, method, args=None, reply='(v)'):
        return bus.call_sync(node[0], node[1], interface, method, args, GLib.VariantType.new(reply), 0,
                             TIMEOUT_MS, None).unpack()[0]

    def prop(node, name):
        return call(node, 'org.freedesktop.DBus.Properties', 'Get',
                    GLib.Variant('(ss)', ('org.a11y.atspi.Accessible', name)))

    def children(node):
        return call(node, 'org.a11y.atspi.Accessible', 'GetChildren', reply='(a(so))')

    def role(node):
        return call(node, 'org.a11y.atspi.Accessible', 'GetRoleName', reply='(s)')

    root = ('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
    for app in children(root):
        if prop(app, 'Name') != 'ravelin':
            continue
        # The status bar is a child of the main window; the menus and lists are not searched.
        for window in children(app):
            for part in children(window):
                if role(part) == 'status bar':
                    for panel in children(part):
                        if role(panel) == 'label':
                            print(prop(panel, 'Name'))
                    return 0
    return 1


if __name__ == '__main__':
    sys.exit(main())
