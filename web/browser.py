"""Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe), with
no library beyond Python's own: open a page, watch its console, touch it, take screenshots.
"""
import base64
import json
import os
import select
import shutil
import subprocess
import time


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on this machine (apt-get install chromium)")


class Browser:
    """One headless Chromium with a profile folder of its own; the profile (and so the page's
    IndexedDB) outlives close() and a new Browser on the same folder finds it again."""

    def __init__(self, profile_dir, width, height, scale=1.0, mobile=False, extra_args=()):
        self.console = []  # (kind, text) of every console line, in order
        self._next_id = 0
        self._events = []
        self._buffer = b""
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()
        args = [chromium_binary(), "--headless=new", "--remote-debugging-pipe",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--disable-background-networking", "--disable-component-update",
                "--mute-audio", "--autoplay-policy=user-gesture-required",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                f"--user-data-dir={profile_dir}", f"--window-size={width},{height}",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def pipes_as_3_and_4():
            # Chromium reads commands on fd 3 and writes on fd 4; copies first, so neither end
            # is overwritten by the other's move.
            read_end, write_end = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self._process = subprocess.Popen(args, pass_fds=(3, 4),
                                         preexec_fn=pipes_as_3_and_4,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                  flatten=True)["sessionId"]
        self.page("Runtime.enable")
        self.page("Page.enable")
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)
        self.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    # --- the protocol ---
    def _send(self, method, params, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_chrome, json.dumps(message).encode() + b"\0")
        return self._next_id

    def _read(self, timeout):
        """One message from Chromium, or None when none came within timeout seconds."""
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_chrome], [], [], left)[0]:
                return None
            chunk = os.read(self._from_chrome, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its DevTools pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(raw)
        if message.get("method") == "Runtime.consoleAPICalled":
            p = message["params"]
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
            self.console.append((p["type"], text))
        elif message.get("method") == "Runtime.exceptionThrown":
            d = message["params"]["exceptionDetails"]
            self.console.append(("exception", d.get("exception", {}).get("description", d["text"])))
        return message

    def _call(self, method, params, session, timeout=60):
        wanted = self._send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self._read(max(0.0, deadline - time.monotonic()))
            if message is None:
                raise TimeoutError(f"no answer to {method} in {timeout} s")
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def call(self, method, **params):
        return self._call(method, params, None)

    def page(self, method, timeout=60, **params):
        return self._call(method, params, self._session, timeout)

    def pump(self, seconds):
        """Reads what Chromium says (console lines above all) for this long."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            message = self._read(deadline - time.monotonic())
            if message is not None and "method" in message:
                self._events.append(message)
        self._events.clear()

    def wait_for_console(self, needle, timeout):
        """True once a console line holds needle (lines already seen count)."""
        deadline = time.monotonic() + timeout
        while True:
            if any(needle in text for _, text in self.console):
                return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            self.pump(min(0.2, left))

    # --- the page ---
    def open(self, url):
        self.page("Page.navigate", url=url)

    def reload(self):
        self.console.clear()
        self.page("Page.reload", ignoreCache=True)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        return result.get("result", {}).get("value")

    def touch(self, x, y, hold=0.05):
        """A finger down and up at (x, y) in CSS pixels (a tap is shorter than 0.2 s)."""
        self.page("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y, "id": 1}])
        self.pump(hold)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.pump(0.05)

    def swipe(self, points, step=0.04):
        """A finger down at the first point, through the others, up at the last."""
        first, *rest = points
        self.page("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": first[0], "y": first[1], "id": 1}])
        self.pump(step)
        for x, y in rest:
            self.page("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=[{"x": x, "y": y, "id": 1}])
            self.pump(step)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.pump(step)

    def type_text(self, text):
        """Keys pressed one by one, as a keyboard types them."""
        for ch in text:
            self.page("Input.dispatchKeyEvent", type="keyDown", text=ch, key=ch,
                      unmodifiedText=ch)
            self.page("Input.dispatchKeyEvent", type="keyUp", key=ch)
        self.pump(0.05)

    def screenshot(self, path, clip=None):
        """The page as PNG; clip=(x, y, width, height) in CSS pixels takes only that part."""
        params = {"format": "png"}
        if clip:
            x, y, w, h = clip
            params["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": 1}
        data = self.page("Page.captureScreenshot", timeout=20, **params)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self._call("Browser.close", {}, None, timeout=10)
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_chrome)
        os.close(self._from_chrome)
