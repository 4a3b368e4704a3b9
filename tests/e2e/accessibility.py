"""The accessibility tree of a program on an XSession, read over AT-SPI as a screen reader reads it.

    bus = AccessibilityBus(session)   # before the program is launched: it adds the environment
    app = ... session.launch(...) ...
    tree = bus.tree()                 # [Node], the applications on the bus
    bus.close()

A private session bus (dbus-daemon) and the accessibility bus (at-spi-bus-launcher, from
at-spi2-core) are started for the session; the program is told to expose its tree through the
session's environment. The tree is read with gdbus, one call a property.
"""

import ast
import os
import subprocess
import time


class Node:
    def __init__(self, role, name, description, children):
        self.role = role
        self.name = name
        self.description = description
        self.children = children

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, role=None, name=None):
        """Every node below and including this one with that role and name (None: any)."""
        return [n for n in self.walk()
                if (role is None or n.role == role) and (name is None or n.name == name)]

    def __repr__(self):
        return "%s %r (%r)" % (self.role, self.name, self.description)


def _gdbus_value(text):
    """gdbus prints GVariant text; the values read here are tuples of strings, object paths and
    arrays, which Python's literal syntax takes once the type annotations are dropped."""
    text = text.strip()
    for annotation in ("objectpath ", "@a(so) ", "<", ">"):
        text = text.replace(annotation, "")
    return ast.literal_eval(text)


class AccessibilityBus:
    def __init__(self, session, timeout=10.0):
        self.session = session
        self._procs = []
        self.address = None
        env = session.env
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._procs.append(daemon)
        env["DBUS_SESSION_BUS_ADDRESS"] = daemon.stdout.readline().decode().strip()
        self._procs.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + timeout
        while self.address is None:
            result = subprocess.run(
                ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                 "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                env=env, capture_output=True, timeout=timeout)
            if result.returncode == 0:
                self.address = _gdbus_value(result.stdout.decode())[0]
            elif time.monotonic() > deadline:
                raise RuntimeError("the accessibility bus did not start: "
                                   + result.stderr.decode().strip())
            else:
                time.sleep(0.1)
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def close(self):
        for proc in reversed(self._procs):
            proc.terminate()
            try:
                proc.wait(timeout=3)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self._procs = []

    def _call(self, dest, path, method, *args):
        result = subprocess.run(
            ["gdbus", "call", "--address", self.address, "--dest", dest, "--object-path", path,
             "--method", method, *args], capture_output=True, timeout=10)
        if result.returncode != 0:
            raise RuntimeError("%s on %s %s: %s" % (method, dest, path,
                                                    result.stderr.decode().strip()))
        return _gdbus_value(result.stdout.decode())

    def _property(self, dest, path, name):
        return self._call(dest, path, "org.freedesktop.DBus.Properties.Get",
                          "org.a11y.atspi.Accessible", name)[0]

    def node(self, dest, path, depth=12):
        role = self._call(dest, path, "org.a11y.atspi.Accessible.GetRoleName")[0]
        name = self._property(dest, path, "Name")
        description = self._property(dest, path, "Description")
        children = []
        if depth > 0:
            for child_dest, child_path in self._call(dest, path,
                                                     "org.a11y.atspi.Accessible.GetChildren")[0]:
                children.append(self.node(child_dest, child_path, depth - 1))
        return Node(role, name, description, children)

    def tree(self):
        """The desktop: one child per application that has registered its tree."""
        return self.node("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

    def wait_for_application(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            desktop = self.tree()
            if desktop.children:
                return desktop
            if time.monotonic() > deadline:
                raise RuntimeError("no application registered on the accessibility bus")
            time.sleep(0.2)
